#pragma once

#include <array>
#include <cstddef>

#include <boost/unordered_set.hpp>

#include "io/ShapefileModel.h"

/// Whether two records meet. Coordinates are compared exactly.
namespace PolygonContact {

struct PointHash {
  std::size_t operator()(const Point& point) const;
};

using VertexSet = boost::unordered_set<Point, PointHash>;

void InsertVertices(const Shapefile::PolygonContents& record, VertexSet& vertices);

bool ShareVertex(const VertexSet& a, const VertexSet& b);
bool ShareVertex(const VertexSet& vertices, const Shapefile::PolygonContents& record);
bool ShareVertex(const Shapefile::PolygonContents& a, const Shapefile::PolygonContents& b);

/// Joins two consecutive points of a part: x1, y1, x2, y2, with the smaller end first. A repeated
/// point is none.
using Edge = std::array<double, 4>;
using EdgeSet = boost::unordered_set<Edge>;

EdgeSet EdgeSetOf(const Shapefile::PolygonContents& record);

bool ShareEdge(const EdgeSet& edges, const Shapefile::PolygonContents& record);
bool ShareEdge(const Shapefile::PolygonContents& a, const Shapefile::PolygonContents& b);

}  // namespace PolygonContact
