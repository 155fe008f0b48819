#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/toplevel.h>

/// A plain window of another program: a client of the X server of its own, outside the program's
/// window group, as a user's editor or browser would be. It is on the screen while it lives.
class OtherProgramWindow {
 public:
  /// `where` is in screen pixels; the window manager is asked to keep that place.
  explicit OtherProgramWindow(const wxRect& where);
  ~OtherProgramWindow();
  OtherProgramWindow(const OtherProgramWindow&) = delete;
  OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

  const wxRect& Where() const { return where_; }
  /// Whether the window manager has it on the screen.
  bool IsManaged() const;
  /// Whether the window manager stacks it above that window of the program; false while either is
  /// not on the screen.
  bool IsAbove(const wxTopLevelWindow& window) const;
  bool IsBelow(const wxTopLevelWindow& window) const;

 private:
  struct Connection;

  const wxRect where_;
  std::unique_ptr<Connection> x_;
};

/// Whether the window manager stacks `upper` above `lower`, both windows of the program; false
/// while either is not on the screen.
bool IsStackedAbove(const wxTopLevelWindow& upper, const wxTopLevelWindow& lower);

/// The widths of the window manager's frame round a window of the program, left, right, top and
/// bottom, as the window manager last told them; none when it has told none.
std::vector<unsigned long> FrameOf(const wxTopLevelWindow& window);

/// From the bottom up, the titles of the windows as the window manager stacks them, for a test that
/// failed to tell what it saw.
std::string StackingText();

/// Where the window manager has put the window, its frame and title bar included, in the program's
/// pixels; nothing while the window is not on the screen.
std::optional<wxRect> FramedPlace(const wxTopLevelWindow& window);

/// Whether the window manager keeps a frame round the window. Once a window is hidden, the window
/// manager lets go of it and says so by giving it a frame of no size.
bool HasFrame(const wxTopLevelWindow& window);
