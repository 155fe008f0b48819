#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/toplevel.h>

/// What of the window does not fit the work area of its display, or lies out of the user's reach:
/// the window itself when it is wider or taller, and each button that is shown but has no size, or
/// is cut by the edge of the window or of what holds it. A scrolled area may hold a button, when it
/// can bring it wholly into view and is not cut itself, but not the row of buttons that close the
/// window. Empty when all of it fits.
///
/// Where the window is put is the window manager's affair, and centring keeps a dialog that fits
/// on the screen: only sizes count.
std::vector<std::string> OffTheScreen(const wxTopLevelWindow& window);

/// Waits until the window manager has framed the window and the toolkit has drawn it at the size
/// that it has, which the window manager has given it. Fails the test when it does not happen,
/// saying what it saw.
bool WaitUntilLaidOut(const wxTopLevelWindow& window);

/// The same as `OffTheScreen`, once the window is laid out.
std::vector<std::string> OffTheScreenOnceLaidOut(const wxTopLevelWindow& window);

/// Waits until the window manager has taken its frame from a window that was hidden, and the
/// toolkit has heard of it. Fails the test when it does not happen, saying what it saw.
bool WaitUntilUnframed(const wxTopLevelWindow& window);

/// Moves the window, its frame and title bar included, so that its corner is at `corner`, as the
/// user drags it there, and waits until the window manager has put it there. Fails the test when
/// that does not happen, saying where it is.
bool MoveOnScreen(wxTopLevelWindow& window, const wxPoint& corner);

/// Heights at which a user may leave the main window, out of the way of the maps, each with a word
/// on where it is: at the top of the work area, in its middle, low down with a strip below it too
/// low for a window, and at its foot.
std::vector<std::pair<std::string, int>> HeightsOfTheMainWindow(const wxTopLevelWindow& main);

/// A place on the screen in words, for a failure's message.
std::string PlaceText(const std::optional<wxRect>& place);
