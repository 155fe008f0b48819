/*
 * Builds polygon layers in memory, writes them to a temporary folder and compares the neighbours
 * found with lists given by hand or by brute force. Rook contiguity asks for a common edge, queen
 * for a common vertex, and both go by exactly equal coordinates. Higher orders are then derived
 * from a first-order list without any layer.
 */
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "support/FileBytes.h"
#include "support/Gal.h"
#include "support/TempFolder.h"
#include "weights/PolygonContiguity.h"

namespace {

using Lists = std::vector<std::vector<int>>;

ShapeBytes Ring(const RingPoints& ring) { return PolygonBytes({ring}); }

TEST(PolygonContiguity, NeedsTheVeryVerticesInCommon) {
  const ShapeBytes unit = Ring(Square(0, 0));
  const Lists joined = {{1}, {0}};
  const Lists apart = {{}, {}};
  // A ring whose upper side is cut into 60 edges of length 1. Squares at x = 5 and x = 9 share one
  // of these each, while the square at x = 60 touches only the corner (60, 1) and so counts for
  // queen alone.
  RingPoints coast = {{0, 0}};
  for (int x = 0; x <= 60; ++x) coast.emplace_back(x, 1);
  coast.insert(coast.end(), {{60, 0}, {0, 0}});
  const struct {
    const char* name;
    std::vector<ShapeBytes> records;
    Lists rook;
    // Cases that give no queen lists expect the same as for rook.
    Lists queen = rook;
  } cases[] = {
      {"an edge", {unit, Ring(Square(1, 0))}, joined},
      {"a corner", {unit, Ring(Square(1, 1))}, apart, joined},
      {"a corner that both repeat",
       {Ring({{0, 0}, {0, 1}, {1, 1}, {1, 1}, {0, 0}}),
        Ring({{1, 1}, {1, 1}, {2, 2}, {2, 1}, {1, 1}})},
       apart,
       joined},
      {"an edge whose ends are repeated",
       {unit, Ring({{1, 0}, {1, 0}, {1, 1}, {1, 1}, {2, 1}, {1, 0}})},
       joined},
      {"two corners without their edge",
       {unit, Ring({{1, 0}, {2, 0.5}, {1, 1}, {3, 0.5}, {1, 0}})},
       apart,
       joined},
      {"vertices on an edge", {unit, Ring(Square(1, 0.25, 0.5))}, apart},
      {"the last bit", {unit, Ring(Square(std::nextafter(1.0, 2.0), 0))}, apart},
      {"zero of either sign",
       {unit, Ring({{-0.0, -0.0}, {-1, 0}, {-0.0, 1}, {-0.0, -0.0}})},
       joined},
      {"a hole", {PolygonBytes({Square(-1, -1, 3), Square(0, 0)}), unit}, joined},
      {"small polygons along a long one",
       {Ring(Square(5, 1)), Ring(coast), Ring(Square(9, 1)), Ring(Square(60, 1))},
       {{1}, {0, 2}, {1}, {}},
       {{1}, {0, 2, 3}, {1}, {1}}},
      {"null records", {NullBytes(), unit, NullBytes(), unit}, {{}, {3}, {}, {1}}},
      {"a layer without width or height",
       {Ring({{1, 1}, {1, 1}}), Ring({{1, 1}, {1, 1}})},
       apart,
       joined},
      {"no records", {}, {}},
  };
  const TempFolder folder;
  for (const auto& [name, records, rook, queen] : cases) {
    const wxString path = LayerBytes(5, records).WriteTo(folder, "layer");
    EXPECT_EQ(PolygonContiguity(path, Contiguity::rook), Gal(rook)) << name;
    EXPECT_EQ(PolygonContiguity(path, Contiguity::queen), Gal(queen)) << name;
  }
}

TEST(PolygonContiguity, FindsEachPairOnceWithAnyNumberOfThreads) {
  // Squares of all sizes, many of which span so many bands that these have to be made wider.
  std::mt19937 random(1);
  std::vector<RingPoints> squares;
  std::vector<ShapeBytes> records;
  for (int i = 0; i < 600; ++i) {
    // Drawn in statements of their own, because the order in which function arguments are
    // evaluated is not fixed and the layer should be the same in each run.
    const double x = random() % 20;
    const double y = random() % 20;
    // The square and its record are added together, so that index i means the same polygon in
    // both.
    records.push_back(Ring(squares.emplace_back(Square(x, y, 1 + random() % 60))));
  }
  GalArray expected(squares.size());
  for (int i = 0; i < std::ssize(squares); ++i) {
    for (int j = 0; j < std::ssize(squares); ++j) {
      // The corners are whole numbers, so equal ones compare equal exactly. A square has no
      // vertices besides its corners, and two that merely overlap are not neighbours.
      const bool meet = std::ranges::find_first_of(squares[i], squares[j]) != squares[i].end();
      if (i != j && meet) expected[i].Push(j);
    }
  }

  const TempFolder folder;
  const wxString path = LayerBytes(5, records).WriteTo(folder, "layer");
  // The split among threads must change neither the neighbours nor their order.
  for (const int workers : {1, 7}) {
    EXPECT_EQ(PolygonContiguity(path, Contiguity::queen, workers), expected);
  }
}

TEST(PolygonContiguity, FailsForWhatIsNoWholePolygonLayer) {
  const TempFolder folder;
  LayerBytes cut = SquaresLayer(2, 2);
  // A single byte short is enough for the last record to be incomplete.
  cut.shp.resize(cut.shp.size() - 1);
  for (const wxString& path : {folder.Path("absent.shp"), cut.WriteTo(folder, "cut"),
                               LayerBytes(1, {PointBytes({1, 1})}).WriteTo(folder, "points")}) {
    EXPECT_FALSE(PolygonContiguity(path, Contiguity::queen)) << path.utf8_string();
  }
}

TEST(HigherOrderContiguity, GoesByTheFewestSteps) {
  // The triangle 0-1-2, the tail 2-3-4, and 5 on its own.
  const GalArray first = Gal({{2, 1}, {0, 2}, {3, 1, 0}, {4, 2}, {3}, {}});
  // From 0, observation 3 is two steps away by way of 2. Observation 1 can also be reached in two
  // steps, but it is a direct neighbour and is left out.
  EXPECT_EQ(HigherOrderContiguity(2, first, LowerOrders::excluded),
            Gal({{3}, {3}, {4}, {1, 0}, {2}, {}}));
  EXPECT_EQ(HigherOrderContiguity(3, first, LowerOrders::excluded),
            Gal({{4}, {4}, {}, {}, {1, 0}, {}}));
  // The neighbours of lower order come first, in the order they had, and those of the second order
  // follow: {2, 1} becomes {2, 1, 3}.
  EXPECT_EQ(HigherOrderContiguity(2, first, LowerOrders::included),
            Gal({{2, 1, 3}, {0, 2, 3}, {3, 1, 0, 4}, {4, 2, 1, 0}, {3, 2}, {}}));
  EXPECT_FALSE(HigherOrderContiguity(1, first, LowerOrders::included));
  // Among six observations a shortest path has at most five steps, so order 6 is refused, as is
  // order 1 above, which is the input itself.
  EXPECT_FALSE(HigherOrderContiguity(6, first, LowerOrders::included));
}

}  // namespace
