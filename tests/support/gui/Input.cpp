/*
 * Drives the program with simulated mouse and keyboard input, and handles its events while a test
 * waits. `Pump` runs the events that are there, and `WaitUntil` repeats it until a condition holds
 * or 30 seconds have passed. Each mouse step goes through `Settle`, so the next one starts only
 * after the X server has reported the last. Keys have no such check, so whoever calls `PressKey`
 * waits for its effect. A wait that fails adds a description of the screen to the test's failure.
 */
#include "support/gui/Input.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>

namespace {

/// Holds modifier keys down while it lives.
class HeldKeys {
 public:
  // Control and Shift together, for example, press Control first and then Shift.
  explicit HeldKeys(int modifiers) {
    for (const auto& [modifier, key] :
         {std::pair{wxMOD_CONTROL, WXK_CONTROL}, {wxMOD_SHIFT, WXK_SHIFT}, {wxMOD_ALT, WXK_ALT}}) {
      if (modifiers & modifier) keys_.push_back(key);
    }
    for (const int key : keys_) simulator_.KeyDown(key);
  }
  // The keys come up however the scope is left, so that they do not change the input that follows.
  ~HeldKeys() {
    for (const int key : keys_) simulator_.KeyUp(key);
  }

 private:
  wxUIActionSimulator simulator_;
  std::vector<int> keys_;
};

const char* ButtonName(wxMouseButton button) {
  switch (button) {
    case wxMOUSE_BTN_LEFT: return "left";
    case wxMOUSE_BTN_MIDDLE: return "middle";
    case wxMOUSE_BTN_RIGHT: return "right";
    default: return "other";
  }
}

std::string PointerText(const wxMouseState& mouse) {
  std::string text =
      "the pointer at " + std::to_string(mouse.GetX()) + "," + std::to_string(mouse.GetY());
  for (const wxMouseButton button : {wxMOUSE_BTN_LEFT, wxMOUSE_BTN_MIDDLE, wxMOUSE_BTN_RIGHT}) {
    if (mouse.ButtonIsDown(button)) {
      text += std::string(", the ") + ButtonName(button) + " button down";
    }
  }
  return text;
}

/// Waits until the X server reports `state`. It sends the events that led there before that answer,
/// so one more round handles them.
void Settle(std::string_view what, const std::function<bool(const wxMouseState&)>& state) {
  WaitUntil(
      what, [&] { return state(wxGetMouseState()); },
      [] { return PointerText(wxGetMouseState()); });
  Pump();
}

void PressMouse(wxMouseButton button) {
  // This only asks the X server for the press, and returns before the program has seen it.
  wxUIActionSimulator().MouseDown(button);
  Settle(std::string("the ") + ButtonName(button) + " button down",
         [&](const wxMouseState& mouse) { return mouse.ButtonIsDown(button); });
}

void ReleaseMouse(wxMouseButton button) {
  wxUIActionSimulator().MouseUp(button);
  Settle(std::string("the ") + ButtonName(button) + " button up",
         [&](const wxMouseState& mouse) { return !mouse.ButtonIsDown(button); });
}

std::string WindowText(wxWindow& window) {
  std::string text = "\"" + window.GetLabel().utf8_string() + "\"";
  if (const auto* dialog = dynamic_cast<const wxDialog*>(&window)) {
    // Windows other than dialogs are all called frames here.
    text += dialog->IsModal() ? " (modal dialog" : " (dialog";
  } else {
    text += " (frame";
  }
  if (!window.IsShown()) text += ", hidden";
  if (auto* top = dynamic_cast<wxTopLevelWindow*>(&window); top && top->IsActive()) {
    text += ", active";
  }
  if (window.IsBeingDeleted()) text += ", being deleted";
  return text + ")";
}

}  // namespace

void Pump() {
  // Yielding does not nest, and a dialog's or a menu's script pumps inside another pump.
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  wxTheApp->ProcessPendingEvents();
  // One idle round only, so a handler that keeps asking for more cannot hold the pump here.
  wxTheApp->ProcessIdle();
}

bool WaitUntil(std::string_view what, const std::function<bool()>& condition,
               const std::function<std::string()>& seen) {
  // A steady clock does not jump when the system time is set.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Events are pumped before the first look, so even a condition that already holds is tested
  // after what was waiting.
  for (Pump(); !condition(); Pump()) {
    if (std::chrono::steady_clock::now() > deadline) {
      // The failure does not stop the test, so a caller that depends on the condition must look at
      // the result. `seen` may be empty, and is asked only now, for the state at the end.
      ADD_FAILURE() << "waited 30 s in vain for " << what << (seen ? "; saw " + seen() : "") << "\n"
                    << DescribeScreen();
      return false;
    }
    // The pause leaves time for the X server and the window manager, whose answers the wait may
    // need.
    wxMilliSleep(2);
  }
  return true;
}

bool WaitUntil(const std::function<bool()>& condition, std::source_location where) {
  const std::string file = where.file_name();
  // Keeps what follows the last slash: "gui/Input.cpp" gives "Input.cpp". Without a slash, `npos`
  // plus 1 is 0, which keeps the whole name.
  return WaitUntil("the condition at " + file.substr(file.find_last_of('/') + 1) + ":" +
                       std::to_string(where.line()),
                   condition);
}

std::string DescribeScreen() {
  std::string text = "on the screen:";
  for (wxWindow* window : wxTopLevelWindows) text += "\n  " + WindowText(*window);
  if (wxTopLevelWindows.empty()) text += " no window";
  // The focus is null while another program has the keyboard.
  wxWindow* const focus = wxWindow::FindFocus();
  text += "\n  the keyboard focus ";
  text += focus ? "in " + WindowText(*wxGetTopLevelParent(focus)) : std::string("in no window");
  return text + "\n  " + PointerText(wxGetMouseState());
}

void MoveMouse(wxWindow& window, const wxPoint& position) {
  MoveMouseOnScreen(window.ClientToScreen(position));
}

void MoveMouseOnScreen(const wxPoint& target) {
  wxUIActionSimulator().MouseMove(target);
  // The position must match to the pixel. The pointer cannot leave the screen, so a target beyond
  // it ends in a failed wait.
  Settle("the pointer at " + std::to_string(target.x) + "," + std::to_string(target.y),
         [&](const wxMouseState& mouse) { return mouse.GetPosition() == target; });
}

bool PointsAt(wxWindow& window, const wxPoint& position) {
  // The pointer's move reaches the window that is on top there, unless a menu holds it.
  bool reached = false;
  const auto seen = [&](wxMouseEvent& event) {
    // Each motion overwrites the answer, so the last one decides.
    reached = event.GetPosition() == position;
    event.Skip();
  };
  // Starting one pixel aside makes the second move a real one, even if the pointer was there
  // already. For x = 5 it starts at 4, and for x = 0 at 1, to stay inside the window.
  MoveMouse(window, position + wxPoint(position.x > 0 ? -1 : 1, 0));
  // Bound only after the first move has been handled, so that its motion is not counted.
  window.Bind(wxEVT_MOTION, seen);
  MoveMouse(window, position);
  // The handler refers to `reached`, so it must be gone before this returns.
  window.Unbind(wxEVT_MOTION, seen);
  return reached;
}

void Click(wxWindow& window, const wxPoint& position, wxMouseButton button, int modifiers) {
  // Held until the end of the function, so the modifiers are down for both the press and the
  // release.
  const HeldKeys keys(modifiers);
  MoveMouse(window, position);
  PressMouse(button);
  ReleaseMouse(button);
}

void ClickOnScreen(const wxPoint& position) {
  MoveMouseOnScreen(position);
  PressMouse(wxMOUSE_BTN_LEFT);
  ReleaseMouse(wxMOUSE_BTN_LEFT);
}

void Drag(wxWindow& window, const wxPoint& from, const wxPoint& to, int modifiers) {
  const HeldKeys keys(modifiers);
  MoveMouse(window, from);
  PressMouse(wxMOUSE_BTN_LEFT);
  // The stop halfway gives the window a motion with the button down before the final one. The
  // division drops fractions, so from 0,0 to 5,3 it is at 2,1.
  MoveMouse(window, (from + to) / 2);
  MoveMouse(window, to);
  ReleaseMouse(wxMOUSE_BTN_LEFT);
}

void PressKey(int key, int modifiers) { wxUIActionSimulator().Char(key, modifiers); }

void PressButton(wxWindow& dialog, const char* name) {
  auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(XRCID(name)));
  ASSERT_TRUE(button && button->IsEnabled()) << name << " is missing or disabled";
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  // The handler runs inside this call, without the mouse. If it opens a modal dialog, this returns
  // only after that has closed.
  button->Command(event);
}
