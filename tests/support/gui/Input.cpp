#include "support/gui/Input.h"

#include <chrono>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

namespace {

/// Holds modifier keys down while it lives.
class HeldKeys {
 public:
  explicit HeldKeys(int modifiers) {
    for (const auto& [modifier, key] :
         {std::pair{wxMOD_CONTROL, WXK_CONTROL}, {wxMOD_SHIFT, WXK_SHIFT}, {wxMOD_ALT, WXK_ALT}}) {
      if (modifiers & modifier) keys_.push_back(key);
    }
    for (const int key : keys_) simulator_.KeyDown(key);
  }
  ~HeldKeys() {
    for (const int key : keys_) simulator_.KeyUp(key);
  }

 private:
  wxUIActionSimulator simulator_;
  std::vector<int> keys_;
};

/// Waits until the X server reports `state`. It sends the events that led there before that answer,
/// so one more round handles them.
void Settle(const std::function<bool(const wxMouseState&)>& state) {
  WaitUntil([&] { return state(wxGetMouseState()); });
  Pump();
}

void PressMouse(wxMouseButton button) {
  wxUIActionSimulator().MouseDown(button);
  Settle([&](const wxMouseState& mouse) { return mouse.ButtonIsDown(button); });
}

void ReleaseMouse(wxMouseButton button) {
  wxUIActionSimulator().MouseUp(button);
  Settle([&](const wxMouseState& mouse) { return !mouse.ButtonIsDown(button); });
}

}  // namespace

void Pump() {
  // Yielding does not nest, and a dialog's or a menu's script pumps inside another pump.
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
}

bool WaitUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (Pump(); !condition(); Pump()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "waited in vain";
      return false;
    }
    wxMilliSleep(2);
  }
  return true;
}

void MoveMouse(wxWindow& window, const wxPoint& position) {
  const wxPoint target = window.ClientToScreen(position);
  wxUIActionSimulator().MouseMove(target);
  Settle([&](const wxMouseState& mouse) { return mouse.GetPosition() == target; });
}

void Click(wxWindow& window, const wxPoint& position, wxMouseButton button, int modifiers) {
  const HeldKeys keys(modifiers);
  MoveMouse(window, position);
  PressMouse(button);
  ReleaseMouse(button);
}

void Drag(wxWindow& window, const wxPoint& from, const wxPoint& to, int modifiers) {
  const HeldKeys keys(modifiers);
  MoveMouse(window, from);
  PressMouse(wxMOUSE_BTN_LEFT);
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
  button->Command(event);
}
