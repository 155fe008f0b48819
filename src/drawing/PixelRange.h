#pragma once

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include <wx/gdicmn.h>

// A zoomed view puts shapes any distance from its window, but pixels are integers and the toolkit
// draws nonsense from about 2^23 on. So every pixel that we keep lies in a square about the origin.

/// Half the side of that square: several times the largest canvas, so its border is never seen.
inline constexpr int kFarPixel = 1 << 16;

/// Where a shape without a position is kept: out of sight, and out of reach of any gesture.
inline const wxPoint kNowhere(-kFarPixel, -kFarPixel);

/// Truncates toward zero. What lies beyond the range goes to its border, and so does a NaN.
inline int ToPixel(double coordinate) {
  return coordinate > -kFarPixel ? static_cast<int>(std::min<double>(coordinate, kFarPixel))
                                 : -kFarPixel;
}

/// For a point on its own. It would turn an edge that ends there: see `CutToPixelRange`.
inline wxPoint ToPixel(const wxRealPoint& point) { return {ToPixel(point.x), ToPixel(point.y)}; }

/// Whole pixels, however far away.
inline wxRealPoint Truncated(const wxRealPoint& point) {
  return {std::trunc(point.x), std::trunc(point.y)};
}

enum class PathKind { open, ring };

/// The pixels of a path whose stretches beyond the range are replaced by stretches along its border
/// (Sutherland-Hodgman). Edges keep their direction, and a ring keeps its inside.
std::vector<wxPoint> CutToPixelRange(std::vector<wxRealPoint> path, PathKind kind);

/// The part of a disc that is in range, as a ring within a pixel of the true circle.
std::vector<wxPoint> CutDiscToPixelRange(const wxRealPoint& center, double radius);

/// The smallest rectangle that holds the pixels; empty when there are none.
inline wxRect BoxOfPixels(std::span<const wxPoint> pixels) {
  if (pixels.empty()) return {};
  wxPoint min = pixels.front();
  wxPoint max = min;
  for (const wxPoint& pixel : pixels) {
    min = {std::min(min.x, pixel.x), std::min(min.y, pixel.y)};
    max = {std::max(max.x, pixel.x), std::max(max.y, pixel.y)};
  }
  return {min.x, min.y, max.x - min.x + 1, max.y - min.y + 1};
}
