/*
 * Talks to the X server below the toolkit, so a test can see how the window manager stacks and
 * frames windows. The readers share one path: XidOf turns a window of the program into its X id,
 * and ItemsOf or FrameExtents reads a property that the window manager keeps. OtherProgramWindow
 * opens a connection of its own, so the window manager meets its window as a foreign client. A
 * window with no X id yet counts as absent from the stack and without a frame.
 */
#include "support/gui/OtherProgram.h"

#include <algorithm>
#include <array>
#include <vector>

// Xlib defines names such as None and Status as macros: it comes after everything else.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

Display* ProgramDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

/// The 32-bit items of a property of the window, of that type; none when it has none.
std::vector<unsigned long> ItemsOf(Display* display, Window window, const char* name, Atom type) {
  // With False, the atom is made when the server has none of that name, so an unknown property
  // reads as absent and not as an error.
  const Atom property = XInternAtom(display, name, False);
  Atom found = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  // Lengths count 32-bit units, so up to 65536 items are read. A property that is absent gives
  // format 0, and one of another type gives a count of 0: both end as an empty list.
  if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &found, &format,
                         &count, &left, &data) == Success &&
      data && format == 32) {
    // Xlib hands out 32-bit items as longs.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  // Xlib may hand out a buffer even when the checks above turn the data down, so it is freed apart
  // from them.
  if (data) XFree(data);
  return items;
}

/// The client windows that the window manager has on the screen, from the bottom up.
std::vector<Window> Stacking(Display* display) {
  return ItemsOf(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
}

// 0 before the window is realized, when GTK has no GdkWindow for it. The callers rely on 0 as "no
// window".
Window XidOf(const wxTopLevelWindow& window) {
  GtkWidget* widget = window.GetHandle();
  GdkWindow* shown = widget ? gtk_widget_get_window(widget) : nullptr;
  return shown ? gdk_x11_window_get_xid(shown) : 0;
}

/// Its place in `stacking`, from the bottom; -1 when it is not there.
long LevelOf(const std::vector<Window>& stacking, Window window) {
  const auto found = std::ranges::find(stacking, window);
  return window && found != stacking.end() ? found - stacking.begin() : -1;
}

/// The sizes of the frame round the window on its left, right, top and bottom, as the window
/// manager tells them in screen pixels; nothing while it tells none.
std::optional<std::array<long, 4>> FrameExtents(Display* display, Window window) {
  const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  std::optional<std::array<long, 4>> extents;
  // An id of 0 must not reach the server, which would answer with a BadWindow error.
  if (window &&
      XGetWindowProperty(display, window, property, 0, 4, False, XA_CARDINAL, &type, &format,
                         &count, &left, &data) == Success &&
      data && format == 32 && count == 4) {
    // Signed, so that FramedPlace can subtract them from a position without wrapping round below
    // zero.
    const auto* sizes = reinterpret_cast<const long*>(data);
    extents = {sizes[0], sizes[1], sizes[2], sizes[3]};
  }
  if (data) XFree(data);
  return extents;
}

bool StackedOver(Display* display, Window upper, Window lower) {
  const std::vector<Window> stacking = Stacking(display);
  const long low = LevelOf(stacking, lower);
  // Levels count from the bottom: upper at 2 and lower at 0 give true. Without the test of `low`,
  // a missing lower window, at -1, would seem to lie under any that is there.
  return low >= 0 && LevelOf(stacking, upper) > low;
}

std::string TitleOf(Display* display, Window window) {
  char* name = nullptr;
  std::string title = "?";
  if (XFetchName(display, window, &name) && name) title = name;
  if (name) XFree(name);
  return "\"" + title + "\"";
}

}  // namespace

// Keeps Xlib's types, and the macros that come with them, out of the header. A `window` other than
// 0 implies an open display, which the methods rely on.
struct OtherProgramWindow::Connection {
  Display* display = nullptr;
  Window window = 0;
};

OtherProgramWindow::OtherProgramWindow(const wxRect& where)
    : where_(where), x_(std::make_unique<Connection>()) {
  x_->display = XOpenDisplay(nullptr);
  if (!x_->display) return;
  Display* display = x_->display;
  const int screen = DefaultScreen(display);
  x_->window = XCreateSimpleWindow(display, RootWindow(display, screen), where.x, where.y,
                                   where.width, where.height, 0, BlackPixel(display, screen),
                                   WhitePixel(display, screen));
  XStoreName(display, x_->window, "Another program");
  XSizeHints hints{};
  // Marks the place and size as the user's own choice, which window managers respect more than a
  // program's. They read these hints when the window is mapped, so they are set before that.
  hints.flags = USPosition | USSize;
  hints.x = where.x;
  hints.y = where.y;
  hints.width = where.width;
  hints.height = where.height;
  XSetWMNormalHints(display, x_->window, &hints);
  XMapWindow(display, x_->window);
  // Xlib buffers requests, so without this the window might not appear until a later call on this
  // connection.
  XFlush(display);
}

OtherProgramWindow::~OtherProgramWindow() {
  if (!x_->display) return;
  if (x_->window) XDestroyWindow(x_->display, x_->window);
  XCloseDisplay(x_->display);
}

bool OtherProgramWindow::IsManaged() const {
  return x_->window && LevelOf(Stacking(x_->display), x_->window) >= 0;
}

// X ids hold for the whole server, so an id from the program's connection can be looked up through
// this one.
bool OtherProgramWindow::IsAbove(const wxTopLevelWindow& window) const {
  return x_->window && StackedOver(x_->display, x_->window, XidOf(window));
}

bool OtherProgramWindow::IsBelow(const wxTopLevelWindow& window) const {
  return x_->window && StackedOver(x_->display, XidOf(window), x_->window);
}

bool IsStackedAbove(const wxTopLevelWindow& upper, const wxTopLevelWindow& lower) {
  return StackedOver(ProgramDisplay(), XidOf(upper), XidOf(lower));
}

// Widens the client area by the frame, then scales down. A client area of 400x300 at 105,230 with
// a frame of 5, 5, 30 and 5 gives 100,200 410x335; at a scale of 2 it gives 50,100 205x167.
std::optional<wxRect> FramedPlace(const wxTopLevelWindow& window) {
  Display* display = ProgramDisplay();
  const Window client = XidOf(window);
  XWindowAttributes attributes{};
  if (!client || !XGetWindowAttributes(display, client, &attributes) ||
      attributes.map_state != IsViewable) {
    return std::nullopt;
  }
  const auto extents = FrameExtents(display, client);
  if (!extents) return std::nullopt;
  int x = 0, y = 0;
  Window child = 0;
  // The window manager may have put the client inside a frame window, and its own attributes are
  // then relative to that, so its corner is asked for in root coordinates.
  XTranslateCoordinates(display, client, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  const auto [left, right, top, bottom] = *extents;
  // A dense screen has more pixels than the program's.
  const int scale = gdk_window_get_scale_factor(gtk_widget_get_window(window.GetHandle()));
  return wxRect(static_cast<int>((x - left) / scale), static_cast<int>((y - top) / scale),
                static_cast<int>((attributes.width + left + right) / scale),
                static_cast<int>((attributes.height + top + bottom) / scale));
}

bool HasFrame(const wxTopLevelWindow& window) {
  const auto extents = FrameExtents(ProgramDisplay(), XidOf(window));
  return extents && std::ranges::any_of(*extents, [](long size) { return size > 0; });
}

std::vector<unsigned long> FrameOf(const wxTopLevelWindow& window) {
  const Window shown = XidOf(window);
  if (!shown) return {};
  return ItemsOf(ProgramDisplay(), shown, "_NET_FRAME_EXTENTS", XA_CARDINAL);
}

std::string StackingText() {
  Display* display = ProgramDisplay();
  std::string text = "stacked from the bottom:";
  for (const Window window : Stacking(display)) text += " " + TitleOf(display, window);
  return text;
}
