#pragma once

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

/// An edge joins two consecutive points of a part, in either direction. A repeated point is none.
bool ShareEdge(const Shapefile::PolygonContents& a, const Shapefile::PolygonContents& b);

}  // namespace PolygonContact
