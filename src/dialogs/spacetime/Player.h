#pragma once

#include <functional>
#include <memory>

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/timer.h>

#include "project/Project.h"

/// Plays a position through 0 to `last` on a timer: what the time control and the animation share.
/// It works the controls ID_SLIDER (the position), ID_SPEED_SLIDER, ID_PLAY, ID_STEP_BACK,
/// ID_STEP_FORWARD, ID_LOOP and ID_REVERSE of its dialog, and tells the dialog of each new
/// position, and whether the user dragged the slider there. Stepping and the first step of play
/// always wrap round; later steps wrap only with Loop ticked, and stop at the end otherwise.
class Player {
 public:
  /// The interval at speed v of 0..100 is ((100 - v)^2 / 100) * `spread_ms` / 100 + `fastest_ms`,
  /// in whole milliseconds.
  struct Pace {
    int spread_ms;
    int fastest_ms;
  };

  /// Also lets Ctrl with Left or Right step the project's period, whatever plays, and has the
  /// dialog's close box stop play and destroy it.
  Player(wxDialog& dialog, Project& project, Pace pace,
         std::function<void(int position, bool dragged)> move_to);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  /// Sets the slider's range, and its position without telling the dialog.
  void Reset(int last, int position);
  /// Moves the slider without telling the dialog.
  void ShowPosition(int position);
  int Position() const;
  int Last() const { return last_; }

  bool IsPlaying() const { return timer_ != nullptr; }
  void Stop();
  int DelayMs() const;
  /// The buttons and the position slider.
  void Enable(bool enable);

 private:
  class Timer : public wxTimer {
   public:
    explicit Timer(Player& player) : player_(player) {}
    void Notify() override { player_.OnTick(); }

   private:
    Player& player_;
  };

  void OnPlayClick();
  void OnStep(int step);
  void OnTick();
  void OnSpeedChange();
  void OnSliderChange();
  int Wrapped(int position) const;
  void MoveTo(int position);
  void OnKeyEvent(wxKeyEvent& event);

  wxDialog& dialog_;
  Project& project_;
  const Pace pace_;
  const std::function<void(int, bool)> move_to_;
  int last_ = 0;
  bool forward_ = true;
  bool loop_ = true;
  std::unique_ptr<Timer> timer_;
  /// A timer that has stopped during its own tick, which must outlive it.
  std::unique_ptr<Timer> stopped_timer_;
};

/// The project's one window of that kind, if it is open.
template <class Window>
Window* FindAmongFrames(const Project& project) {
  for (FramesManagerObserver* observer : project.GetFramesManager()->getCopyObservers()) {
    if (auto* window = dynamic_cast<Window*>(observer)) return window;
  }
  return nullptr;
}
