#pragma once

#include <wx/toplevel.h>

/// From now on the window, its frame and title bar included, is shrunk to the work area of its
/// display whenever it grows wider or taller, a least size that would forbid that is dropped, and
/// it is moved onto that area. Sizes are the toolkit's, which a dense screen makes fewer than its
/// own pixels. Whatever the window holds must then be able to shrink or to scroll. Called once a
/// window.
void KeepOnScreen(wxTopLevelWindow& window);
