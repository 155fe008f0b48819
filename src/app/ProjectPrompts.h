#pragma once

#include <memory>

#include <wx/window.h>

#include "project/Project.h"

// Asking which files a project is to come from or go to.

/// Null when the user cancels, or has been told why the files cannot be opened.
std::unique_ptr<Project> AskShapefileProject(wxWindow* parent);
std::unique_ptr<Project> AskTableProject(wxWindow* parent);
/// From a pair of tables, the time-invariant one a layer's own or not.
std::unique_ptr<Project> AskSpaceTimeShapefileProject(wxWindow* parent);
std::unique_ptr<Project> AskSpaceTimeTableProject(wxWindow* parent);

void AskSaveProjectAs(wxWindow* parent, Project& project);
