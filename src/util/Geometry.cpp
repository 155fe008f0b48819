/*
 * Measures distances and rings, and clips segments to a rectangle. The functions share no state:
 * `ComputePerimeter` adds up `Distance` over the edges, and `ClipLine` is steered by the bits of
 * `ComputeOutCode`.
 */
#include "util/Geometry.h"

#include <algorithm>
#include <cmath>

namespace GenUtils {

double Distance(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

double ComputeArcDistMiles(double x1, double y1, double x2, double y2) {
  // The angles are measured from the pole. From (0, 0) to (90, 0) both are 90 degrees, the cosine
  // comes to 0, and the distance is a quarter circle, about 6219 miles.
  const double colatitude1 = (90 - y1) * kRadiansPerDegree;
  const double colatitude2 = (90 - y2) * kRadiansPerDegree;
  const double longitudes = (x2 - x1) * kRadiansPerDegree;
  const double cosine = std::cos(colatitude2) * std::cos(colatitude1) +
                        std::sin(colatitude2) * std::sin(colatitude1) * std::cos(longitudes);
  // Rounding can push the cosine of two identical points past 1.
  return std::acos(std::clamp(cosine, -1.0, 1.0)) * kEarthRadiusMiles;
}

double ComputePolygonArea(std::span<const Point> ring) {
  const std::size_t n = ring.size();
  double twice_area = 0;
  // Starting at 1 keeps `i - 1` from falling below 0; `i == n` stands for vertex 0. The unit
  // square (0,0), (1,0), (1,1), (0,1) adds 1 + 1 + 0 + 0, so its area is 1. A clockwise ring gives
  // a negative sum, hence the `abs`. An empty ring gives 0.
  for (std::size_t i = 1; i <= n; ++i) {
    twice_area += ring[i % n].x * (ring[(i + 1) % n].y - ring[i - 1].y);
  }
  return std::abs(twice_area / 2);
}

double ComputePerimeter(std::span<const Point> ring) {
  double length = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    // The last vertex wraps round to the first; where the ring already repeats it, that edge adds
    // 0.
    const Point& next = ring[(i + 1) % ring.size()];
    length += Distance(ring[i].x, ring[i].y, next.x, next.y);
  }
  return length;
}

int ComputeOutCode(double x, double y, double xmin, double ymin, double xmax, double ymax) {
  const int across = x < xmin ? kLeftOf : x > xmax ? kRightOf : kInside;
  const int along = y < ymin ? kBelow : y > ymax ? kAbove : kInside;
  return across | along;
}

bool ClipLine(double& x0, double& y0, double& x1, double& y1, double xmin, double ymin, double xmax,
              double ymax) {
  // Two cuts at each end are enough in exact arithmetic. With rounding, a segment that only grazes
  // a corner can be sent back and forth between its two borders for ever.
  constexpr int kMostCuts = 8;
  for (int cuts = 0; cuts <= kMostCuts; ++cuts) {
    const int code0 = ComputeOutCode(x0, y0, xmin, ymin, xmax, ymax);
    const int code1 = ComputeOutCode(x1, y1, xmin, ymin, xmax, ymax);
    if (code0 == kInside && code1 == kInside) return true;
    // A shared bit means that both ends lie beyond the same border, so nothing between them can be
    // inside.
    if (code0 & code1) return false;

    const int code = code0 != kInside ? code0 : code1;
    Point cut;
    // The other end is not beyond this border, or the test above would have returned, so the two
    // ends differ in this coordinate and the division is never by zero. The cut takes the border's
    // exact value, which clears that bit on the next pass.
    if (code & (kAbove | kBelow)) {
      cut.y = code & kAbove ? ymax : ymin;
      cut.x = x0 + (x1 - x0) * (cut.y - y0) / (y1 - y0);
    } else {
      cut.x = code & kRightOf ? xmax : xmin;
      cut.y = y0 + (y1 - y0) * (cut.x - x0) / (x1 - x0);
    }
    (code0 != kInside ? x0 : x1) = cut.x;
    (code0 != kInside ? y0 : y1) = cut.y;
  }
  return false;
}

}  // namespace GenUtils
