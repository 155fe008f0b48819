#pragma once

#include <wx/window.h>

#include "project/Project.h"

// Keeping what is derived from the project's shapes. Each does nothing for a project without any.

// As two columns of the table.
void AddMeanCenters(Project& project, wxWindow* parent);
void AddCentroids(Project& project, wxWindow* parent);

// As a new layer with a copy of the table. That layer is not opened.
void SaveCentersToShapefile(Project& project, wxWindow* parent, CenterKind kind);
void SaveVoronoiToShapefile(Project& project, wxWindow* parent);
