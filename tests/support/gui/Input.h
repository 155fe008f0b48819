#pragma once

#include <functional>

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

/// Handles the events that are waiting, idle work and delayed deletions included.
void Pump();

/// Pumps until `condition` holds. Fails the test, and returns false, when it does not within half a
/// minute. Wait for an effect with this, never for a time.
bool WaitUntil(const std::function<bool()>& condition);

// Real pointer and key events, sent through the X server. Positions are in the window's client
// area. Each returns when the window has received the last event.

void MoveMouse(wxWindow& window, const wxPoint& position);
void Click(wxWindow& window, const wxPoint& position, wxMouseButton button = wxMOUSE_BTN_LEFT,
           int modifiers = wxMOD_NONE);
void Drag(wxWindow& window, const wxPoint& from, const wxPoint& to, int modifiers = wxMOD_NONE);

/// Goes to whatever has the focus, and is not waited for.
void PressKey(int key, int modifiers = wxMOD_NONE);

/// Presses the button of that XRC name, which must be there and enabled.
void PressButton(wxWindow& dialog, const char* name);
