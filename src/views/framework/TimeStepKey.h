#pragma once

#include <wx/event.h>

#include "project/Project.h"

/// The key hook of every frame. Ctrl+Left and Ctrl+Right step through the periods of `project`,
/// which may be null. Any other key is passed on, and so are these when there are no periods.
void HandleTimeStepKey(wxKeyEvent& event, Project* project);
