#pragma once

#include <wx/frame.h>

#include "project/Project.h"

/// Binds the commands that act on the open project, whichever view is active. They do nothing while
/// `open_project` gives null.
void BindProjectCommands(wxFrame& main_window, Project* (*open_project)());
