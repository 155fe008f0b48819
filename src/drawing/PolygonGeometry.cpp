#include "drawing/PolygonGeometry.h"

#include <cstdint>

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
  for (int i = 0; i < polygon.num_parts(); ++i) {
    if (!polygon.Part(i).empty()) return CalcCentroidOfPoints(polygon.Part(i));
  }
  return {};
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
