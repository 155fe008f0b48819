/*
 * Reduces the tests here to the sign and size of one cross product. Distance from a line divides
 * it by a length, and the crossing test compares its signs for the ends of each segment.
 */
#include "util/ScreenGeometry.h"

#include <algorithm>
#include <cstdint>

namespace GenUtils {
namespace {

/// Twice the signed area of the triangle.
std::int64_t Cross(const wxPoint& origin, const wxPoint& a, const wxPoint& b) {
  // Widening the origin alone is enough: every difference below then becomes 64-bit before it is
  // taken.
  const std::int64_t x = origin.x;
  const std::int64_t y = origin.y;
  return (a.x - x) * (b.y - y) - (a.y - y) * (b.x - x);
}

}  // namespace

double PointToLineDist(const wxPoint& point, const wxPoint& a, const wxPoint& b) {
  if (a == b) return DistancePts(point, a);
  // Twice the area over the base is the height: for a (0,0), b (4,0) and point (1,3), 12 / 4 = 3.
  return std::abs(static_cast<double>(Cross(a, b, point))) / DistancePts(a, b);
}

void StandardizeRect(wxPoint a, wxPoint b, wxPoint& lower_left, wxPoint& upper_right) {
  lower_left = {std::min(a.x, b.x), std::max(a.y, b.y)};
  upper_right = {std::max(a.x, b.x), std::min(a.y, b.y)};
}

bool CounterClockwise(const wxPoint& p0, const wxPoint& p1, const wxPoint& p2) {
  return Cross(p0, p1, p2) > 0;
}

bool LineSegsIntersect(const wxPoint& a1, const wxPoint& a2, const wxPoint& b1, const wxPoint& b2) {
  // Each segment must have its ends on different sides of the other's line. An end exactly on the
  // line gives zero and so counts with the negative side.
  return CounterClockwise(b1, b2, a1) != CounterClockwise(b1, b2, a2) &&
         CounterClockwise(a1, a2, b1) != CounterClockwise(a1, a2, b2);
}

}  // namespace GenUtils
