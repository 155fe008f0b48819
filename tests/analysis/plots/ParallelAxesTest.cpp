#include <gmock/gmock.h>

#include "analysis/plots/ParallelAxes.h"

using testing::DoubleNear;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Optional;

namespace {

TEST(ParallelAxes, DroppingAnAxisMovesItBetweenItsNewNeighbours) {
  // A, B and C lie at 10, 50 and 90 pixels down.
  const std::vector<int> order{0, 1, 2};
  const std::vector<int> y{10, 50, 90};
  const struct {
    int dragged;
    int drop_y;
    std::vector<int> expected;
  } cases[] = {
      {2, 5, {2, 0, 1}},   // C above A.
      {0, 95, {1, 2, 0}},  // A below C.
      {0, 90, {1, 2, 0}},  // Level with the last axis is below it.
      {1, 30, {0, 1, 2}},  // B between A and B,
      {1, 70, {0, 1, 2}},  // and between B and C, stays.
      {0, 5, {0, 1, 2}},   // The top one above the top.
      {2, 99, {0, 1, 2}},  // The bottom one below the bottom.
      {0, 60, {1, 0, 2}},  // A between B and C.
      {0, 50, {1, 0, 2}},  // Level with B is below B.
  };
  for (const auto& c : cases) {
    EXPECT_THAT(MovedAxisOrder(order, c.dragged, c.drop_y, y), ElementsAreArray(c.expected))
        << "axis " << c.dragged << " dropped at " << c.drop_y;
  }
  // The order itself is moved, not the positions.
  EXPECT_THAT(MovedAxisOrder(std::vector<int>{2, 0, 1}, 0, 95, y), ElementsAre(0, 1, 2));
}

TEST(ParallelAxes, ValuesLieAcrossTheRangeOfTheirPeriodOrOfAllPeriods) {
  const SampleStatistics s(std::vector<double>{2, 4, 6});
  EXPECT_DOUBLE_EQ(AxisPosition(3, s, {}, std::nullopt), 25);
  // A fixed scale over periods that run from 0 to 10: the same value at the same place.
  EXPECT_DOUBLE_EQ(AxisPosition(3, s, {}, std::pair(0.0, 10.0)), 30);
  const SampleStatistics constant(std::vector<double>{3, 3, 3});
  EXPECT_DOUBLE_EQ(AxisPosition(3, constant, {}, std::pair(0.0, 10.0)), 30);
  EXPECT_DOUBLE_EQ(AxisPosition(3, constant, {}, std::nullopt), 50);
  EXPECT_DOUBLE_EQ(AxisPosition(3, constant, {}, std::pair(3.0, 3.0)), 50);
}

TEST(ParallelAxes, TheStandardizedViewSpansTheLargestZ) {
  // 1, 2, 3, 10: mean 4, s.d. sqrt(50 / 3), so 10 is 1.470 s.d. above; 1 is 0.735 below.
  const std::vector<std::vector<SampleStatistics>> stats{
      {SampleStatistics(std::vector<double>{1, 2, 3, 10})},
      {SampleStatistics(std::vector<double>{5, 5, 5, 5})}};
  const std::optional<double> max_z = LargestZ(stats);
  ASSERT_THAT(max_z, Optional(DoubleNear(6 / std::sqrt(50 / 3.0), 1e-12)));
  const ParallelScale scale{true, max_z};
  EXPECT_DOUBLE_EQ(AxisPosition(10, stats[0][0], scale, std::nullopt), 100);
  EXPECT_DOUBLE_EQ(AxisPosition(4, stats[0][0], scale, std::nullopt), 50);
  EXPECT_DOUBLE_EQ(AxisPosition(5, stats[1][0], scale, std::nullopt), 50);
  EXPECT_THAT(ReferenceLevels(scale), ElementsAre(0, 1, -1));

  EXPECT_THAT(ReferenceLevels({true, 2.7}), ElementsAre(0, 1, -1, 2, -2));
  EXPECT_THAT(ReferenceLevels({false, 2.7}), ElementsAre(0));
  // Nothing varies: no z to span, and only the line at 50.
  EXPECT_EQ(LargestZ(std::vector<std::vector<SampleStatistics>>{{stats[1][0]}}), std::nullopt);
  EXPECT_THAT(ReferenceLevels({true, std::nullopt}), ElementsAre(0));
}

}  // namespace
