#include "ui/ScreenFit.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/dialog.h>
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

void PlaceClearOfMainWindow(wxTopLevelWindow& window, const wxWindow* maker) {
  MainWindow* main = MainWindow::Get();
  if (!main || &main->Frame() == &window || !main->Frame().IsShown()) return;
  const wxRect area = WorkAreaOf(main->Frame());
  const wxRect menus = main->Frame().GetScreenRect();
  // The window manager's frame round a window that is not yet shown may be larger than the
  // toolkit reckons.
  const int frame = window.FromDIP(8);
  wxRect room(area.x, menus.GetBottom() + 1, area.width - frame,
              area.GetBottom() - menus.GetBottom() - frame);
  if (maker && maker->IsShown()) {
    const wxRect made = maker->GetScreenRect();
    const int left = made.x - room.x;
    const int right = room.GetRight() - made.GetRight();
    room = right >= left ? wxRect(made.GetRight() + 1, room.y, right, room.height)
                         : wxRect(room.x, room.y, left, room.height);
  }
  // Too small a room would be of no use: the window manager finds a better place.
  const wxSize useful = window.FromDIP(wxSize(240, 160));
  if (room.width < useful.x || room.height < useful.y) return;
  const wxSize size(std::min(window.GetSize().x, room.width),
                    std::min(window.GetSize().y, room.height));
  // As on a small screen, what the window holds shrinks or scrolls.
  wxSize least = window.GetMinSize();
  if (least.x > size.x) least.x = wxDefaultCoord;
  if (least.y > size.y) least.y = wxDefaultCoord;
  window.SetMinSize(least);
  // Each further window a step down and to the right, while that leaves it in the room.
  const int step = window.FromDIP(30);
  wxPoint at = room.GetPosition();
  const auto taken = [&](const wxPoint& place) {
    return std::ranges::any_of(wxTopLevelWindows, [&](const wxWindow* other) {
      return other != &window && other->IsShown() && other->GetScreenPosition() == place;
    });
  };
  while (taken(at) && room.Contains(wxRect(at + wxPoint(step, step), size))) {
    at += wxPoint(step, step);
  }
  window.SetSize(wxRect(at, size));
  // The window manager centres a dialog over its parent as it shows it, wherever it was put; it
  // follows a move once the dialog is on the screen. The toolkit's own move would take the size
  // that the dialog has just then, which may be one that it passes through as it opens.
  if (dynamic_cast<wxDialog*>(&window)) {
    window.CallAfter([&window, at] {
      if (GtkWidget* shown = window.GetHandle()) gtk_window_move(GTK_WINDOW(shown), at.x, at.y);
    });
  }
}
