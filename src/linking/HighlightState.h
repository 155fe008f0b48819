#pragma once

#include <vector>

#include "util/Observable.h"

/// What a gesture does to the selection, given the observations that it hits.
enum class SelectMode {
  replace,      ///< The selection becomes what is hit.
  add,          ///< What is hit joins it.
  toggle,       ///< What is hit flips, and the rest stays.
  toggle_only,  ///< What is hit flips, and the rest is unselected.
};

/// The one selection that all views of a project share, and the change that is being announced.
///
/// When an observer is called, the flags show the new selection. After `delta` and `invert` the two
/// lists hold exactly the observations that flipped; after `unhighlight_all` they mean nothing.
class HighlightState : public Observable<HighlightState> {
 public:
  enum EventType { none, delta, unhighlight_all, invert };

  explicit HighlightState(int num_obs = 0) { SetSize(num_obs); }

  /// Unselects everything, and tells nobody.
  void SetSize(int num_obs);

  const std::vector<bool>& GetHighlight() const { return highlight_; }
  int GetHighlightSize() const { return static_cast<int>(highlight_.size()); }
  int GetTotalHighlighted() const { return total_highlighted_; }

  EventType GetEventType() const { return event_type_; }
  const std::vector<int>& GetNewlyHighlighted() const { return newly_highlighted_; }
  const std::vector<int>& GetNewlyUnhighlighted() const { return newly_unhighlighted_; }

  // Each of these changes the selection and notifies, even when no flag flips.

  /// An id may be repeated or have its new flag already. One in both lists ends unselected.
  void SendDelta(std::vector<int> to_highlight, std::vector<int> to_unhighlight);
  void UnhighlightAll() { Send(unhighlight_all); }
  void Invert() { Send(invert); }

  /// Asks `is_hit(id)` of every observation. Notifies only when something changes, and by
  /// `unhighlight_all` when nothing stays selected.
  template <class IsHit>
  void Select(SelectMode mode, IsHit is_hit) {
    const bool toggles = mode == SelectMode::toggle || mode == SelectMode::toggle_only;
    const bool keeps_rest = mode == SelectMode::add || mode == SelectMode::toggle;
    std::vector<int> on;
    std::vector<int> off;
    for (int id = 0, size = GetHighlightSize(); id < size; ++id) {
      const bool was = highlight_[id];
      const bool is = is_hit(id) ? !(toggles && was) : keeps_rest && was;
      if (is != was) (is ? on : off).push_back(id);
    }
    SendFlips(std::move(on), std::move(off));
  }

 private:
  using Observable::notifyObservers;

  ~HighlightState() override = default;

  void SendFlips(std::vector<int> on, std::vector<int> off);
  void Send(EventType event_type);
  void ApplyChanges();
  void ApplyDelta();
  void ApplyInvert();

  std::vector<bool> highlight_;
  int total_highlighted_ = 0;
  EventType event_type_ = none;
  std::vector<int> newly_highlighted_;
  std::vector<int> newly_unhighlighted_;
};

using HighlightStateObserver = Observer<HighlightState>;
