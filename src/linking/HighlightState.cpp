/*
 * Changes the shared selection and then announces the change. Every announced change goes through
 * Send, which updates flags, lists and total before it notifies, so observers see a finished
 * state. SendDelta passes its request in the same two lists that ApplyDelta then reduces to the
 * real flips.
 */
#include "linking/HighlightState.h"

#include <iterator>
#include <utility>

void HighlightState::SetSize(int num_obs) {
  highlight_.assign(num_obs, false);
  total_highlighted_ = 0;
}

void HighlightState::SendDelta(std::vector<int> to_highlight, std::vector<int> to_unhighlight) {
  newly_highlighted_ = std::move(to_highlight);
  newly_unhighlighted_ = std::move(to_unhighlight);
  Send(delta);
}

void HighlightState::SendFlips(std::vector<int> on, std::vector<int> off) {
  if (on.empty() && off.empty()) return;
  // When the flips clear all that was selected, such as 5 of 5, the simpler event is sent and the
  // lists are not filled.
  if (on.empty() && std::ssize(off) == total_highlighted_) {
    UnhighlightAll();
  } else {
    SendDelta(std::move(on), std::move(off));
  }
}

void HighlightState::Send(EventType event_type) {
  event_type_ = event_type;
  ApplyChanges();
  notifyObservers();
}

void HighlightState::ApplyChanges() {
  switch (event_type_) {
    case none: break;
    case delta: ApplyDelta(); break;
    case unhighlight_all: SetSize(GetHighlightSize()); break;
    case invert: ApplyInvert(); break;
  }
}

void HighlightState::ApplyDelta() {
  // A copy, because the first flip_to removes ids from the list that the last clearing still needs
  // in full.
  const std::vector<int> off = newly_unhighlighted_;
  const auto flip_to = [this](bool flag, std::vector<int>& ids) {
    std::erase_if(ids, [&](int id) {
      // A repeated id finds its flag already changed the second time and is dropped, so it counts
      // once.
      if (highlight_[id] == flag) return true;
      highlight_[id] = flag;
      return false;
    });
  };
  // Clearing first, and again at the end, keeps an id that is in both lists out of the one in which
  // it did not flip.
  flip_to(false, newly_unhighlighted_);
  flip_to(true, newly_highlighted_);
  for (const int id : off) highlight_[id] = false;
  // If 3 was selected and is in both lists, it is cleared, set and cleared again. It leaves this
  // list, stays in the other, and the total falls by one.
  std::erase_if(newly_highlighted_, [this](int id) { return !highlight_[id]; });

  total_highlighted_ += std::ssize(newly_highlighted_) - std::ssize(newly_unhighlighted_);
}

void HighlightState::ApplyInvert() {
  newly_highlighted_.clear();
  newly_unhighlighted_.clear();
  // The lists are filled from the old flags, so this has to come before the flip.
  for (int id = 0; id < GetHighlightSize(); ++id) {
    (highlight_[id] ? newly_unhighlighted_ : newly_highlighted_).push_back(id);
  }
  highlight_.flip();
  total_highlighted_ = GetHighlightSize() - total_highlighted_;
}
