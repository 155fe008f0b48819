/*
 * Checks the order of notifications and the lifetime of a subject that is kept by its owner, by
 * its observers and by a notification in progress. `State` and `View` write what happens into one
 * log, where a letter is a call of `update` and "~" the end of the state, so one string comparison
 * covers calls and their order.
 */
#include <gtest/gtest.h>

#include "util/Observable.h"

namespace {

/// Notes every notification and its own end in `log`.
struct State : Observable<State> {
  explicit State(std::string& log, NotifyOrder order = NotifyOrder::oldest_first)
      : Observable(order), log(log) {}
  ~State() override { log += "~"; }

  std::string& log;
};

struct View : Observer<State> {
  explicit View(char name) : name(name) {}

  void update(State* state) override {
    state->log += name;
    if (reaction) reaction(*state);
  }

  char name;
  // Runs inside the notification, after the name is logged, so a test can change the observers or
  // drop the owner midway.
  std::function<void(State&)> reaction;
};

class ObservableTest : public testing::Test {
 protected:
  Owned<State> Observed(std::initializer_list<View*> views,
                        NotifyOrder order = NotifyOrder::oldest_first) {
    auto state = MakeOwned<State>(log, order);
    for (View* view : views) state->registerObserver(view);
    return state;
  }

  // Registered observers keep a state alive after its owner lets go, so a test has to remove them
  // or the state would never end. The loop runs over a copy because removing changes the list.
  static void Leave(State& state) {
    for (Observer<State>* view : state.getCopyObservers()) state.removeObserver(view);
  }

  std::string log;
  View a{'a'}, b{'b'}, c{'c'};
};

TEST_F(ObservableTest, NotifiesEachRegistrationInItsOrder) {
  for (const auto& [order, expected] :
       {std::pair{NotifyOrder::oldest_first, "abac|bc"}, {NotifyOrder::newest_first, "caba|cb"}}) {
    log.clear();
    const auto state = Observed({&a, &b, &a, &c}, order);
    state->notifyObservers();
    log += '|';
    // One removal takes out both registrations of `a`, in either order of notification.
    state->removeObserver(&a);
    state->notifyObservers();
    EXPECT_EQ(log, expected);
    Leave(*state);
  }
}

TEST_F(ObservableTest, LivesUntilOwnerAndObserversHaveAllLetGo) {
  auto owned = Observed({&a});
  owned->removeObserver(&a);
  EXPECT_EQ(log, "");
  owned.reset();
  EXPECT_EQ(log, "~");

  log.clear();
  owned = Observed({&a, &b});
  // The reference is needed because `owned` is empty from here on, while the state lives until `b`
  // has left too.
  State& state = *owned;
  owned.reset();
  state.removeObserver(&a);
  EXPECT_EQ(log, "");
  state.removeObserver(&b);
  EXPECT_EQ(log, "~");
}

TEST_F(ObservableTest, ObserversMayComeAndGoDuringANotification) {
  const auto state = Observed({&a, &b});
  a.reaction = [&](State& subject) {
    // Removes `b` before its turn, and it is not called in this round even though it registers
    // again. The next round calls `c` and `b`, in their new order.
    Leave(subject);
    subject.registerObserver(&c);
    subject.registerObserver(&b);
  };
  state->notifyObservers();
  EXPECT_EQ(log, "a");
  state->notifyObservers();
  EXPECT_EQ(log, "acb");
  Leave(*state);
}

TEST_F(ObservableTest, OutlastsTheNotificationInWhichItsLastObserverLeaves) {
  auto owned = Observed({&a, &b});
  a.reaction = [&](State& subject) {
    // From here neither an owner nor, after `Leave`, an observer holds the state. Only the running
    // notification does, so the write to the log below still finds it.
    owned.reset();
    Leave(subject);
    subject.log += "still here";
  };
  owned->notifyObservers();
  EXPECT_EQ(log, "astill here~");
}

}  // namespace
