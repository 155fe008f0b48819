#include "drawing/PolygonGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <ranges>
#include <utility>
#include <vector>

#include <boost/function_output_iterator.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>

#include "util/Box.h"

namespace {

/// The shoelace sums of a ring, about its first point: products of projected coordinates, which run
/// into the millions, would drown the area of a small polygon in rounding.
struct Moments {
  double twice_area = 0;
  Point weighted_sum;

  explicit Moments(std::span<const Point> ring) {
    for (std::size_t i = 2; i < ring.size(); ++i) {
      const Point a(ring[i - 1].x - ring[0].x, ring[i - 1].y - ring[0].y);
      const Point b(ring[i].x - ring[0].x, ring[i].y - ring[0].y);
      const double cross = a.x * b.y - b.x * a.y;
      twice_area += cross;
      weighted_sum += {(a.x + b.x) * cross, (a.y + b.y) * cross};
    }
  }
};

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using IndexPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using IndexBox = bg::model::box<IndexPoint>;
using IndexEntry = std::pair<IndexBox, std::size_t>;

IndexBox ToIndexBox(const Box& box) { return {{box.Bmin.x, box.Bmin.y}, {box.Bmax.x, box.Bmax.y}}; }

class EdgeIndex;

/// A part of a record, with the shoelace sums of all its edges about a point that the record's
/// other parts share, so that their sums can be added.
struct RecordRing {
  std::span<const Point> points;
  Box box;
  double twice_area = 0;
  Point weighted_sum;
  /// How near a point may come to an edge and be on it: coordinates written in decimals, or worked
  /// out by another program, put a vertex where a shore is only to within their last digits.
  double tolerance = 0;
  /// Made when the ring is first asked about a point, if it has many vertices.
  mutable std::shared_ptr<const EdgeIndex> edges;

  RecordRing(std::span<const Point> ring, const Point& origin)
      : points(ring), box(Box::Around(ring)) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const Point& next = ring[i + 1 < ring.size() ? i + 1 : 0];
      const Point a(ring[i].x - origin.x, ring[i].y - origin.y);
      const Point b(next.x - origin.x, next.y - origin.y);
      const double cross = a.x * b.y - b.x * a.y;
      twice_area += cross;
      weighted_sum += {(a.x + b.x) * cross, (a.y + b.y) * cross};
    }
    tolerance = 1e-12 * std::max({std::abs(box.Bmin.x), std::abs(box.Bmin.y), std::abs(box.Bmax.x),
                                  std::abs(box.Bmax.y)});
  }

  double Area() const { return std::abs(twice_area) / 2; }
};

enum class Side { outside, boundary, inside };

/// Whether `point` lies on the edge from `a` to `b`, to within `tolerance`; if not, flips `inside`
/// when the edge crosses the level of the point to its right, by the even-odd rule.
bool OnEdge(const Point& point, const Point& a, const Point& b, double tolerance, bool& inside) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double cross = dx * (point.y - a.y) - (point.x - a.x) * dy;
  if (std::min(a.x, b.x) - tolerance <= point.x && point.x <= std::max(a.x, b.x) + tolerance &&
      std::min(a.y, b.y) - tolerance <= point.y && point.y <= std::max(a.y, b.y) + tolerance &&
      std::abs(cross) <= tolerance * std::hypot(dx, dy)) {
    return true;
  }
  if ((a.y > point.y) != (b.y > point.y) && (cross > 0) == (dy > 0)) inside = !inside;
  return false;
}

/// The boxes of the edges of a ring of many vertices, so that a point is tested only against the
/// edges that meet its level to its right: a mainland may have a hundred thousand vertices and as
/// many islands off its coast, each tested against it.
class EdgeIndex {
 public:
  explicit EdgeIndex(std::span<const Point> ring) : ring_(ring), tree_(Entries(ring)) {}

  Side SideOf(const Point& point, double tolerance, double right) const {
    bool inside = false;
    bool boundary = false;
    const auto test = [&](const IndexEntry& entry) {
      const std::size_t i = entry.second;
      const std::size_t j = i == 0 ? ring_.size() - 1 : i - 1;
      boundary = OnEdge(point, ring_[j], ring_[i], tolerance, inside) || boundary;
    };
    const IndexBox ray({point.x - tolerance, point.y - tolerance},
                       {std::max(right, point.x) + tolerance, point.y + tolerance});
    tree_.query(bgi::intersects(ray), boost::make_function_output_iterator(test));
    if (boundary) return Side::boundary;
    return inside ? Side::inside : Side::outside;
  }

 private:
  /// Edge i runs from vertex i - 1 to vertex i; edge 0 closes the ring.
  static std::vector<IndexEntry> Entries(std::span<const Point> ring) {
    std::vector<IndexEntry> entries;
    entries.reserve(ring.size());
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
      entries.emplace_back(
          IndexBox({std::min(ring[j].x, ring[i].x), std::min(ring[j].y, ring[i].y)},
                   {std::max(ring[j].x, ring[i].x), std::max(ring[j].y, ring[i].y)}),
          i);
    }
    return entries;
  }

  std::span<const Point> ring_;
  bgi::rtree<IndexEntry, bgi::rstar<16>> tree_;
};

/// A ring of fewer vertices is tested edge by edge.
constexpr std::size_t kIndexedRing = 64;

/// By the even-odd rule, in the layer's own coordinates; within the ring's tolerance of an edge is
/// on it.
Side SideOf(const Point& point, const RecordRing& ring) {
  const std::span<const Point> points = ring.points;
  if (points.size() > kIndexedRing) {
    if (!ring.edges) ring.edges = std::make_shared<const EdgeIndex>(points);
    return ring.edges->SideOf(point, ring.tolerance, ring.box.Bmax.x);
  }
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    if (OnEdge(point, points[j], points[i], ring.tolerance, inside)) return Side::boundary;
  }
  return inside ? Side::inside : Side::outside;
}

enum class Nesting { outside, inside, same };

/// Rings of a record do not cross, though they may touch, so the first vertex of `inner` that is
/// not on the boundary of `outer` tells; where every vertex is on it, as for land that closes a
/// bay, the middle of an edge tells. A ring that runs wholly along the other is the same.
Nesting NestingOf(const RecordRing& inner, const RecordRing& outer) {
  const Box& in = inner.box;
  const Box& out = outer.box;
  const double margin = outer.tolerance;
  if (in.Bmin.x < out.Bmin.x - margin || in.Bmin.y < out.Bmin.y - margin ||
      in.Bmax.x > out.Bmax.x + margin || in.Bmax.y > out.Bmax.y + margin) {
    return Nesting::outside;
  }
  const auto tells = [&](const Point& point) { return SideOf(point, outer); };
  for (const Point& vertex : inner.points) {
    if (const Side side = tells(vertex); side != Side::boundary) {
      return side == Side::inside ? Nesting::inside : Nesting::outside;
    }
  }
  const std::span<const Point> ring = inner.points;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const Point middle((ring[j].x + ring[i].x) / 2, (ring[j].y + ring[i].y) / 2);
    if (const Side side = tells(middle); side != Side::boundary) {
      return side == Side::inside ? Nesting::inside : Nesting::outside;
    }
  }
  return Nesting::same;
}

/// A part that a writer stored twice, running the same way, counts once: the repeats are taken
/// out. The same ring the other way round is a hole as large as its ring, and stays.
void DropRepeats(std::vector<RecordRing>& rings) {
  std::map<std::array<double, 4>, std::vector<std::size_t>> by_box;
  std::vector<bool> repeat(rings.size());
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const Box& box = rings[i].box;
    auto& alike = by_box[{box.Bmin.x, box.Bmin.y, box.Bmax.x, box.Bmax.y}];
    repeat[i] = std::ranges::any_of(alike, [&](std::size_t earlier) {
      return (rings[earlier].twice_area > 0) == (rings[i].twice_area > 0) &&
             NestingOf(rings[i], rings[earlier]) == Nesting::same;
    });
    if (!repeat[i]) alike.push_back(i);
  }
  std::vector<RecordRing> kept;
  for (std::size_t i = 0; i < rings.size(); ++i) {
    if (!repeat[i]) kept.push_back(rings[i]);
  }
  rings = std::move(kept);
}

/// The boxes of a record's rings, so that a ring is tested only against those whose boxes meet
/// its own: a coastline may have tens of thousands of islands.
class RingIndex {
 public:
  explicit RingIndex(std::span<const RecordRing> rings) : rings_(rings), tree_(Entries(rings)) {}

  /// A ring inside an odd number of the record's other rings is a hole. Orientation does not
  /// enter, but for the repeats taken out before: in a file that follows the format, those are
  /// exactly its counter-clockwise rings, and writers that turn rings the wrong way are read as
  /// they meant. A ring can only lie inside a larger one; of two that are alike, and so run
  /// opposite ways, the later lies inside the earlier and so cancels it.
  bool IsHole(std::size_t ring) const {
    const double area = rings_[ring].Area();
    bool hole = false;
    const auto count_if_inside = [&](const IndexEntry& entry) {
      const std::size_t other = entry.second;
      const double other_area = rings_[other].Area();
      if (other == ring || other_area < area || (other_area == area && other > ring)) return;
      if (NestingOf(rings_[ring], rings_[other]) != Nesting::outside) hole = !hole;
    };
    tree_.query(bgi::intersects(ToIndexBox(rings_[ring].box)),
                boost::make_function_output_iterator(count_if_inside));
    return hole;
  }

 private:
  static std::vector<IndexEntry> Entries(std::span<const RecordRing> rings) {
    std::vector<IndexEntry> entries;
    entries.reserve(rings.size());
    for (std::size_t i = 0; i < rings.size(); ++i) {
      entries.emplace_back(ToIndexBox(rings[i].box), i);
    }
    return entries;
  }

  std::span<const RecordRing> rings_;
  bgi::rtree<IndexEntry, bgi::rstar<16>> tree_;
};

Point CentroidOfRings(std::span<const std::span<const Point>> parts) {
  const Point origin = parts.front().front();
  std::vector<RecordRing> rings;
  rings.reserve(parts.size());
  for (const std::span<const Point> part : parts) {
    RecordRing& ring = rings.emplace_back(part, origin);
    if (ring.twice_area == 0) rings.pop_back();
  }
  DropRepeats(rings);

  const RingIndex index(rings);
  double twice_area = 0;
  Point sum;
  for (std::size_t i = 0; i < rings.size(); ++i) {
    // Outer rings add their area and holes take theirs away, whichever way they run: the sums of
    // a clockwise ring are negative.
    const double sign = (rings[i].twice_area > 0) != index.IsHole(i) ? 1 : -1;
    twice_area += sign * rings[i].twice_area;
    sum += {sign * rings[i].weighted_sum.x, sign * rings[i].weighted_sum.y};
  }
  if (twice_area <= 0) return origin;
  return {origin.x + sum.x / (3 * twice_area), origin.y + sum.y / (3 * twice_area)};
}

}  // namespace

Point CalcMeanCenterOfPoints(std::span<const Point> points) {
  if (points.empty()) return {};
  Point sum;
  for (const Point& point : points) sum += point;
  return {sum.x / points.size(), sum.y / points.size()};
}

double CalcSignedAreaOfPoints(std::span<const Point> ring) { return Moments(ring).twice_area / 2; }

Point CalcCentroidOfPoints(std::span<const Point> ring) {
  if (ring.empty()) return {};
  const auto [twice_area, sum] = Moments(ring);
  if (twice_area == 0) return ring[0];
  return {ring[0].x + sum.x / (3 * twice_area), ring[0].y + sum.y / (3 * twice_area)};
}

Point CalcPolygonMeanCenter(const Shapefile::PolygonContents& polygon) {
  return CalcMeanCenterOfPoints(polygon.points);
}

Point CalcPolygonCentroid(const Shapefile::PolygonContents& polygon) {
  const auto has_points = [&](int i) { return !polygon.Part(i).empty(); };
  const int num_parts = polygon.num_parts();
  const auto parts = std::views::iota(0, num_parts);
  const auto first = std::ranges::find_if(parts, has_points);
  if (first == parts.end()) return {};
  if (std::ranges::none_of(std::next(first), parts.end(), has_points)) {
    return CalcCentroidOfPoints(polygon.Part(*first));
  }

  std::vector<std::span<const Point>> rings;
  for (const int i : std::ranges::subrange(first, parts.end())) {
    if (has_points(i)) rings.push_back(polygon.Part(i));
  }
  return CentroidOfRings(rings);
}

bool PointInPolygon(const wxPoint& point, std::span<const wxPoint> ring) {
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    if ((ring[i].y > point.y) == (ring[j].y > point.y)) continue;
    const std::int64_t x = ring[i].x;
    const std::int64_t y = ring[i].y;
    if (point.x < (ring[j].x - x) * (point.y - y) / (ring[j].y - y) + x) inside = !inside;
  }
  return inside;
}
