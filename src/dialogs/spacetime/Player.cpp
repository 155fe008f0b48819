/*
 * Turns button clicks, slider drags and timer ticks into positions and passes them to the dialog's
 * callback. The slider itself stores the position; there is no second copy. Clicks and ticks go
 * through Wrapped and MoveTo, while a drag reports directly, as the slider has already moved. A
 * timer exists in timer_ exactly while play is on, so Stop and OnPlayClick change that state by
 * emptying or filling it.
 */
#include "dialogs/spacetime/Player.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/slider.h>

#include "ui/Controls.h"

namespace {

wxSlider& SliderOf(const wxWindow& dialog) { return FindControl<wxSlider>(dialog, "ID_SLIDER"); }

}  // namespace

Player::Player(wxDialog& dialog, Project& project, Pace pace,
               std::function<void(int position, bool dragged)> move_to)
    : dialog_(dialog), project_(project), pace_(pace), move_to_(std::move(move_to)) {
  BindButton(dialog, "ID_PLAY", [this] { OnPlayClick(); });
  BindButton(dialog, "ID_STEP_FORWARD", [this] { OnStep(1); });
  BindButton(dialog, "ID_STEP_BACK", [this] { OnStep(-1); });
  auto& loop = FindControl<wxCheckBox>(dialog, "ID_LOOP");
  BindChange(loop, [this, &loop] { loop_ = loop.GetValue(); });
  auto& reverse = FindControl<wxCheckBox>(dialog, "ID_REVERSE");
  BindChange(reverse, [this, &reverse] { forward_ = !reverse.GetValue(); });
  // The bindings report changes only, so the boxes' initial states are read once here.
  loop_ = loop.GetValue();
  forward_ = !reverse.GetValue();

  auto& speed = FindControl<wxSlider>(dialog, "ID_SPEED_SLIDER");
  speed.Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnSpeedChange(); });
  SliderOf(dialog).Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnSliderChange(); });

  dialog.Bind(wxEVT_CHAR_HOOK, &Player::OnKeyEvent, this);
  dialog.Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    Stop();
    dialog_.Destroy();
  });
}

Player::~Player() {
  if (timer_) timer_->Stop();
}

void Player::Reset(int last, int position) {
  last_ = last;
  wxSlider& slider = SliderOf(dialog_);
  // An empty sequence can give a `last` of -1, and the slider's maximum must not lie below its
  // minimum.
  slider.SetRange(0, std::max(last, 0));
  slider.SetValue(position);
}

void Player::ShowPosition(int position) { SliderOf(dialog_).SetValue(position); }

int Player::Position() const { return SliderOf(dialog_).GetValue(); }

int Player::DelayMs() const {
  const int slow = 100 - FindControl<wxSlider>(dialog_, "ID_SPEED_SLIDER").GetValue();
  // Each division drops its fraction. Speed 50 with a spread of 950 and a fastest of 50 gives 25,
  // then 237, then 287 ms. From speed 91 up the first quotient is 0, leaving `fastest_ms`.
  return slow * slow / 100 * pace_.spread_ms / 100 + pace_.fastest_ms;
}

void Player::Enable(bool enable) {
  for (const char* name : {"ID_PLAY", "ID_STEP_BACK", "ID_STEP_FORWARD", "ID_SLIDER"}) {
    FindControl(dialog_, name).Enable(enable);
  }
}

void Player::Stop() {
  if (!timer_) return;
  timer_->Stop();
  // Moving the timer out makes IsPlaying false, and frees the one kept from the previous stop.
  stopped_timer_ = std::move(timer_);
  FindControl<wxButton>(dialog_, "ID_PLAY").SetLabel(">");
  dialog_.Refresh();
}

int Player::Wrapped(int position) const {
  if (position > last_) return 0;
  if (position < 0) return last_;
  return position;
}

void Player::MoveTo(int position) {
  ShowPosition(position);
  move_to_(position, false);
}

void Player::OnPlayClick() {
  if (IsPlaying()) {
    Stop();
    return;
  }
  // The first move happens at once, not after one interval.
  MoveTo(Wrapped(Position() + (forward_ ? 1 : -1)));
  FindControl<wxButton>(dialog_, "ID_PLAY").SetLabel("||");
  dialog_.Refresh();
  timer_ = std::make_unique<Timer>(*this);
  timer_->Start(DelayMs());
}

void Player::OnStep(int step) {
  Stop();
  MoveTo(Wrapped(Position() + step));
}

void Player::OnTick() {
  if (!IsPlaying()) return;
  const int position = Position();
  if (forward_) {
    // Play ends on arrival: with a last position of 10, the tick at 9 stops the timer and then
    // moves to 10, so the callback already finds play stopped. Backwards, the tick at 1 does the
    // same for 0.
    if (!loop_ && position + 1 >= last_) {
      Stop();
      MoveTo(last_);
      return;
    }
  } else if (!loop_ && position <= 1) {
    Stop();
    MoveTo(0);
    return;
  }
  MoveTo(Wrapped(position + (forward_ ? 1 : -1)));
}

void Player::OnSpeedChange() {
  // Starting a running timer restarts it with the new interval.
  if (timer_) timer_->Start(DelayMs());
}

void Player::OnSliderChange() {
  Stop();
  move_to_(Position(), true);
}

void Player::OnKeyEvent(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (event.GetModifiers() == wxMOD_CMD && (key == WXK_LEFT || key == WXK_RIGHT)) {
    project_.StepTime(key == WXK_LEFT ? -1 : 1);
  } else {
    // Skipping passes all other keys on to the focused control.
    event.Skip();
  }
}
