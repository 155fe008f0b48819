#include <algorithm>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "linking/HighlightState.h"
#include "support/Selection.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class HighlightStateTest : public testing::Test, HighlightStateObserver {
 protected:
  HighlightStateTest() {
    state->SendDelta({1, 2}, {});
    state->registerObserver(this);
  }
  ~HighlightStateTest() override { state->removeObserver(this); }

  void update(HighlightState* sender) override { events.push_back(sender->GetEventType()); }

  Owned<HighlightState> state = MakeOwned<HighlightState>(6);
  std::vector<HighlightState::EventType> events;
};

TEST_F(HighlightStateTest, ADeltaAnnouncesAndCountsOnlyRealFlips) {
  // 1 is selected already, 0 is repeated, 5 is not selected, and 2 and 4 are in both lists.
  state->SendDelta({0, 1, 0, 2, 3, 4}, {2, 4, 5, 2});

  EXPECT_THAT(Selected(*state), ElementsAre(0, 1, 3));
  EXPECT_EQ(state->GetTotalHighlighted(), 3);
  EXPECT_THAT(state->GetNewlyHighlighted(), ElementsAre(0, 3));
  EXPECT_THAT(state->GetNewlyUnhighlighted(), ElementsAre(2));
  EXPECT_THAT(events, ElementsAre(HighlightState::delta));
}

TEST_F(HighlightStateTest, InvertsAndClears) {
  state->Invert();
  EXPECT_EQ(state->GetTotalHighlighted(), 4);
  EXPECT_THAT(state->GetNewlyHighlighted(), ElementsAre(0, 3, 4, 5));
  EXPECT_THAT(state->GetNewlyUnhighlighted(), ElementsAre(1, 2));

  state->UnhighlightAll();
  state->UnhighlightAll();
  EXPECT_THAT(Selected(*state), IsEmpty());
  EXPECT_EQ(state->GetTotalHighlighted(), 0);
  EXPECT_THAT(events, ElementsAre(HighlightState::invert, HighlightState::unhighlight_all,
                                  HighlightState::unhighlight_all));
}

TEST_F(HighlightStateTest, SelectsByMode) {
  const struct {
    SelectMode mode;
    std::vector<int> hit;
    std::vector<int> selected;
    std::vector<HighlightState::EventType> events;
  } cases[] = {
      {SelectMode::replace, {2, 3}, {2, 3}, {HighlightState::delta}},
      {SelectMode::add, {2, 3}, {1, 2, 3}, {HighlightState::delta}},
      {SelectMode::toggle, {2, 3}, {1, 3}, {HighlightState::delta}},
      {SelectMode::toggle_only, {2, 3}, {3}, {HighlightState::delta}},
      {SelectMode::toggle_only, {}, {}, {HighlightState::unhighlight_all}},
      {SelectMode::replace, {1, 2}, {1, 2}, {}},
  };
  for (const auto& test : cases) {
    state->SendDelta({1, 2}, {0, 3, 4, 5});
    events.clear();
    state->Select(test.mode, [&](int id) { return std::ranges::count(test.hit, id) > 0; });
    EXPECT_EQ(Selected(*state), test.selected);
    EXPECT_EQ(events, test.events);
  }
}

}  // namespace
