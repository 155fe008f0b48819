/*
 * Sorts the loose rings of a polygon record into polygons with holes, whatever their order and
 * direction, and checks the centres, orientation and printed form that follow. It also checks when
 * two records touch at a vertex or along an edge.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "io/PolygonContact.h"
#include "io/PolygonRings.h"
#include "support/FileBytes.h"

using namespace PolygonRings;
using testing::Pair;
using testing::UnorderedElementsAre;

namespace {

// Stores each ring's start before its points are added. The other order would store where the ring
// ends.
Shapefile::PolygonContents Record(const std::vector<RingPoints>& rings) {
  Shapefile::PolygonContents record;
  for (const RingPoints& ring : rings) {
    record.parts.push_back(record.num_points());
    record.points.insert(record.points.end(), ring.begin(), ring.end());
  }
  return record;
}

RingPoints Reversed(const RingPoints& ring) { return {ring.rbegin(), ring.rend()}; }

TEST(PolygonRings, NestWhateverTheirOrderAndOrientation) {
  // Land, a lake that touches its edge, an island in the lake, and more land that meets it at a
  // corner.
  const std::vector<RingPoints> rings = {Reversed(Square(0, 0, 10)),
                                         {{0, 4}, {4, 8}, {8, 4}, {4, 0.5}, {0, 4}},
                                         Square(3, 3, 2),
                                         Square(10, 10, 2)};
  std::array order = {0, 1, 2, 3};
  do {
    const auto polygons = RecordToPolygons(
        Record({rings[order[0]], rings[order[1]], rings[order[2]], rings[order[3]]}));
    // Identifies a polygon by the x of its first outer point: 0 for the land, 3 for the island and
    // 10 for the second piece of land. The island is a polygon of its own, not part of the land
    // around the lake.
    std::vector<std::pair<double, std::size_t>> corners_and_holes;
    for (const PolygonWithHoles& polygon : polygons) {
      corners_and_holes.emplace_back(polygon.outer()[0].x, polygon.inners().size());
    }
    EXPECT_THAT(corners_and_holes, UnorderedElementsAre(Pair(0, 1), Pair(3, 0), Pair(10, 0)));
    // The areas are 100 for the land, 30 for the lake (diagonals 8 and 7.5), and 4 for each small
    // square, which leaves 78. Each area is multiplied by the x of its centre, and the lake is
    // subtracted.
    EXPECT_NEAR(AreaWeightedCenter(polygons).x, (100 * 5 - 30 * 4 + 4 * 4 + 4 * 11) / 78.0, 1e-12);
  } while (std::ranges::next_permutation(order).found);
}

TEST(PolygonRings, HaveCentresEvenWithoutArea) {
  // The closing point counts too: (0 + 0 + 5 + 5 + 0) / 5 is 2, not 2.5.
  EXPECT_EQ(MeanVertexCenter(RecordToPolygons(Record({Square(0, 0, 5)}))), Point(2, 2));
  // With no area to weigh by, the centre falls back to the mean of the vertices, (1 + 4 + 1) / 3 =
  // 2. The empty ring adds nothing.
  EXPECT_EQ(AreaWeightedCenter(RecordToPolygons(Record({{}, {{1, 1}, {4, 1}, {1, 1}}}))),
            Point(2, 1));
  EXPECT_EQ(AreaWeightedCenter(RecordToPolygons(Record({}))), Point());
}

TEST(PolygonRings, AreOrientedAndPrinted) {
  RingNode root = BuildRingTree(SplitIntoRings(Record({Square(1, 1), Square(0, 0, 3)})));
  // True means that a ring was turned. The second call finds outer rings clockwise and holes
  // counter-clockwise, and changes nothing.
  EXPECT_TRUE(OrientRingTree(root));
  EXPECT_FALSE(OrientRingTree(root));

  std::ostringstream out;
  PrintRingTree(root, out);
  PrintPolygons(RingTreeToPolygons(root), out);
  const std::string outer = "((0, 0), (0, 3), (3, 3), (3, 0), (0, 0))";
  const std::string hole = "((1, 1), (2, 1), (2, 2), (1, 2), (1, 1))";
  EXPECT_EQ(out.str(), "()\n  " + outer + ", area = 9, clockwise = true\n    " + hole +
                           ", area = 1, clockwise = false\npolygon_2d 0: \n  (" + outer + ", " +
                           hole + ")\n");
}

TEST(PolygonContact, TellsEdgesFromCorners) {
  // The corner (1, 1) appears twice in a row. That step has no length and must not count as an
  // edge, even where the other ring repeats the corner too.
  const RingPoints repeats_corner = {{0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 0}, {0, 0}};
  const auto record = Record({repeats_corner, Square(5, 5)});
  const struct {
    RingPoints ring;
    bool vertex;
    bool edge;
  } cases[] = {
      {Square(1, 0), true, true},
      {Reversed(Square(5, 6)), true, true},
      {{{-0.0, 1}, {-0.0, 0}, {-1, 0}, {-0.0, 1}}, true, true},
      {{{1, 1}, {1, 1}, {1, 2}, {2, 2}, {1, 1}}, true, false},
      {{{0, 0}, {5, 5}, {9, 0}, {0, 0}}, true, false},  // The step from one part to the next.
      {Square(1, 0.5), false, false},
  };
  for (const auto& [ring, vertex, edge] : cases) {
    SCOPED_TRACE(testing::PrintToString(ring));
    EXPECT_EQ(PolygonContact::ShareVertex(record, Record({ring})), vertex);
    EXPECT_EQ(PolygonContact::ShareEdge(record, Record({ring})), edge);
  }
}

}  // namespace
