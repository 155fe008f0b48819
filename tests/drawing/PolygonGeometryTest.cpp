// $PLEXA_FUZZ_RUNS sets the number of generated archipelagos. They are the same on every run,
// unless $PLEXA_FUZZ_SEED chooses other ones; a failure names the seed that makes it again.

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include <gmock/gmock.h>

#include "drawing/PolygonGeometry.h"
#include "support/Environment.h"
#include "support/PolygonRecord.h"

using testing::DoubleNear;
using testing::FieldsAre;

namespace {

TEST(PolygonGeometry, FindsAreaAndCentroid) {
  const struct {
    const char* name;
    std::vector<Point> ring;
    double area;
    Point centroid;
  } cases[] = {
      {"closed", SquareRing(0, 0, 1), 1, {0.5, 0.5}},
      {"open and clockwise", {{1, 1}, {1, 4}, {7, 1}}, -9, {3, 2}},
      {"concave", {{3, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}, {3, 0}}, 5, {1.1, 1.1}},
      {"a plot in metres", SquareRing(612345.678, 4712345.678, 2), 4, {612346.678, 4712346.678}},
      {"on a line", {{3, 3}, {1, 1}, {2, 2}}, 0, {3, 3}},
      {"two points", {{3, 4}, {1, 1}}, 0, {3, 4}},
      {"none", {}, 0, {0, 0}},
  };
  for (const auto& [name, ring, area, centroid] : cases) {
    EXPECT_NEAR(CalcSignedAreaOfPoints(ring), area, 1e-8) << name;
    EXPECT_THAT(CalcCentroidOfPoints(ring),
                FieldsAre(DoubleNear(centroid.x, 1e-8), DoubleNear(centroid.y, 1e-8)))
        << name;
  }
}

std::vector<Point> Reversed(const std::vector<Point>& ring) { return {ring.rbegin(), ring.rend()}; }

TEST(PolygonGeometry, TakesTheCentroidOfTheWholeAreaAndTheMeanOfEveryVertex) {
  const auto record = PolygonRecord({SquareRing(0, 0, 10), SquareRing(20, 0, 5)});
  EXPECT_EQ(CalcPolygonCentroid(record), Point(8.5, 4.5));
  EXPECT_EQ(CalcPolygonMeanCenter(record), Point(13, 3));

  EXPECT_EQ(CalcPolygonCentroid(PolygonRecord({{}, SquareRing(0, 0, 10)})), Point(5, 5));
  EXPECT_EQ(CalcPolygonCentroid(PolygonRecord({})), Point(0, 0));
  EXPECT_EQ(CalcPolygonMeanCenter(PolygonRecord({})), Point(0, 0));
}

TEST(PolygonGeometry, TakesHolesAwayFromTheCentroid) {
  // Outer rings clockwise and holes counter-clockwise, as the format has them.
  const auto outer = [](double x, double y, double side) {
    return Reversed(SquareRing(x, y, side));
  };
  const std::vector<Point> hole = SquareRing(2, 2, 2);
  const std::vector<Point> mainland = Reversed({{2, 4}, {8, 4}, {8, 12}, {2, 12}});
  const std::vector<Point> line = {{5, 5}, {6, 6}, {7, 7}, {5, 5}};
  const std::vector<Point> bay = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
  const std::vector<Point> shore = {{0.1, 0.1}, {10.3, 3.7}, {10.3, 10.1}, {0.1, 10.1}};
  // The bay again, with a vertex every hundredth of its shore.
  std::vector<Point> long_bay;
  for (std::size_t i = 0; i < bay.size(); ++i) {
    const Point& from = bay[i];
    const Point& to = bay[(i + 1) % bay.size()];
    const int steps = static_cast<int>(100 * (std::abs(to.x - from.x) + std::abs(to.y - from.y)));
    for (int step = 0; step < steps; ++step) {
      long_bay.emplace_back(from.x + (to.x - from.x) * step / steps,
                            from.y + (to.y - from.y) * step / steps);
    }
  }
  // Islands of area 8 in a row of 30 by 10, each around a lake of its own: their centres weigh
  // alike.
  std::vector<std::vector<Point>> archipelago;
  for (int i = 0; i < 300; ++i) {
    archipelago.push_back(outer(i % 30 * 4, i / 30 * 4, 3));
    archipelago.push_back(SquareRing(i % 30 * 4 + 1, i / 30 * 4 + 1, 1));
  }
  const struct {
    const char* name;
    std::vector<std::vector<Point>> rings;
    Point centroid;
  } cases[] = {
      {"a square with a hole", {outer(0, 0, 10), hole}, {488 / 96.0, 488 / 96.0}},
      {"the hole first", {hole, outer(0, 0, 10)}, {488 / 96.0, 488 / 96.0}},
      {"every ring counter-clockwise", {SquareRing(0, 0, 10), hole}, {488 / 96.0, 488 / 96.0}},
      {"an island first, far from the mainland",
       {outer(0, 0, 1), mainland, outer(10, 1, 2)},
       {284.5 / 53, 392.5 / 53}},
      {"islands that run either way",
       {outer(0, 0, 1), Reversed(mainland), SquareRing(10, 1, 2)},
       {284.5 / 53, 392.5 / 53}},
      {"a ring without area beside one with", {line, outer(10, 1, 2)}, {11, 2}},
      {"plots in metres",
       {outer(612345.678, 4712345.678, 2), outer(612349.678, 4712345.678, 2)},
       {612348.678, 4712346.678}},
      {"an archipelago of lakes", archipelago, {29 * 4 / 2.0 + 1.5, 9 * 4 / 2.0 + 1.5}},
      // Nothing is left to weigh: the first point, as for a single ring without area.
      {"no area", {line, {{8, 8}, {9, 9}}}, {5, 5}},
      {"a hole as large as its ring", {outer(3, 4, 2), SquareRing(3, 4, 2)}, {3, 4}},
      // A writer may store a part twice; its area counts once.
      {"a part twice", {outer(0, 0, 2), outer(0, 0, 2), outer(10, 0, 1)}, {2.9, 0.9}},
      {"a part twice, from another vertex",
       {outer(0, 0, 2), {{0, 2}, {2, 2}, {2, 0}, {0, 0}, {0, 2}}, outer(10, 0, 1)},
       {2.9, 0.9}},
      {"a part twice, the wrong way round", {SquareRing(0, 0, 2), SquareRing(0, 0, 2)}, {1, 1}},
      {"a part with a lake, twice",
       {outer(0, 0, 10), outer(0, 0, 10), hole},
       {488 / 96.0, 488 / 96.0}},
      // Land of area 5 about (1.1, 1.1), and of area 2 about (5 / 3, 5 / 3) that closes its bay and
      // meets it at every corner.
      {"land across the mouth of a bay",
       {Reversed(bay), Reversed({{1, 1}, {3, 1}, {1, 3}})},
       {26.5 / 21, 26.5 / 21}},
      // With a lake of area 0.18 about (0.5, 0.4) that meets the shore at one of its vertices,
      // and an island of area 0.25 about (2.25, 2.25) in the bay, beyond the land across its mouth.
      {"a long shore",
       {Reversed(long_bay),
        Reversed({{1, 1}, {3, 1}, {1, 3}}),
        {{0.5, 0}, {0.8, 0.6}, {0.2, 0.6}},
        Reversed(SquareRing(2, 2, 0.5))},
       {(26.5 / 3 - 0.18 * 0.5 + 0.5625) / 7.07, (26.5 / 3 - 0.18 * 0.4 + 0.5625) / 7.07}},
      // A shore of area 83.64 whose first edge is slanted, and a lake of area 3 about
      // (3.874, 3.432) whose first vertex lies on that edge, in decimals that binary fractions
      // miss by a little.
      {"a lake that meets a slanted shore at a vertex",
       {Reversed(shore), {{3.874, 1.432}, {4.874, 4.432}, {2.874, 4.432}}},
       {0.1 + 384.03 / 80.64, 0.1 + 477.972 / 80.64}},
      // A shore of area 0.09 about (0.15, 0.15), and a lake of area 0.015 about (0.2, 0.2) whose
      // corner was worked out as 0.1 + 0.2, a little beyond the shore's corner at 0.3.
      {"a lake that meets the shore at its corner, to within the last digit",
       {Reversed(SquareRing(0, 0, 0.3)), {{0.1 + 0.2, 0.1 + 0.2}, {0.1, 0.2}, {0.2, 0.1}}},
       {0.14, 0.14}},
  };
  for (const auto& [name, rings, centroid] : cases) {
    EXPECT_THAT(CalcPolygonCentroid(PolygonRecord(rings)),
                FieldsAre(DoubleNear(centroid.x, 1e-9), DoubleNear(centroid.y, 1e-9)))
        << name;
  }
}

TEST(PolygonGeometry, FindsHolesWhateverTheOrderAndOrientationOfTheRings) {
  // Land, a lake that touches its edge, an island in the lake, and more land that meets it at a
  // corner. The lake's centroid is (4, 125 / 30), from its two triangles.
  const std::vector<std::vector<Point>> rings = {SquareRing(0, 0, 10),
                                                 {{0, 4}, {4, 8}, {8, 4}, {4, 0.5}, {0, 4}},
                                                 SquareRing(3, 3, 2),
                                                 SquareRing(10, 10, 2)};
  const Point centroid((100 * 5 - 30 * 4 + 4 * 4 + 4 * 11) / 78.0,
                       (100 * 5 - 125 + 4 * 4 + 4 * 11) / 78.0);
  std::array order = {0, 1, 2, 3};
  do {
    for (int reversed = 0; reversed < 16; ++reversed) {
      std::vector<std::vector<Point>> record;
      for (const int ring : order) {
        record.push_back(reversed & (1 << ring) ? Reversed(rings[ring]) : rings[ring]);
      }
      EXPECT_THAT(CalcPolygonCentroid(PolygonRecord(record)),
                  FieldsAre(DoubleNear(centroid.x, 1e-12), DoubleNear(centroid.y, 1e-12)))
          << order[0] << order[1] << order[2] << order[3] << " reversed " << reversed;
    }
  } while (std::ranges::next_permutation(order).found);
}

/// Rings of a record, and the centroid of its area worked out from their shapes.
struct Archipelago {
  std::vector<std::vector<Point>> rings;
  Point centroid;
};

/// Rectangular islands in cells of a grid, some far out in projected metres, some with a lake in
/// the form of a kite that may touch the shore at a vertex, and some lakes with an islet; the
/// rings in any order, each running either way and closed or not.
Archipelago GenerateArchipelago(std::mt19937& random) {
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
  const Point base = chance(0.5) ? Point(uniform(4e5, 6e5), uniform(4.4e6, 4.6e6)) : Point();

  Archipelago archipelago;
  double area = 0;
  Point moment;
  const auto add = [&](std::vector<Point> ring, double ring_area, const Point& centre) {
    if (chance(0.5)) std::ranges::reverse(ring);
    if (chance(0.5)) ring.push_back(ring.front());
    archipelago.rings.push_back(std::move(ring));
    area += ring_area;
    moment += {ring_area * centre.x, ring_area * centre.y};
  };
  const int columns = std::uniform_int_distribution(1, 4)(random);
  const int rows = std::uniform_int_distribution(1, 3)(random);
  for (int cell = 0; cell < columns * rows; ++cell) {
    if (cell > 0 && chance(0.3)) continue;
    const double x0 = base.x + 12 * (cell % columns) + uniform(0, 2);
    const double y0 = base.y + 12 * (cell / columns) + uniform(0, 2);
    const double x1 = x0 + uniform(4, 9);
    const double y1 = y0 + uniform(4, 9);
    add({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, (x1 - x0) * (y1 - y0),
        {(x0 + x1) / 2, (y0 + y1) / 2});
    if (!chance(0.6)) continue;

    // A kite's diagonals cross at (cx, cy); its two triangles above and below the horizontal one
    // give its centroid.
    const double cx = x0 + (x1 - x0) * uniform(0.3, 0.7);
    const double cy = y0 + (y1 - y0) * uniform(0.3, 0.7);
    const double left = chance(0.3) ? x0 : cx - (cx - x0) * uniform(0.3, 0.9);
    const double right = cx + (x1 - cx) * uniform(0.3, 0.9);
    const double bottom = cy - (cy - y0) * uniform(0.3, 0.9);
    const double top = cy + (y1 - cy) * uniform(0.3, 0.9);
    const double lake_y =
        ((top - cy) * (2 * cy + top) + (cy - bottom) * (2 * cy + bottom)) / (3 * (top - bottom));
    add({{left, cy}, {cx, bottom}, {right, cy}, {cx, top}}, -(right - left) * (top - bottom) / 2,
        {(left + right + cx) / 3, lake_y});
    if (!chance(0.5)) continue;

    const double half = 0.2 * std::min({cx - left, right - cx, cy - bottom, top - cy});
    add({{cx - half, cy - half},
         {cx + half, cy - half},
         {cx + half, cy + half},
         {cx - half, cy + half}},
        4 * half * half, {cx, cy});
  }
  std::ranges::shuffle(archipelago.rings, random);
  archipelago.centroid = {moment.x / area, moment.y / area};
  return archipelago;
}

TEST(PolygonGeometry, FindsTheCentroidOfGeneratedArchipelagos) {
  const int first_seed = EnvironmentNumber("PLEXA_FUZZ_SEED", 2026);
  const int runs = EnvironmentNumber("PLEXA_FUZZ_RUNS", 300);
  for (int seed = first_seed; seed < first_seed + runs; ++seed) {
    std::mt19937 random(seed);
    const auto [rings, centroid] = GenerateArchipelago(random);
    const double tolerance = 1e-9 * std::max(std::abs(centroid.x), std::abs(centroid.y)) + 1e-9;
    EXPECT_THAT(CalcPolygonCentroid(PolygonRecord(rings)),
                FieldsAre(DoubleNear(centroid.x, tolerance), DoubleNear(centroid.y, tolerance)))
        << rings.size() << " rings, PLEXA_FUZZ_SEED=" << seed << " PLEXA_FUZZ_RUNS=1";
  }
}

TEST(PointInPolygon, GivesASharedEdgeToOneSide) {
  const wxPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (const wxPoint in : {wxPoint(5, 5), {0, 5}, {5, 0}}) EXPECT_TRUE(PointInPolygon(in, square));
  for (const wxPoint out : {wxPoint(10, 5), {5, 10}}) EXPECT_FALSE(PointInPolygon(out, square));
  EXPECT_FALSE(PointInPolygon({0, 0}, {}));
}

TEST(PointInPolygon, HoldsWhereProductsPassThirtyTwoBits) {
  const wxPoint above_diagonal[] = {{-60'000, -60'000}, {60'000, 60'000}, {60'000, -60'000}};
  EXPECT_TRUE(PointInPolygon({101, 100}, above_diagonal));
  EXPECT_FALSE(PointInPolygon({99, 100}, above_diagonal));
}

}  // namespace
