/*
 * Checks the distance-band and nearest-neighbour builders and the two threshold functions, under a
 * plane and an arc metric. Larger scattered inputs are compared with lists that ByBruteForce
 * computes from every pair of points, while small hand-made inputs pin down order, limits and
 * refusals. ListsOf turns a builder's optional result into nested vectors, so that one comparison
 * covers neighbour indices and weights together.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "util/Geometry.h"
#include "weights/DistanceBand.h"
#include "weights/NearestNeighbors.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using Lists = std::vector<std::vector<GwtNeighbor>>;

constexpr DistanceMetric kPlane = DistanceMetric::euclidean;
constexpr DistanceMetric kArc = DistanceMetric::arc;

// A refused build makes value() throw, so the test fails there instead of comparing empty lists.
// Each inner vector keeps the order in which the element holds its neighbours.
Lists ListsOf(const std::optional<GwtArray>& gwt) {
  Lists lists;
  for (const GwtElement& element : gwt.value()) {
    lists.emplace_back(element.GetData().begin(), element.GetData().end());
  }
  return lists;
}

// The generator starts from the same seed on each call, so a box gives the same 300 points on
// every run. A box of no width, such as x from 2 to 2, puts all points on one upright line.
Coordinates Scatter(const Box& box) {
  std::mt19937 random(1);
  Coordinates points;
  for (int i = 0; i < 300; ++i) {
    points.x.push_back(std::uniform_real_distribution(box.Bmin.x, box.Bmax.x)(random));
    points.y.push_back(std::uniform_real_distribution(box.Bmin.y, box.Bmax.y)(random));
  }
  return points;
}

/// All others for each point, nearest first.
Lists ByBruteForce(const Coordinates& points, DistanceMetric metric) {
  const auto distance = metric == kArc ? GenUtils::ComputeArcDistMiles : GenUtils::Distance;
  const auto& [x, y] = points;
  Lists lists(x.size());
  for (int i = 0; i < std::ssize(x); ++i) {
    for (int j = 0; j < std::ssize(x); ++j) {
      if (i != j) lists[i].push_back({j, distance(x[i], y[i], x[j], y[j])});
    }
    // The sort looks at the weight alone and leaves the order of ties open, so the comparisons
    // below rely on inputs whose distances from a point differ.
    std::ranges::sort(lists[i], {}, &GwtNeighbor::weight);
  }
  return lists;
}

TEST(DistanceWeights, AgreeWithBruteForce) {
  Coordinates clustered = Scatter({{0, 0}, {1, 1}});
  // Points 0 and 1 keep their own y and are each other's nearest neighbour, less than 1 apart.
  // With three neighbours wanted, the search must still cross about 1e9 of empty plane to find the
  // other two.
  clustered.x[0] = clustered.x[1] = 1e9;
  Coordinates seam = Scatter({{170, -10}, {190, 10}});
  // Brings longitudes above 180 back into range: 190 becomes -170 while 170 stays. Points close
  // together on the globe thus have x values almost 360 apart.
  for (double& longitude : seam.x) longitude = std::remainder(longitude, 360);
  const struct {
    const char* name;
    Coordinates points;
    DistanceMetric metric;
  } cases[] = {
      {"plane", Scatter({{-5, 100}, {5, 130}}), kPlane},
      {"upright line", Scatter({{2, 0}, {2, 9}}), kPlane},
      {"two far from the rest", clustered, kPlane},
      {"globe", Scatter({{-180, -90}, {180, 90}}), kArc},
      {"round the pole", Scatter({{-180, 85}, {180, 90}}), kArc},
      {"across 180 degrees", seam, kArc},
      {"a town", Scatter({{8.5, 47.3}, {8.6, 47.4}}), kArc},
  };
  for (const auto& [name, points, metric] : cases) {
    SCOPED_TRACE(name);
    const Lists all = ByBruteForce(points, metric);
    double threshold = 0;
    Lists nearest = all;
    for (auto& list : nearest) {
      // The largest of the nearest distances is the smallest radius that leaves no point without a
      // neighbour. front() is the nearest because the lists are sorted, and it must be read before
      // the list is cut to three.
      threshold = std::max(threshold, list.front().weight);
      list.resize(3);
    }
    EXPECT_EQ(ComputeMinThreshold(points, metric), threshold);
    EXPECT_EQ(ListsOf(BuildKnnGwt(points, 3, metric)), nearest);

    // At the threshold itself a pair lies exactly on the radius and has to be kept, hence the
    // strict > below. Twenty times the threshold tests much longer lists.
    for (const double radius : {threshold, 20 * threshold}) {
      Lists within = all;
      for (auto& list : within) std::erase_if(list, [&](auto& to) { return to.weight > radius; });
      Lists band = ListsOf(BuildDistanceBandGwt(points, radius, metric));
      for (auto& list : band) std::ranges::sort(list, {}, &GwtNeighbor::weight);
      EXPECT_EQ(band, within);
    }
  }
}

TEST(DistanceBand, ListsNeighboursInTheOrderOfTheSweep) {
  // Point 2 finds 0 and 1 in its own row and then 3 in the row above, and takes them from the last.
  // It is found by 4.
  const Coordinates points{{0, 0, 3, 0, 7}, {0, 4, 4, 8, 4}};
  // From point 2 the distances to 0, 1, 3 and 4 are 5, 3, 5 and 4. All are within 5.5, and the
  // expected order is not the order of distance.
  const Lists band = ListsOf(BuildDistanceBandGwt(points, 5.5, kPlane));
  std::vector<int> rows;
  for (const GwtNeighbor& neighbor : band[2]) rows.push_back(neighbor.row);
  EXPECT_THAT(rows, ElementsAre(3, 1, 0, 4));
}

TEST(DistanceBand, JoinsPointsThatCoincideWhateverTheRadius) {
  for (const DistanceMetric metric : {kPlane, kArc}) {
    for (const double radius : {2.0, 1e-38}) {
      // A coinciding pair gets a small positive weight instead of 0, here 2e-6 for a radius of 2.
      // The point at x = 50 stays without neighbours.
      const double weight = radius * 0.000001;
      EXPECT_EQ(ListsOf(BuildDistanceBandGwt({{10, 50, 10}, {33, 33, 33}}, radius, metric)),
                (Lists{{{2, weight}}, {}, {{0, weight}}}));
    }
  }
}

TEST(DistanceBand, GivesUpBeforeItOutgrowsTheMemory) {
  const Coordinates points{{0, 1, 2, 3}, {0, 0, 0, 0}};
  // Four points within reach of each other form 4 * 3 / 2 = 6 pairs. The last argument limits that
  // number: 6 is still accepted, 5 gives no result.
  EXPECT_TRUE(BuildDistanceBandGwt(points, 1e308, kPlane, 6));
  EXPECT_FALSE(BuildDistanceBandGwt(points, 1e308, kPlane, 5));
}

TEST(NearestNeighbors, NeverIncludeThePointItself) {
  // With all 5000 points in one place, distance cannot tell a point from its neighbours, so the
  // point must be left out by its index. The weight here is a plain 0, unlike in a distance band.
  const Coordinates points{std::vector(5000, 1.0), std::vector(5000, 2.0)};
  const Lists lists = ListsOf(BuildKnnGwt(points, 1, kPlane));
  for (int i = 0; i < std::ssize(lists); ++i) {
    ASSERT_THAT(lists[i], ElementsAre(FieldsAre(testing::Ne(i), 0)));
  }
}

TEST(DistanceWeights, RefuseWhatCannotBeSearched) {
  const Coordinates three{{0, 3, 0}, {0, 0, 4}};
  // Three points allow one or two neighbours each. Two points are refused even for a single
  // neighbour, and their minimum threshold is 0.
  EXPECT_TRUE(BuildKnnGwt(three, 2, kPlane));
  EXPECT_FALSE(BuildKnnGwt(three, 3, kPlane));
  EXPECT_FALSE(BuildKnnGwt(three, 0, kPlane));
  EXPECT_FALSE(BuildKnnGwt({{0, 1}, {0, 1}}, 1, kPlane));
  EXPECT_EQ(ComputeMinThreshold({{0, 1}, {0, 1}}, kPlane), 0);
  EXPECT_EQ(ComputeMaxThreshold(three, kPlane), 5);

  // In turn: no points, x and y of different lengths, finite coordinates whose squared distance
  // overflows a double, and an infinite coordinate.
  for (const Coordinates& points :
       {Coordinates{}, Coordinates{{0, 1, 2}, {0, 1}}, Coordinates{{0, 1, 2}, {0, 1e200, -1e200}},
        Coordinates{{0, 1, 2}, {0, 1, std::numeric_limits<double>::infinity()}}}) {
    EXPECT_FALSE(BuildKnnGwt(points, 1, kPlane));
    EXPECT_FALSE(BuildDistanceBandGwt(points, 1, kPlane));
    EXPECT_EQ(ComputeMinThreshold(points, kPlane), 0);
    EXPECT_EQ(ComputeMaxThreshold(points, kPlane), 0);
  }
}

TEST(DistanceWeights, GiveNoNeighboursToAPointWithoutALocation) {
  // Points 1 and 4, where a record has no shape, are not at (0, 0) nor anywhere else. The others
  // lie on the equator.
  const double none = std::nan("");
  const Coordinates points{{0, none, 1, 3, 2}, {0, 7, 0, 0, none}};
  for (const DistanceMetric metric : {kPlane, kArc}) {
    const auto distance = metric == kArc ? GenUtils::ComputeArcDistMiles : GenUtils::Distance;
    const double one = distance(0, 0, 1, 0);
    const double two = distance(1, 0, 3, 0);
    // The radius lies just above the distance from 2 to 3, so rounding cannot lose that pair,
    // while 0 and 3 stay apart. One missing coordinate is enough to leave a point out, yet it
    // keeps its empty list and the indices do not shift.
    EXPECT_EQ(ListsOf(BuildDistanceBandGwt(points, 1.001 * two, metric)),
              (Lists{{{2, one}}, {}, {{0, one}, {3, two}}, {{2, two}}, {}}));
    EXPECT_EQ(ListsOf(BuildDistanceBandGwt(points, 0.5 * one, metric)), Lists(5));
    // Point 3 has the farthest nearest neighbour, point 2, and so sets the minimum.
    EXPECT_EQ(ComputeMinThreshold(points, metric), two);
    EXPECT_EQ(ComputeMaxThreshold(points, metric), distance(0, 0, 3, 0));
  }
  EXPECT_EQ(ListsOf(BuildKnnGwt(points, 1, kPlane)), (Lists{{{2, 1}}, {}, {{0, 1}}, {{2, 2}}, {}}));
  // Three points have a location.
  EXPECT_TRUE(BuildKnnGwt(points, 2, kPlane));
  EXPECT_FALSE(BuildKnnGwt(points, 3, kPlane));

  const Coordinates nowhere{{none, none, none}, {none, 0, none}};
  EXPECT_FALSE(BuildDistanceBandGwt(nowhere, 1, kPlane));
  EXPECT_EQ(ComputeMaxThreshold(nowhere, kPlane), 0);
}

}  // namespace
