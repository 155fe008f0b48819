/*
 * Computes rates from an event and a base variable of a small grid project and compares them with
 * values worked out by hand. One test goes through the kinds of smoothing at a single step, the
 * other through the steps of one kind, where a zero in the base spoils only its own step. Both use
 * the fixture's variables, whose link to the global time decides which base a step gets.
 */
#include <gmock/gmock.h>

#include "support/Gal.h"
#include "support/GridProject.h"
#include "support/Variables.h"
#include "views/map/RateSmoother.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class RateSmootherTest : public testing::Test {
 protected:
  TempFolder folder;
  // Each inner list is one period of the four observations. The zero is the base of observation 1
  // in the second period.
  std::unique_ptr<Project> project =
      GridProject(folder, 2, 2,
                  {{"EVENTS", {{10, 10, 60, 20}, {1, 1, 1, 1}, {4, 3, 2, 1}}},
                   {"BASE", {{100, 200, 300, 400}, {1, 0, 1, 1}, {1, 1, 1, 2}}}});
  ViewVariables variables = Choose(*project, {{"EVENTS", 0}, {"BASE", 0}});
};

TEST_F(RateSmootherTest, EachKindHasItsOwnRates) {
  // Observations 0, 1 and 2 form a chain and 3 has no neighbours, which leaves its spatial rates
  // undefined.
  const auto chain = std::make_shared<GalWeight>("w.gal", Gal({{1}, {0, 2}, {1}, {}}));
  using enum SmoothingType;
  // For observation 0 the raw rate is 10 / 100. The overall rate is 100 / 1000, so 10 events are
  // expected and the excess risk is 1. With its neighbour, the spatial rate is (10 + 10) / (100 +
  // 200) = 1/15. Empirical Bayes gives the raw rate a weight of 1/7 against that: 1/15 + (0.1 -
  // 1/15) / 7 = 1/14.
  const struct {
    SmoothingType type;
    double first;
    bool last_is_undefined;
  } cases[] = {
      {raw_rate, 0.1, false},
      {excess_risk, 1, false},
      {spatial_rate, 20.0 / 300, true},
      {spatial_empirical_bayes, 1.0 / 14, true},
  };
  for (const auto& [type, first, last_is_undefined] : cases) {
    const Rates rates = RateSmoother{type, chain}.RatesAt(variables, 0).value();
    EXPECT_THAT(rates.values[0], DoubleNear(first, 1e-12));
    EXPECT_THAT(rates.undefined, ElementsAre(false, false, false, last_is_undefined));
  }
}

TEST_F(RateSmootherTest, OnlyTheStepsWithABadBaseFail) {
  const RateSmoother smoother{SmoothingType::raw_rate};
  ThemeValues values = smoother.Samples(variables);
  // The pairs hold a rate and its observation, in ascending order. Observations 1 and 3 tie at 10
  // / 200 = 20 / 400 = 0.05 and stay in the order of their indices.
  EXPECT_THAT(
      values.samples,
      ElementsAre(ElementsAre(Pair(0.05, 1), Pair(0.05, 3), Pair(0.1, 0), Pair(0.2, 2)), IsEmpty(),
                  ElementsAre(Pair(0.5, 3), Pair(2, 2), Pair(3, 1), Pair(4, 0))));
  EXPECT_TRUE(values.status[0].valid && !values.status[1].valid && values.status[2].valid);

  // The base stays in 2000.
  variables.ToggleSync(1);
  values = smoother.Samples(variables);
  EXPECT_TRUE(values.status[1].valid);
  // The events of the second period now go with the base of the first, so observation 0 has the
  // highest rate, 1 / 100.
  EXPECT_THAT(values.samples[1].back(), Pair(0.01, 0));
}

}  // namespace
