#pragma once

#include <wx/gdicmn.h>
#include <wx/toplevel.h>

/// The part of the screen that windows may take, on the display where `window` is, or else on the
/// first one. In the toolkit's pixels, which a dense screen makes fewer than the screen's own.
wxRect WorkAreaOf(const wxWindow& window);

/// From now on the window, its frame and title bar included, is shrunk to the work area of its
/// display whenever it grows wider or taller, a least size that would forbid that is dropped, and
/// it is moved onto that area. Whatever it holds must then be able to shrink or to scroll. Called
/// once a window.
void KeepOnScreen(wxTopLevelWindow& window);
