#pragma once

#include <algorithm>
#include <cmath>

#include <wx/gdicmn.h>

#include "drawing/MyPolyLine.h"
#include "util/ScreenGeometry.h"

enum class BrushType { rectangle, line, circle, click };

/// The figure with which a gesture selects, in pixels.
struct Brush {
  BrushType type = BrushType::rectangle;
  /// Opposite corners, the ends of the line, or the centre and a point of the rim. A click is at
  /// the first.
  wxPoint sel1;
  wxPoint sel2;

  /// Between the two points, both included.
  wxRect rect() const { return {sel1, sel2}; }
  double length() const { return GenUtils::DistancePts(sel1, sel2); }

  /// A line hits what lies both close to it and in its rectangle, so that a level one keeps to its
  /// own row of pixels.
  bool HitsCenter(const wxPoint& center) const {
    switch (type) {
      case BrushType::rectangle: return Spans(center);
      case BrushType::line:
        return Spans(center) && GenUtils::PointToLineDist(center, sel1, sel2) <= kLineTolerance;
      case BrushType::circle:
        return GenUtils::DistanceSquaredPts(sel1, center) <=
               GenUtils::DistanceSquaredPts(sel1, sel2);
      case BrushType::click: return center == sel1;
    }
    return false;
  }

  /// Whether the figure meets the disc anywhere.
  bool HitsCircle(const wxRealPoint& center, double radius) const;

  /// A rectangle hits only what crosses its sides.
  bool HitsPolyLine(const MyPolyLine& line) const;

 private:
  static constexpr double kLineTolerance = 3;

  bool Spans(const wxPoint& point) const {
    return point.x >= std::min(sel1.x, sel2.x) && point.x <= std::max(sel1.x, sel2.x) &&
           point.y >= std::min(sel1.y, sel2.y) && point.y <= std::max(sel1.y, sel2.y);
  }
};
