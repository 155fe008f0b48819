#pragma once

#include <cmath>

#include <wx/gdicmn.h>

// Geometry in pixels, y growing downwards. Products are taken in 64 bits, since a zoomed view puts
// points far outside its window; they are exact for coordinates of magnitude below 2^30.
namespace GenUtils {

inline double DistanceSquaredRealPts(const wxRealPoint& a, const wxRealPoint& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}
inline double DistanceSquaredRealPtToPt(const wxRealPoint& a, const wxPoint& b) {
  return DistanceSquaredRealPts(a, wxRealPoint(b));
}
inline double DistanceSquaredPts(const wxPoint& a, const wxPoint& b) {
  return DistanceSquaredRealPtToPt(wxRealPoint(a), b);
}

inline double DistanceRealPts(const wxRealPoint& a, const wxRealPoint& b) {
  return std::sqrt(DistanceSquaredRealPts(a, b));
}
inline double DistanceRealPtToPt(const wxRealPoint& a, const wxPoint& b) {
  return std::sqrt(DistanceSquaredRealPtToPt(a, b));
}
inline double DistancePts(const wxPoint& a, const wxPoint& b) {
  return std::sqrt(DistanceSquaredPts(a, b));
}

/// The distance of `point` from the endless line through `a` and `b`; from `a` when they coincide.
double PointToLineDist(const wxPoint& point, const wxPoint& a, const wxPoint& b);

/// Orders two opposite corners: `lower_left` gets the smaller x and the larger y.
void StandardizeRect(wxPoint a, wxPoint b, wxPoint& lower_left, wxPoint& upper_right);

/// Whether two standardised rectangles overlap or touch.
inline bool RectsIntersect(const wxPoint& lower_left1, const wxPoint& upper_right1,
                           const wxPoint& lower_left2, const wxPoint& upper_right2) {
  return lower_left1.x <= upper_right2.x && upper_right1.x >= lower_left2.x &&
         lower_left1.y >= upper_right2.y && upper_right1.y <= lower_left2.y;
}

/// False for points on one line.
bool CounterClockwise(const wxPoint& p0, const wxPoint& p1, const wxPoint& p2);

/// Whether the segments cross. Segments on one line never do, and those that only touch may not.
bool LineSegsIntersect(const wxPoint& a1, const wxPoint& a2, const wxPoint& b1, const wxPoint& b2);

}  // namespace GenUtils
