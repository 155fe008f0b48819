#pragma once

#include <wx/window.h>

/// Makes the main window pass the commands of the Options and pop-up menus on to the active view.
void BindViewCommands(wxWindow& main_window);
