/*
 * Turns the parts of a polygon record into polygons with holes. Rings are closed and put one by
 * one into a tree according to how they overlap. The level in the tree then gives the role:
 * children of the root are outer rings, their children are holes, and further down the two
 * alternate. `RecordToPolygons` runs the whole path of splitting, building, orienting and
 * collecting, and the centers are computed from the polygons it yields.
 */
#include "io/PolygonRings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <boost/geometry.hpp>

#include "io/ShapefileDump.h"

namespace bg = boost::geometry;

namespace PolygonRings {
namespace {

RingNode MakeNode(Ring ring) {
  if (!ring.empty() && ring.front() != ring.back()) ring.push_back(Point(ring.front()));
  // The library's area is positive for a clockwise ring and negative for the other direction, so
  // the sign gives the direction. The square (0, 0), (0, 1), (1, 1), (1, 0) has area 1 and is
  // clockwise. A ring without area counts as clockwise.
  const double area = bg::area(ring);
  return {std::move(ring), std::abs(area), area >= 0, {}};
}

// A node may hold its ring in either direction, but the library expects this ring type to be
// clockwise.
Ring ClockwiseRing(const RingNode& node) {
  return node.clockwise ? node.ring : Ring(node.ring.rbegin(), node.ring.rend());
}

bool Overlap(const RingNode& a, const RingNode& b) {
  // A ring without area has no inside, and the library's tests are not defined for it.
  if (a.area == 0 || b.area == 0) return false;
  // `intersects` is also true for rings that share just a border or a corner, so those are taken
  // out again. A hole that meets its outer ring at a corner still overlaps it, since their insides
  // do.
  return bg::intersects(a.ring, b.ring) && !bg::touches(ClockwiseRing(a), ClockwiseRing(b));
}

void Insert(RingNode node, RingNode& parent) {
  std::vector<RingNode>& siblings = parent.children;
  std::vector<std::size_t> overlapping;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (Overlap(siblings[i], node)) overlapping.push_back(i);
  }
  // A ring goes down into the one sibling that is at least as large, and the search repeats there.
  // Otherwise it stays on this level and takes all the siblings it overlaps as children. For
  // nested rings of area 25, 100 and 4 in that order, 100 adopts 25, and 4 then sinks through 100
  // into 25. Of two equal rings, the later goes inside the earlier.
  if (overlapping.size() == 1 && siblings[overlapping.front()].area >= node.area) {
    return Insert(std::move(node), siblings[overlapping.front()]);
  }

  for (const std::size_t i : overlapping) node.children.push_back(std::move(siblings[i]));
  // Erased from the back, so that the indexes still to come stay right.
  for (auto i = overlapping.rbegin(); i != overlapping.rend(); ++i) {
    siblings.erase(siblings.begin() + *i);
  }
  siblings.push_back(std::move(node));
}

bool OrientChildren(RingNode& parent, bool clockwise) {
  bool reversed = false;
  for (RingNode& node : parent.children) {
    if (std::exchange(node.clockwise, clockwise) != clockwise) {
      std::ranges::reverse(node.ring);
      reversed = true;
    }
    // With `reversed || OrientChildren(...)` the call would be skipped after the first reversal,
    // and deeper rings would keep their direction.
    reversed |= OrientChildren(node, !clockwise);
  }
  return reversed;
}

void AppendPolygons(const RingNode& root, std::vector<PolygonWithHoles>& polygons) {
  for (const RingNode& outer : root.children) {
    // This reference must not be used after the recursion below, which can grow the vector and
    // move its items.
    PolygonWithHoles& polygon = polygons.emplace_back();
    polygon.outer() = outer.ring;
    for (const RingNode& hole : outer.children) polygon.inners().push_back(hole.ring);
    bg::correct(polygon);
    // What lies in a hole is an outer ring again, so the recursion goes down two levels at a time.
    // An island in a lake in a field gives two polygons: the field with the lake as its hole, and
    // the island.
    for (const RingNode& hole : outer.children) AppendPolygons(hole, polygons);
  }
}

void PrintChildren(const RingNode& parent, int level, std::ostream& out) {
  for (const RingNode& node : parent.children) {
    out << Shapefile::Indent(level) << bg::dsv(node.ring) << ", area = " << node.area
        << ", clockwise = " << (node.clockwise ? "true" : "false") << '\n';
    PrintChildren(node, level + 1, out);
  }
}

}  // namespace

std::vector<Ring> SplitIntoRings(const Shapefile::PolygonContents& record) {
  std::vector<Ring> rings;
  for (int i = 0; i < record.num_parts(); ++i) {
    const std::span<const Point> part = record.Part(i);
    rings.emplace_back(part.begin(), part.end());
  }
  return rings;
}

RingNode BuildRingTree(std::span<const Ring> rings) {
  RingNode root;
  for (const Ring& ring : rings) Insert(MakeNode(ring), root);
  return root;
}

bool OrientRingTree(RingNode& root) { return OrientChildren(root, /*clockwise=*/true); }

std::vector<PolygonWithHoles> RingTreeToPolygons(const RingNode& root) {
  std::vector<PolygonWithHoles> polygons;
  AppendPolygons(root, polygons);
  return polygons;
}

std::vector<PolygonWithHoles> RecordToPolygons(const Shapefile::PolygonContents& record) {
  RingNode root = BuildRingTree(SplitIntoRings(record));
  OrientRingTree(root);
  return RingTreeToPolygons(root);
}

Point AreaWeightedCenter(std::span<const PolygonWithHoles> polygons) {
  double total_area = 0;
  Point sum;
  for (const PolygonWithHoles& polygon : polygons) {
    const double area = bg::area(polygon);
    // Without area a polygon has no weight, and its centroid is not asked for.
    if (area == 0) continue;
    const auto centroid = bg::return_centroid<Point>(polygon);
    sum += {area * centroid.x, area * centroid.y};
    total_area += area;
  }
  // The sums are weighted by area: a polygon of area 3 centered at x = 0 and one of area 1 at x =
  // 4 give 4 / 4 = 1. The fallback avoids dividing by zero.
  return total_area == 0 ? MeanVertexCenter(polygons)
                         : Point(sum.x / total_area, sum.y / total_area);
}

Point MeanVertexCenter(std::span<const PolygonWithHoles> polygons) {
  double count = 0;
  Point sum;
  for (const PolygonWithHoles& polygon : polygons) {
    bg::for_each_point(polygon, [&](const Point& point) {
      sum += point;
      ++count;
    });
  }
  return count == 0 ? Point() : Point(sum.x / count, sum.y / count);
}

void PrintPolygons(std::span<const PolygonWithHoles> polygons, std::ostream& out) {
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    out << "polygon_2d " << i << ": \n" << Shapefile::Indent(1) << bg::dsv(polygons[i]) << '\n';
  }
}

void PrintRingTree(const RingNode& root, std::ostream& out) {
  out << "()\n";
  PrintChildren(root, 1, out);
}

}  // namespace PolygonRings
