#include "support/gui/ScreenFit.h"

#include <functional>

#include <wx/anybutton.h>
#include <wx/display.h>
#include <wx/scrolwin.h>

#include "support/gui/Input.h"

namespace {

std::string SizeText(const wxSize& size) {
  return std::to_string(size.x) + "x" + std::to_string(size.y);
}

bool HasNoSize(const wxSize& size) { return size.x <= 0 || size.y <= 0; }

/// The button's place in the client area of `holder`, one of the windows that hold it. From the
/// toolkit's own record, which does not lag behind a window that the window manager moves.
wxRect RectIn(const wxWindow& button, const wxWindow& holder) {
  wxPoint at = button.GetPosition();
  for (const wxWindow* above = button.GetParent(); above && above != &holder;
       above = above->GetParent()) {
    at += above->GetPosition() + above->GetClientAreaOrigin();
  }
  return {at, button.GetSize()};
}

/// Whether a scrolled area holds the button, and can bring it into view.
bool IsInScrolledArea(const wxWindow& button, const wxWindow& top) {
  for (const wxWindow* above = button.GetParent(); above && above != &top;
       above = above->GetParent()) {
    const auto* scrolled = dynamic_cast<const wxScrollHelperBase*>(above);
    if (!scrolled) continue;
    const wxRect shown = RectIn(button, *above);
    const wxRect within(scrolled->CalcUnscrolledPosition(shown.GetPosition()), shown.GetSize());
    return wxRect(above->GetVirtualSize()).Contains(within);
  }
  return false;
}

/// Each button that is shown, with the window that holds it.
void ForEachButton(const wxWindow& parent, const std::function<void(const wxWindow&)>& act) {
  for (const wxWindow* child : parent.GetChildren()) {
    if (!child->IsShown() || child->IsTopLevel()) continue;
    if (dynamic_cast<const wxAnyButton*>(child)) act(*child);
    ForEachButton(*child, act);
  }
}

}  // namespace

std::vector<std::string> OffTheScreen(const wxTopLevelWindow& window) {
  const int display = wxDisplay::GetFromWindow(&window);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
  const std::string title = "\"" + window.GetTitle().utf8_string() + "\"";
  std::vector<std::string> off;
  const wxSize size = window.GetSize();
  if (size.x > area.width || size.y > area.height) {
    off.push_back(title + " is " + SizeText(size) + " on a screen of " + SizeText(area.GetSize()));
  }
  if (HasNoSize(window.GetClientSize())) off.push_back(title + " has no size");
  const wxRect inside(window.GetClientSize());
  ForEachButton(window, [&](const wxWindow& button) {
    const wxRect rect = RectIn(button, window);
    if ((HasNoSize(rect.GetSize()) || !inside.Contains(rect)) &&
        !IsInScrolledArea(button, window)) {
      off.push_back(title + ": the button \"" + button.GetLabel().utf8_string() + "\", " +
                    SizeText(rect.GetSize()) + " at " + std::to_string(rect.x) + "," +
                    std::to_string(rect.y) + " in " + SizeText(inside.GetSize()));
    }
  });
  return off;
}

std::vector<std::string> OffTheScreenOnceLaidOut(const wxTopLevelWindow& window) {
  // Its frame and title bar count once the window manager has put them round it, and the window
  // may still change its size or layout on the events that follow.
  WaitUntil("the window manager to frame \"" + window.GetTitle().utf8_string() + "\"", [&] {
    return window.IsShownOnScreen() &&
           window.GetScreenPosition() != window.ClientToScreen(wxPoint(0, 0));
  });
  Pump();
  return OffTheScreen(window);
}
