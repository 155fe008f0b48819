/*
 * Checks the scaling of values to a cube from -1 to 1, and the box that selects points in it and
 * is moved along the screen's axes.
 */
#include <array>

#include <gmock/gmock.h>

#include "analysis/plots/ScatterCube.h"

using testing::ElementsAre;

namespace {

TEST(ScatterCube, TheRangeOfAllShownPeriodsFillsTheEdge) {
  Plexa::VarInfo var;
  var.time_min = 0;
  var.time_max = 1;
  // Period 2 is not shown, and keeps its values.
  const ByPeriod<double> scaled = ScaleToCube({{0, 5}, {10, 2.5}, {40, 50}}, var);
  // The shown periods run from 0 to 10 together, so 5 maps to 0 and 2.5 to -0.5.
  EXPECT_THAT(scaled[0], ElementsAre(-1, 0));
  EXPECT_THAT(scaled[1], ElementsAre(1, -0.5));
  EXPECT_THAT(scaled[2], ElementsAre(40, 50));
  // A range of zero width cannot be divided by; its values go to the middle.
  EXPECT_THAT(ScaleToCube({{7, 7}}, {})[0], ElementsAre(0, 0));
}

TEST(ScatterCube, TheBoxOfFullWidthSelectsARowOfTheGrid) {
  // The 27 points {-1, 0, 1} cubed, which is {0, 1, 2} cubed on the scale of the cube.
  SelectionBox box;
  box.half.x = 1;
  std::vector<std::array<int, 3>> inside;
  for (int x = -1; x <= 1; ++x) {
    for (int y = -1; y <= 1; ++y) {
      for (int z = -1; z <= 1; ++z) {
        if (box.Contains(x, y, z)) inside.push_back({x, y, z});
      }
    }
  }
  EXPECT_THAT(inside, ElementsAre(std::array{-1, 0, 0}, std::array{0, 0, 0}, std::array{1, 0, 0}));
}

TEST(ScatterCube, TheBoxMovesAlongTheScreenAndStaysInTheCube) {
  SelectionBox box;
  // Half of each direction is added: y gets 0.5 * 0.6 = 0.3.
  box.Move({1, 0, 0}, {0, 0.6f, 0.8f}, 0.5, 0.5);
  EXPECT_DOUBLE_EQ(box.centre.x, 0.5);
  EXPECT_NEAR(box.centre.y, 0.3, 1e-7);
  EXPECT_NEAR(box.centre.z, 0.4, 1e-7);
  box.Move({-1, 0, 0}, {0, 0, 1}, 5, 5);
  // Each coordinate of the centre is held at the cube's face: 0.5 - 5 becomes -1.
  EXPECT_EQ(box.centre.x, -1);
  EXPECT_EQ(box.centre.z, 1);
}

}  // namespace
