#pragma once

#include <iostream>
#include <span>
#include <vector>

#include <boost/geometry/core/cs.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/geometries/register/point.hpp>
#include <boost/geometry/geometries/ring.hpp>

#include "io/ShapefileModel.h"

BOOST_GEOMETRY_REGISTER_POINT_2D(Point, double, boost::geometry::cs::cartesian, x, y)

/// A record does not say which of its parts are holes in which. These functions work that out from
/// how the rings lie, whatever their order and orientation.
namespace PolygonRings {

using Ring = boost::geometry::model::ring<Point>;
using PolygonWithHoles = boost::geometry::model::polygon<Point>;

/// A ring and those directly inside it. The root of a tree has no ring.
struct RingNode {
  Ring ring;        ///< Closed.
  double area = 0;  ///< Never negative.
  bool clockwise = true;
  std::vector<RingNode> children;
};

std::vector<Ring> SplitIntoRings(const Shapefile::PolygonContents& record);

/// Of two rings that overlap, the smaller is taken to lie inside the other. Rings that only touch
/// from outside stay side by side.
RingNode BuildRingTree(std::span<const Ring> rings);

/// Makes outer rings clockwise and holes counter-clockwise. True when a ring was reversed.
bool OrientRingTree(RingNode& root);

/// An island inside a hole becomes a polygon of its own.
std::vector<PolygonWithHoles> RingTreeToPolygons(const RingNode& root);

std::vector<PolygonWithHoles> RecordToPolygons(const Shapefile::PolygonContents& record);

/// `MeanVertexCenter` when the polygons have no area.
Point AreaWeightedCenter(std::span<const PolygonWithHoles> polygons);
/// Holes and closing vertices count. The origin when there are no vertices.
Point MeanVertexCenter(std::span<const PolygonWithHoles> polygons);

void PrintPolygons(std::span<const PolygonWithHoles> polygons, std::ostream& out);
void PrintRingTree(const RingNode& root, std::ostream& out = std::cout);

}  // namespace PolygonRings
