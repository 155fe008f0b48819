#include "ui/ScreenFit.h"

#include <algorithm>

#include <wx/display.h>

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
  window.SetSize(fitting);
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
