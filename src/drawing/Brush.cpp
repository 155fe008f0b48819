/*
 * Tests whether a brush meets a disc or a polyline. Discs are measured against each figure by
 * distance, while rectangles and lines meet a polyline only where segments cross.
 */
#include "drawing/Brush.h"

#include <span>

#include "drawing/PixelRange.h"

namespace {

/// Whether some segment of `path` crosses one of `figure`.
bool PathsCross(std::span<const wxPoint> path, std::span<const wxPoint> figure) {
  // Segments wholly to one side of the figure's box are skipped before the costlier tests of
  // pairs.
  const wxRect box = BoxOfPixels(figure);
  for (std::size_t i = 1; i < path.size(); ++i) {
    const wxPoint& a = path[i - 1];
    const wxPoint& b = path[i];
    if (std::max(a.x, b.x) < box.GetLeft() || std::min(a.x, b.x) > box.GetRight() ||
        std::max(a.y, b.y) < box.GetTop() || std::min(a.y, b.y) > box.GetBottom()) {
      continue;
    }
    for (std::size_t j = 1; j < figure.size(); ++j) {
      if (GenUtils::LineSegsIntersect(a, b, figure[j - 1], figure[j])) return true;
    }
  }
  return false;
}

}  // namespace

bool Brush::HitsCircle(const wxRealPoint& center, double radius) const {
  const wxRealPoint half((sel2.x - sel1.x) / 2.0, (sel2.y - sel1.y) / 2.0);
  const wxRealPoint offset = center - (wxRealPoint(sel1) + half);
  switch (type) {
    case BrushType::rectangle: {
      // The gap runs from the disc's centre to the nearest point of the rectangle, and is 0
      // inside. For corners (0, 0) and (10, 10) and a centre at (13, 14) it is (3, 4), which a
      // radius of 5 just reaches.
      const wxRealPoint gap(std::max(std::abs(offset.x) - std::abs(half.x), 0.0),
                            std::max(std::abs(offset.y) - std::abs(half.y), 0.0));
      return gap.x * gap.x + gap.y * gap.y <= radius * radius;
    }
    case BrushType::line: {
      const double half_length = length() / 2;
      // The cross product is the distance from the endless line times half_length. Left
      // multiplied, it needs no division for a line of length 0.
      return GenUtils::DistanceRealPts(offset, {}) <= half_length + radius &&
             std::abs(half.x * offset.y - half.y * offset.x) <= radius * half_length;
    }
    case BrushType::circle: return GenUtils::DistanceRealPtToPt(center, sel1) <= length() + radius;
    case BrushType::click: return GenUtils::DistanceRealPtToPt(center, sel1) <= radius;
  }
  return false;
}

bool Brush::HitsPolyLine(const MyPolyLine& line) const {
  switch (type) {
    case BrushType::rectangle:
      // The first corner is repeated to close the outline.
      return PathsCross(line.points(), {{sel1, {sel1.x, sel2.y}, sel2, {sel2.x, sel1.y}, sel1}});
    case BrushType::line: return PathsCross(line.points(), {{sel1, sel2}});
    case BrushType::circle: return line.passesWithin(sel1, length());
    case BrushType::click: return line.pointWithin(sel1);
  }
  return false;
}
