/*
 * Tests whether polygon records have a vertex or an edge in common: one side goes into a hash set,
 * and the items of the other are looked up until one is found. To compare one record with many,
 * build its set once and use the overloads that take a set. An edge matches only when both its
 * ends do, so borders that overlap along part of an edge do not count.
 */
#include "io/PolygonContact.h"

#include <algorithm>
#include <array>
#include <vector>

#include <boost/container_hash/hash.hpp>

using Shapefile::PolygonContents;

namespace PolygonContact {
namespace {

using Coordinates = std::array<double, 2>;

std::vector<Edge> EdgesOf(const PolygonContents& record) {
  std::vector<Edge> edges;
  for (int part = 0; part < record.num_parts(); ++part) {
    const std::span<const Point> ring = record.Part(part);
    for (std::size_t i = 1; i < ring.size(); ++i) {
      const Point& a = ring[i - 1];
      const Point& b = ring[i];
      // Rings on two sides of a border usually run along it in opposite directions. Keeping the
      // smaller order of the ends makes their edges equal: (1, 0) to (0, 0) and (0, 0) to (1, 0)
      // both become {0, 0, 1, 0}.
      if (a != b) edges.push_back(std::min(Edge{a.x, a.y, b.x, b.y}, Edge{b.x, b.y, a.x, a.y}));
    }
  }
  return edges;
}

template <class Set, class Items>
bool HoldsAny(const Set& set, const Items& items) {
  return std::any_of(items.begin(), items.end(), [&](const auto& item) { return set.count(item); });
}

}  // namespace

std::size_t PointHash::operator()(const Point& point) const {
  return boost::hash_value(Coordinates{point.x, point.y});
}

void InsertVertices(const PolygonContents& record, VertexSet& vertices) {
  vertices.insert(record.points.begin(), record.points.end());
}

bool ShareVertex(const VertexSet& a, const VertexSet& b) {
  // Walks the smaller set and looks up in the larger, which needs the fewest lookups.
  return a.size() < b.size() ? HoldsAny(b, a) : HoldsAny(a, b);
}

bool ShareVertex(const VertexSet& vertices, const PolygonContents& record) {
  return HoldsAny(vertices, record.points);
}

bool ShareVertex(const PolygonContents& a, const PolygonContents& b) {
  VertexSet vertices(a.points.size());
  InsertVertices(a, vertices);
  return ShareVertex(vertices, b);
}

EdgeSet EdgeSetOf(const PolygonContents& record) {
  const std::vector<Edge> edges = EdgesOf(record);
  return {edges.begin(), edges.end()};
}

bool ShareEdge(const EdgeSet& edges, const PolygonContents& record) {
  return HoldsAny(edges, EdgesOf(record));
}

bool ShareEdge(const PolygonContents& a, const PolygonContents& b) {
  return ShareEdge(EdgeSetOf(a), b);
}

}  // namespace PolygonContact
