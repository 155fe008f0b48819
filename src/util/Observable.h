#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "util/TraceLogger.h"

/// What a `Subject` calls when it has changed.
template <class Subject>
class Observer {
 public:
  virtual void update(Subject* subject) = 0;

 protected:
  virtual ~Observer() = default;
};

enum class NotifyOrder { oldest_first, newest_first };

/// The base of every shared state: `class TableState : public Observable<TableState>`.
///
/// A state is made with `MakeOwned` and lives until its owner has let go and its last observer has
/// left, in either order, so that a window that closes late never points at a dead state.
///
/// During a notification an observer may leave, remove others, register others (they hear the next
/// notification) or notify again. For the GUI thread only.
template <class Subject>
class Observable {
 public:
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  /// An observer that registers twice is called twice.
  void registerObserver(Observer<Subject>* observer) {
    const auto place = order_ == NotifyOrder::oldest_first ? entries_.end() : entries_.begin();
    entries_.insert(place, {observer, next_serial_++});
  }

  /// Removes every registration of `observer`. The state may be gone afterwards.
  void removeObserver(Observer<Subject>* observer) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.observer == observer; });
    DeleteIfAbandoned();
  }

  void notifyObservers() {
    const Notification notification(*this);
    for (const Entry& entry : std::vector(entries_)) {
      if (std::ranges::find(entries_, entry) == entries_.end()) continue;
      entry.observer->update(static_cast<Subject*>(this));
    }
  }

  /// The owner lets go, which `Owned` does for it. The state may be gone afterwards.
  void closeAndDeleteWhenEmpty() {
    delete_self_when_empty_ = true;
    DeleteIfAbandoned("Deleting self now since no registered observers.");
  }

  int GetNumberObservers() const { return static_cast<int>(entries_.size()); }

  /// In the order of notification.
  std::vector<Observer<Subject>*> getCopyObservers() const {
    std::vector<Observer<Subject>*> observers;
    for (const Entry& entry : entries_) observers.push_back(entry.observer);
    return observers;
  }

 protected:
  explicit Observable(NotifyOrder order = NotifyOrder::oldest_first) : order_(order) {}
  virtual ~Observable() = default;

 private:
  struct Entry {
    Observer<Subject>* observer;
    std::uint64_t serial;  ///< Tells a new observer from a departed one at the same address.

    bool operator==(const Entry&) const = default;
  };

  /// Puts off the deletion of the state while its list is being walked.
  class Notification {
   public:
    explicit Notification(Observable& state) : state_(state) { ++state_.notifications_; }
    ~Notification() {
      --state_.notifications_;
      state_.DeleteIfAbandoned();
    }

   private:
    Observable& state_;
  };

  void DeleteIfAbandoned(const char* trace = "No more observers left, so deleting self") {
    if (!delete_self_when_empty_ || !entries_.empty() || notifications_ > 0) return;
    TRACE_MESSAGE(trace);
    delete this;
  }

  const NotifyOrder order_;
  std::vector<Entry> entries_;
  std::uint64_t next_serial_ = 0;
  int notifications_ = 0;
  bool delete_self_when_empty_ = false;
};

struct CloseObservable {
  template <class Subject>
  void operator()(Subject* subject) const {
    subject->closeAndDeleteWhenEmpty();
  }
};

/// The owner's hold on an `Observable`.
template <class Subject>
using Owned = std::unique_ptr<Subject, CloseObservable>;

template <class Subject, class... Args>
Owned<Subject> MakeOwned(Args&&... args) {
  return Owned<Subject>(new Subject(std::forward<Args>(args)...));
}
