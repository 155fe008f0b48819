#pragma once

#include <wx/window.h>

#include "project/Project.h"

// The commands of the Space menu. Each asks for its variables, then for the weights, creates the
// engine of the request and opens the windows that share it.

void OnMoranScatterPlot(wxWindow* parent, Project& project);
void OnBivariateMoranScatterPlot(wxWindow* parent, Project& project);
void OnMoranEBRate(wxWindow* parent, Project& project);
void OnUniLisa(wxWindow* parent, Project& project);
void OnMultiLisa(wxWindow* parent, Project& project);
void OnLisaEBRate(wxWindow* parent, Project& project);
void OnGetisOrd(wxWindow* parent, Project& project);
