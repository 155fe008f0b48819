#pragma once

#include <functional>

#include <wx/string.h>

#include "project/Project.h"
#include "views/framework/TemplateFrame.h"

/// The program itself, for the jobs that go through its windows to the screen. It needs a display
/// with a window manager, and runs until the process ends. Whatever fails throws.
namespace Program {

void Start();

/// Of the menu item or the tool that has this XRC name.
void Command(const char* name);

/// Returns when the first map is on the screen.
Project& OpenLayer(const wxString& path);

/// Handles events until `condition` holds.
void WaitUntil(const std::function<bool()>& condition);
/// Until it is the active view, and laid out.
void WaitUntilShown(const TemplateFrame& view);

/// Paints what is out of date in every window now, and not at the display's next frame, and returns
/// when the display has it all.
void PaintToScreen();
/// The same after a `change`, which must lead to `window` being painted.
void PaintToScreen(wxWindow& window, const std::function<void()>& change);

}  // namespace Program
