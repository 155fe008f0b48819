#include "ui/ScreenFit.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <gtk/gtk.h>
#include <wx/display.h>

#include "ui/MainWindow.h"

namespace {

/// The part of the screen that windows may take, on the display where the window is, or else on the
/// first one. In the toolkit's pixels, which a dense screen makes fewer than the screen's own.
wxRect WorkAreaOf(const wxWindow& window) {
  const int display = wxDisplay::GetFromWindow(&window);
  return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
}

void ShrinkToScreen(wxTopLevelWindow& window) {
  const wxRect area = WorkAreaOf(window);
  const wxSize size = window.GetSize();
  const wxSize fitting(std::min(size.x, area.width), std::min(size.y, area.height));
  if (fitting == size) return;
  wxSize least = window.GetMinSize();
  if (least.x > fitting.x) least.x = wxDefaultCoord;
  if (least.y > fitting.y) least.y = wxDefaultCoord;
  window.SetMinSize(least);
  // By its client area: the toolkit keeps a window that the user cannot resize at the client size
  // that it was last given, whatever size the window is given after.
  window.SetClientSize(window.GetClientSize() - (size - fitting));
  const wxPoint at = window.GetPosition();
  window.Move(std::clamp(at.x, area.x, area.GetRight() + 1 - fitting.x),
              std::clamp(at.y, area.y, area.GetBottom() + 1 - fitting.y));
}

/// Whether another shown window of the program has its corner so near `place` that a window put
/// there would hide it.
bool IsTaken(const wxTopLevelWindow& window, const wxPoint& place, int step) {
  return std::ranges::any_of(wxTopLevelWindows, [&](const wxWindow* other) {
    const wxPoint corner = other->GetScreenPosition();
    return other != &window && other->IsShown() && std::abs(corner.x - place.x) < step / 2 &&
           std::abs(corner.y - place.y) < step / 2;
  });
}

/// The first place within `span` for a window of `size` that no other window takes: each a step
/// down and to the right of the one before; once that leaves the span, the same again from a step
/// further to the right along its top, and then from a step further down along its left.
std::optional<wxPoint> FreePlace(const wxTopLevelWindow& window, const wxRect& span,
                                 const wxSize& size, int step) {
  if (span.width < size.x || span.height < size.y) return std::nullopt;
  const int across = (span.width - size.x) / step;
  const int down = (span.height - size.y) / step;
  for (int start = 0; start <= across + down; ++start) {
    const wxPoint first = start <= across ? wxPoint(start, 0) : wxPoint(0, start - across);
    for (wxPoint steps = first; steps.x <= across && steps.y <= down; steps += wxPoint(1, 1)) {
      const wxPoint place = span.GetPosition() + wxPoint(steps.x * step, steps.y * step);
      if (!IsTaken(window, place, step)) return place;
    }
  }
  return std::nullopt;
}

void OnFirstMap(GtkWidget* shown, gpointer place) {
  const auto* at = static_cast<const wxPoint*>(place);
  gtk_window_move(GTK_WINDOW(shown), at->x, at->y);
  g_signal_handlers_disconnect_by_data(shown, place);
}

/// Moves the window to `place` again as it goes on the screen. Once a window of the program has
/// been hidden, the window manager says that its frame has no size, and the toolkit holds back the
/// first show of the next window until it is told the size of that one's frame. The window
/// manager's word on the window's place comes first, and the toolkit then puts the window on the
/// screen where it was made, without its place and size: in the corner, over the main window. And
/// the window manager centres a dialog over its parent wherever it was put.
void MoveThereAsShown(wxTopLevelWindow& window, const wxPoint& place) {
  GtkWidget* widget = window.GetHandle();
  if (!widget || gtk_widget_get_mapped(widget)) return;
  g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                       reinterpret_cast<gpointer>(OnFirstMap), nullptr);
  g_signal_connect_data(
      widget, "map", G_CALLBACK(OnFirstMap), new wxPoint(place),
      [](gpointer data, GClosure*) { delete static_cast<wxPoint*>(data); },
      static_cast<GConnectFlags>(0));
}

/// Where `maker` stands once it has made way, within `room`, for a window `width` wide beside it.
/// Where the room holds both side by side, the maker moves as little as that takes; where it does
/// not, the maker goes to the edge of the room away from the side with more room, which leaves that
/// side as wide as it can be. It moves only across.
wxRect BesideEachOther(wxTopLevelWindow& maker, const wxRect& room, int width) {
  wxRect made = maker.GetScreenRect();
  const int left = made.x - room.x;
  const int right = room.GetRight() - made.GetRight();
  if (std::max(left, right) >= width || made.width >= room.width) return made;
  const bool to_the_right = right >= left;
  if (made.width + width <= room.width) {
    made.x += to_the_right ? right - width : width - left;
  } else {
    made.x = to_the_right ? room.x : room.GetRight() + 1 - made.width;
  }
  maker.Move(made.x, maker.GetPosition().y);
  return made;
}

/// Where the window manager has the window, its frame and title bar included. The toolkit's place
/// of a window is that of what lies within its frame, below the title bar.
wxRect FramedRect(const wxTopLevelWindow& window) {
  GtkWidget* widget = window.GetHandle();
  GdkWindow* shown = widget ? gtk_widget_get_window(widget) : nullptr;
  if (!shown) return window.GetScreenRect();
  GdkRectangle framed{};
  gdk_window_get_frame_extents(shown, &framed);
  return {framed.x, framed.y, framed.width, framed.height};
}

/// What the window manager's frame will add round `window` beyond what the toolkit counts in its
/// size yet. Before the window manager has framed a window of its kind, the toolkit counts no title
/// bar or border: the main window's frame, which the window manager has put round it, is then the
/// best measure of the one to come.
wxSize FrameNotYetCounted(const wxTopLevelWindow& window, const wxTopLevelWindow& framed) {
  GtkWidget* widget = framed.GetHandle();
  GdkWindow* shown = widget ? gtk_widget_get_window(widget) : nullptr;
  if (!shown || window.IsShown()) return {0, 0};
  const wxRect outer = FramedRect(framed);
  const wxSize frame(outer.width - gdk_window_get_width(shown),
                     outer.height - gdk_window_get_height(shown));
  const wxSize counted = window.GetSize() - window.GetClientSize();
  return {std::max(frame.x - counted.x, 0), std::max(frame.y - counted.y, 0)};
}

/// The room for a new window `height` tall that leaves the main window's `menus` in sight, within
/// the work area `area`, less `frame` at its right and foot: the band below them where that holds
/// the window or is at least as tall as the band above, else the band above, each where it is
/// `useful` tall. Where neither is, the taller reaches over the menus as far as that takes.
wxRect RoomBesideMenus(const wxRect& area, const wxRect& menus, int height, int useful, int frame) {
  const int width = area.width - frame;
  const int top = std::clamp(menus.y, area.y, area.GetBottom() + 1);
  const int foot = std::clamp(menus.GetBottom() + 1, area.y, area.GetBottom() + 1);
  const int below = area.GetBottom() + 1 - foot - frame;
  const int above = top - area.y - frame;
  if (below >= useful && (below >= height || below >= above)) {
    return {area.x, foot, width, below};
  }
  if (above >= useful) return {area.x, area.y, width, above};
  const int reach = std::min(useful, area.height - frame);
  if (below >= above) return {area.x, area.GetBottom() + 1 - frame - reach, width, reach};
  return {area.x, area.y, width, reach};
}

}  // namespace

void KeepOnScreen(wxTopLevelWindow& window) {
  ShrinkToScreen(window);
  // The frame and title bar count only once the window manager has put them round the window, and
  // a window may grow as it shows more.
  window.Bind(wxEVT_SIZE, [&window](wxSizeEvent& event) {
    event.Skip();
    window.CallAfter([&window] { ShrinkToScreen(window); });
  });
}

void PlaceClearOfMainWindow(wxTopLevelWindow& window, wxTopLevelWindow* maker) {
  MainWindow* main = MainWindow::Get();
  if (!main || &main->Frame() == &window || !main->Frame().IsShown()) return;
  // The window manager's frame round a window that is not yet shown may be larger than the
  // toolkit reckons.
  const int frame = window.FromDIP(8);
  const wxSize useful = window.FromDIP(wxSize(240, 160));
  // Sizes and places below are those of the window in its frame, as the window manager puts it.
  const wxSize unseen = FrameNotYetCounted(window, main->Frame());
  const wxSize framed = window.GetSize() + unseen;
  const wxRect room = RoomBesideMenus(WorkAreaOf(main->Frame()), FramedRect(main->Frame()),
                                      framed.y, useful.y, frame);
  // Too narrow a screen would leave no room of use: the window manager finds a better place.
  if (room.width < useful.x || room.height <= 0) return;
  wxSize size(std::min(framed.x, room.width), std::min(framed.y, room.height));
  wxRect span = room;
  if (maker && maker->IsShown()) {
    const wxRect made = BesideEachOther(*maker, room, size.x);
    const int left = made.x - room.x;
    const int right = room.GetRight() - made.GetRight();
    // Beside the maker, on the side with more room, and narrower where that side is, so that it
    // covers nothing of the maker: a report over the maker's buttons takes the next click meant for
    // them. Never narrower than half a window of use, which then covers no more of the maker than
    // that width takes, from the edge of the room.
    size.x = std::min(size.x, std::max(std::max(left, right), useful.x / 2));
    if (right >= left) {
      const int from = std::min(made.GetRight() + 1, room.GetRight() + 1 - size.x);
      span = wxRect(from, room.y, room.GetRight() + 1 - from, room.height);
    } else {
      span = wxRect(room.x, room.y, std::max(left, size.x), room.height);
    }
  }
  // Where every place is taken, a window a step shorter finds one a step lower.
  const int step = window.FromDIP(30);
  std::optional<wxPoint> at = FreePlace(window, span, size, step);
  for (wxSize shorter = size; !at && shorter.y - step >= useful.y;) {
    shorter.y -= step;
    if ((at = FreePlace(window, span, shorter, step))) size = shorter;
  }
  size -= unseen;
  // As on a small screen, what the window holds shrinks or scrolls.
  wxSize least = window.GetMinSize();
  if (least.x > size.x) least.x = wxDefaultCoord;
  if (least.y > size.y) least.y = wxDefaultCoord;
  window.SetMinSize(least);
  const wxRect place(at.value_or(span.GetPosition()), size);
  if (window.HasFlag(wxRESIZE_BORDER)) {
    window.SetSize(place);
  } else {
    // As in shrinking it to the screen: one that the user cannot resize goes by its client area.
    window.SetClientSize(window.GetClientSize() - (window.GetSize() - size));
    window.Move(place.GetPosition());
  }
  MoveThereAsShown(window, place.GetPosition());
}

void StackAmongTheViews(wxTopLevelWindow& window) {
  GtkWidget* widget = window.GetHandle();
  if (!widget) return;
  gtk_window_set_transient_for(GTK_WINDOW(widget), nullptr);
  // A dialog that belongs over no window of its own is kept over every window of the program.
  gtk_window_set_type_hint(GTK_WINDOW(widget), GDK_WINDOW_TYPE_HINT_NORMAL);
}
