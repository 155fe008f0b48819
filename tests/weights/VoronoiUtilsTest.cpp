/*
 * Checks the Thiessen polygons drawn round points, the rook and queen contiguity derived from the
 * same cells, and the grouping of points that coincide. Expected rings are worked out by hand and
 * compared vertex by vertex within a tolerance. Larger random sets are checked through the area
 * they cover.
 */
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "drawing/PolygonGeometry.h"
#include "support/Gal.h"
#include "util/Geometry.h"
#include "weights/VoronoiUtils.h"

namespace {

using namespace Plexa::VoronoiUtils;
using testing::ElementsAre;
using Ring = std::vector<Point>;

std::vector<std::optional<Point>> At(const std::vector<Point>& points) {
  return {points.begin(), points.end()};
}

// Pointwise hands over a pair of the actual and the expected vertex. A NaN coordinate makes the
// comparison false and so fails the match.
MATCHER(IsNear, "") {
  const auto& [a, b] = arg;
  return GenUtils::Distance(a.x, a.y, b.x, b.y) < 1e-7;
}

// Pointwise wants equal length and order, so this also fixes the first vertex, the direction and
// the closing vertex that repeats the first.
auto IsRing(const Ring& ring) { return testing::Pointwise(IsNear(), ring); }

TEST(ThiessenPolygons, AreClockwiseHullsWithinTheBox) {
  const auto [rings, box] = MakePolygons(At({{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  EXPECT_EQ(box, Box({-0.02, -0.02}, {1.02, 1.02}));
  // The box reaches beyond the points by 2% of the side. The ring joins the ends of the cell's
  // edges and the point itself, so the box corner (-0.02, -0.02) stays outside it.
  EXPECT_THAT(rings[0], IsRing({{-0.02, 0.5}, {0.5, 0.5}, {0.5, -0.02}, {0, 0}, {-0.02, 0.5}}));
}

TEST(ThiessenPolygons, ReachAcrossABoxThatIsHigherThanWide) {
  // The margin is 2 on all sides, 2% of the longer extent of 100. On the line x = 1, points 0 and
  // 2 are equally far where 1 + y² = (100 - y)², which gives y = 49.995.
  const auto [rings, box] = MakePolygons(At({{0, 0}, {2, 0}, {1, 100}}));
  // The edge between the first two begins at y = 49.995 and has no end below.
  EXPECT_THAT(rings[0], IsRing({{-2, 50.025}, {1, 49.995}, {1, -2}, {0, 0}, {-2, 50.025}}));
}

TEST(ThiessenPolygons, OfPointsOnALineAreStrips) {
  const auto [rings, box] = MakePolygons(At({{5, 0}, {5, 50}, {5, 100}}));
  EXPECT_THAT(rings[1], IsRing({{3, 25}, {3, 75}, {7, 75}, {7, 25}, {3, 25}}));
  // An end cell has a single edge, at y = 25, so its hull with the point (5, 0) is a triangle.
  EXPECT_THAT(rings[0], IsRing({{3, 25}, {7, 25}, {5, 0}, {3, 25}}));
}

TEST(ThiessenPolygons, OfOnePlaceAreTheBox) {
  const auto [rings, box] = MakePolygons(At({{3, 4}, {3, 4}}));
  // Without any extent to take a share of, the margin is 0.02. Points in one place each get the
  // whole box.
  const auto whole = IsRing({{2.98, 3.98}, {2.98, 4.02}, {3.02, 4.02}, {3.02, 3.98}, {2.98, 3.98}});
  EXPECT_THAT(rings, ElementsAre(whole, whole));
  EXPECT_THAT(MakePolygons({}).rings, testing::IsEmpty());
}

TEST(ThiessenPolygons, FillTheBoxWhateverItsSize) {
  for (const double side : {1e-9, 1.0, 1e7}) {
    std::mt19937 random(1);
    std::uniform_real_distribution<double> coordinate(0, side);
    std::vector<Point> points(2000);
    for (Point& point : points) point = {coordinate(random), coordinate(random)};

    const auto [rings, box] = MakePolygons(At(points));
    double area = 0;
    // Clockwise rings have a negative signed area, so subtracting them gives a positive sum.
    for (const Ring& ring : rings) area -= CalcSignedAreaOfPoints(ring);
    // All but the four corners.
    EXPECT_THAT(area / (box.Width() * box.Height()),
                testing::AllOf(testing::Gt(0.99), testing::Lt(1)));
  }
}

TEST(ThiessenContiguity, JoinsCellsThatMeetWithinTheBox) {
  const struct {
    const char* name;
    std::vector<Point> points;
    std::vector<std::vector<int>> rook;
    // Cases that give no fourth list expect the same neighbours from both rules. In the square the
    // diagonal cells touch at (0.5, 0.5) alone, which counts for queen but not for rook. In the
    // case below the box, cells 0 and 1 would first meet at about y = -125, far outside it.
    std::vector<std::vector<int>> queen = rook;
  } cases[] = {
      {"square",
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
       {{1, 2}, {0, 3}, {0, 3}, {1, 2}},
       {{1, 2, 3}, {0, 2, 3}, {0, 1, 3}, {0, 1, 2}}},
      {"meeting below the box", {{0, 0}, {10, 0}, {5, 0.1}}, {{2}, {2}, {0, 1}}},
      {"meeting beside a narrow box", {{0, 0}, {0, 10}, {0.1, 5}}, {{2}, {2}, {0, 1}}},
      {"upright line", {{1, 0}, {1, 5}, {1, 2}}, {{2}, {2}, {0, 1}}},
      {"slanting line, which the grid bends",
       {{0, 0}, {1, 0.3}, {2, 0.6}, {3, 0.9}, {7, 2.1}},
       {{1}, {0, 2}, {1, 3}, {2, 4}, {3}}},
      {"duplicates", {{0, 0}, {1, 0}, {1e-12, 0}, {2, 0}}, {{1, 2}, {0, 2, 3}, {0, 1}, {1}}},
      {"one place", {{1, 1}, {1, 1}}, {{1}, {0}}},
      {"one point", {{1, 1}}, {{}}},
      {"no points", {}, {}},
  };
  for (const auto& [name, points, rook, queen] : cases) {
    EXPECT_EQ(PointsToContiguity(At(points), Contiguity::rook), Gal(rook)) << name;
    EXPECT_EQ(PointsToContiguity(At(points), Contiguity::queen), Gal(queen)) << name;
  }
}

TEST(ThiessenContiguity, SurvivesCoordinatesThatOverflow) {
  // The width of 2e308 exceeds the largest double, and the third point has no y. What is checked
  // is that each point still has its entry.
  const auto points = At({{-1e308, 0}, {1e308, 1}, {0, std::nan("")}});
  EXPECT_EQ(PointsToContiguity(points, Contiguity::queen).size(), 3u);
  EXPECT_EQ(MakePolygons(points).rings.size(), 3u);
}

TEST(PointDuplicates, AreGroupedInTheOrderOfTheObservations) {
  const auto points = At({{9, 9}, {0, 0}, {5, 5}, {1e-10, 0}, {9, 9}, {0, 0}, {1e-8, 0}});
  // The point 1e-10 away joins the group at the origin, the one 1e-8 away does not. Points without
  // a duplicate appear in no group.
  EXPECT_EQ(FindPointDuplicates(points), (DuplicateGroups{{0, 4}, {1, 3, 5}}));
}

}  // namespace
