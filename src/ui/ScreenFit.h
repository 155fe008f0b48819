#pragma once

#include <wx/toplevel.h>

/// From now on the window, its frame and title bar included, is shrunk to the work area of its
/// display whenever it grows wider or taller, a least size that would forbid that is dropped, and
/// it is moved onto that area. Sizes are the toolkit's, which a dense screen makes fewer than its
/// own pixels. Whatever the window holds must then be able to shrink or to scroll. Called once a
/// window.
void KeepOnScreen(wxTopLevelWindow& window);

/// For a window about to be shown for the first time: puts it below the main window, so that the
/// main window's menu bar and toolbar stay in sight, shrunk to the room there, a least size that
/// would forbid that dropped. Where the band below is too low for the window and the band above is
/// taller, or the band below is too low for any window of use, above the main window instead; where
/// neither band is of use, over the main window from the taller one, as little as a window of use
/// takes. Beside `maker`, a window whose results it shows, on the side with more room. Where
/// neither side has room for the window's width, the maker moves across to make it: as little as it
/// takes where the room holds both side by side, and else to the far edge of the room, the window
/// then as narrow as the room left beside the maker, down to half the width of a window of use.
/// Never on the place of another shown window of the program: each a step down and to the right of
/// the last while there is room, then again from the top or the left of the room, a step further
/// on, and where every such place is taken, a step shorter. Where the work area is too narrow for a
/// window of use, the window is left to the window manager.
void PlaceClearOfMainWindow(wxTopLevelWindow& window, wxTopLevelWindow* maker = nullptr);

/// For a window of the main window that shows no view and waits for no answer, such as a report,
/// and is not yet shown: has the window manager stack it as it stacks the views, brought forward
/// when the user brings it forward and not whenever the main window is. Kept over the main window,
/// as the toolkit keeps the main window's dialogs, it would come over every view the moment the
/// user reached for a menu.
void StackAmongTheViews(wxTopLevelWindow& window);
