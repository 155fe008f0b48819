#pragma once

#include <wx/toplevel.h>

/// From now on the window, its frame and title bar included, is shrunk to the work area of its
/// display whenever it grows wider or taller, a least size that would forbid that is dropped, and
/// it is moved onto that area. Sizes are the toolkit's, which a dense screen makes fewer than its
/// own pixels. Whatever the window holds must then be able to shrink or to scroll. Called once a
/// window.
void KeepOnScreen(wxTopLevelWindow& window);

/// For a window about to be shown for the first time: puts it below the main window, so that the
/// main window's menu bar and toolbar stay in sight, and beside `maker`, a window whose results it
/// shows, so that it does not cover that either. Not on the place of another window of the
/// program, and shrunk to the room that is left, though not below its least size. Where the work
/// area has no such room, the window is left to the window manager.
void PlaceClearOfMainWindow(wxTopLevelWindow& window, const wxWindow* maker = nullptr);
