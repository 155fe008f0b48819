/*
 * Checks the geometry helpers with figures that can be worked out by hand: distances on the
 * sphere, areas and perimeters of rings, clipping to a rectangle, boxes with their text and binary
 * forms, and the tests on screen coordinates. Several cases sit on a limit, such as shapes that
 * only touch, degenerate lines and coordinates whose products exceed an int.
 */
#include <array>
#include <sstream>

#include <gtest/gtest.h>

#include "util/Box.h"
#include "util/Geometry.h"
#include "util/ScreenGeometry.h"

using namespace GenUtils;

namespace {

TEST(ArcDistance, IsInMilesOnTheSphere) {
  // 3959 miles times a degree, a quarter circle and a half circle.
  EXPECT_NEAR(ComputeArcDistMiles(0, 0, 0, 1), 69.0976, 1e-4);
  // The points lie on both sides of the 180th meridian, one degree apart and not 359.
  EXPECT_NEAR(ComputeArcDistMiles(179.5, 0, -179.5, 0), 69.0976, 1e-4);
  EXPECT_NEAR(ComputeArcDistMiles(10, 0, 77, 90), 6218.7827, 1e-4);
  EXPECT_NEAR(ComputeArcDistMiles(0, 30, 180, -30), 12437.5653, 1e-3);
}

TEST(ArcDistance, IsANumberForIdenticalPoints) {
  for (double latitude = -90; latitude <= 90; latitude += 0.01) {
    // Rounding can push a cosine just past 1, whose arc cosine is not a number. NaN is not less
    // than anything, so this comparison fails for it too.
    ASSERT_LT(ComputeArcDistMiles(12, latitude, 12, latitude), 1e-4) << latitude;
  }
}

TEST(Ring, HasOneAreaAndPerimeterHoweverItIsListed) {
  const std::vector<Point> rings[] = {
      {{0, 0}, {4, 0}, {4, 3}},
      {{4, 3}, {4, 0}, {0, 0}},
      {{0, 0}, {4, 0}, {4, 3}, {0, 0}},
  };
  // The triangle has area 4 * 3 / 2 = 6 and perimeter 4 + 3 + 5 = 12, whichever way round it runs
  // and whether or not its first point is repeated at the end.
  for (const auto& ring : rings) {
    EXPECT_EQ(ComputePolygonArea(ring), 6);
    EXPECT_EQ(ComputePerimeter(ring), 12);
  }
  EXPECT_EQ(ComputePolygonArea({}), 0);
}

TEST(ClipLine, KeepsThePartInsideTheUnitSquare) {
  using Segment = std::array<double, 4>;
  const struct {
    Segment segment;
    std::optional<Segment> clipped;
  } cases[] = {
      {{-1, 0.5, 2, 0.5}, Segment{0, 0.5, 1, 0.5}},
      {{3, 3, -1, -1}, Segment{1, 1, 0, 0}},
      {{0.25, 0.5, 0.75, 1}, Segment{0.25, 0.5, 0.75, 1}},
      {{0, 2, 2, 0}, Segment{1, 1, 1, 1}},
      {{-2, -1, -1, 2}, std::nullopt},
      {{0.5, 2, 2, 0.5}, std::nullopt},
  };
  // `ClipLine` changes the coordinates it is given, hence the copy. A line that only touches the
  // corner (1, 1) is kept as a segment of no length.
  for (auto [s, clipped] : cases) {
    ASSERT_EQ(ClipLine(s[0], s[1], s[2], s[3], 0, 0, 1, 1), clipped.has_value());
    // Without an expected segment, `s` is compared with itself: what a miss leaves in the
    // coordinates is not checked.
    EXPECT_EQ(s, clipped.value_or(s));
  }
}

TEST(Box, GrowsAndMeasuresItself) {
  Box box({0, 0}, {2, 2});
  EXPECT_EQ(box.Extend(Box({1, 1}, {3, 1.5})), Box({0, 0}, {3, 2}));
  EXPECT_EQ(box += Point(-1, 1), Box({-1, 0}, {3, 2}));
  EXPECT_EQ(Box::Around(std::vector<Point>{{1, 5}, {3, 2}}), Box({1, 2}, {3, 5}));
  EXPECT_EQ(box.Width(), 4);
  // At 2 degrees north, four degrees of longitude are about 0.17 miles shorter than at the
  // equator, far more than the tolerance, so this width is the one at latitude 0.
  EXPECT_NEAR(box.Width(DistanceMetric::arc), 4 * 69.0976, 1e-3);
  EXPECT_NEAR(box.Height(DistanceMetric::arc), 2 * 69.0976, 1e-3);
}

TEST(Box, IsWrittenAndReadAsTextAndAsBytes) {
  const Box box({0.1, -2}, {1.5, 1.0 / 3});
  std::ostringstream text;
  WriteBoxText(text, box);
  // Nineteen significant digits are written, more than the 17 that bring a double back exactly.
  EXPECT_EQ(text.str(), "0.1000000000000000056 -2 1.5 0.3333333333333333148");

  Box read;
  std::istringstream labelled("  x= 12.5, y= -3 to (+20; .5)");
  EXPECT_TRUE(ReadBoxText(labelled, read));
  EXPECT_EQ(read, Box({12.5, -3}, {20, 0.5}));
  // The four numbers have used up the text, so there is none left for a point.
  EXPECT_FALSE(ReadPointText(labelled, read.Bmin));

  std::stringstream bytes;
  WriteBoxBinary(bytes, box);
  // The second number, -2, is stored with its lowest byte first, so its only nonzero byte, 0xC0,
  // comes last. The explicit length keeps the zero bytes in the string.
  EXPECT_EQ(bytes.str().substr(8, 8), std::string("\0\0\0\0\0\0\0\xC0", 8));
  EXPECT_TRUE(ReadBoxBinary(bytes, read));
  EXPECT_EQ(read, box);
}

TEST(ScreenRectangles, IntersectWhenTheyOnlyTouch) {
  wxPoint lower_left, upper_right;
  // Screen y grows downwards, so the lower left corner has the smaller x and the larger y.
  StandardizeRect({10, 5}, {2, 20}, lower_left, upper_right);
  EXPECT_EQ(lower_left, wxPoint(2, 20));
  EXPECT_EQ(upper_right, wxPoint(10, 5));

  EXPECT_TRUE(RectsIntersect(lower_left, upper_right, {10, 5}, {15, 0}));
  EXPECT_TRUE(RectsIntersect(lower_left, upper_right, {0, 25}, {2, 20}));
  EXPECT_FALSE(RectsIntersect(lower_left, upper_right, {11, 20}, {15, 5}));
  EXPECT_FALSE(RectsIntersect(lower_left, upper_right, {2, 4}, {10, 0}));
}

TEST(ScreenLines, AreTestedExactlyFarOutsideTheWindow) {
  // Twice 500,000,000 still fits an int, but products of such coordinates do not, so the answers
  // need wider arithmetic.
  for (const int far : {10, 500'000'000}) {
    EXPECT_TRUE(LineSegsIntersect({-far, -far}, {far, far}, {-far, far}, {far, -far}));
    // The second line stops at (0, 1), one pixel short of the diagonal. The next pair overlaps
    // along one line, which does not count as crossing.
    EXPECT_FALSE(LineSegsIntersect({-far, -far}, {far, far}, {-far, far}, {0, 1}));
    EXPECT_FALSE(LineSegsIntersect({-far, 0}, {far, 0}, {0, 0}, {2 * far, 0}));
    // The distance is to the endless line: the point lies beyond the segment's end and is still 3
    // away.
    EXPECT_EQ(PointToLineDist({2 * far, far + 3}, {-far, far}, {far, far}), 3);
  }
  EXPECT_EQ(PointToLineDist({3, 4}, {0, 0}, {0, 0}), 5);
}

}  // namespace
