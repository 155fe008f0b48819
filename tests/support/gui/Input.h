#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

/// Handles the events that are waiting, idle work and delayed deletions included.
void Pump();

/// Pumps until `condition` holds. When it does not within half a minute, fails the test and returns
/// false, saying what it waited for, what `seen` tells of the state instead, and what was on the
/// screen. Wait for an effect with this, never for a time.
bool WaitUntil(std::string_view what, const std::function<bool()>& condition,
               const std::function<std::string()>& seen = {});
/// The same, where the place of the call tells what it waited for.
bool WaitUntil(const std::function<bool()>& condition,
               std::source_location where = std::source_location::current());

/// The windows on the screen, which of them is active and which modal, and the mouse buttons held:
/// for a test that failed to tell what it saw.
std::string DescribeScreen();

// Real pointer and key events, sent through the X server. Positions are in the window's client
// area. Each returns when the window has received the last event.

void MoveMouse(wxWindow& window, const wxPoint& position);
/// In screen pixels, whatever window lies there.
void MoveMouseOnScreen(const wxPoint& position);
/// Moves the pointer there, and says whether the window itself is under it rather than another
/// window that covers it, or a menu that holds the pointer.
bool PointsAt(wxWindow& window, const wxPoint& position);
void Click(wxWindow& window, const wxPoint& position, wxMouseButton button = wxMOUSE_BTN_LEFT,
           int modifiers = wxMOD_NONE);
/// A left click in screen pixels, whatever window lies there.
void ClickOnScreen(const wxPoint& position);
void Drag(wxWindow& window, const wxPoint& from, const wxPoint& to, int modifiers = wxMOD_NONE);

/// Goes to whatever has the focus, and is not waited for.
void PressKey(int key, int modifiers = wxMOD_NONE);

/// Presses the button of that XRC name, which must be there and enabled.
void PressButton(wxWindow& dialog, const char* name);
