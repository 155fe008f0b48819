/*
 * Turns all the model points into one open pixel path, which painting and hit tests then read. The
 * constructors apply the identity transform, so that path exists before a view supplies its own
 * transform.
 */
#include "drawing/MyPolyLine.h"

#include <algorithm>
#include <utility>

#include "drawing/DcShapePainter.h"
#include "util/ScreenGeometry.h"

MyPolyLine::MyPolyLine(double x1, double y1, double x2, double y2)
    : MyPolyLine(std::vector<Point>{{x1, y1}, {x2, y2}}) {}

MyPolyLine::MyPolyLine(std::vector<Point> points_o) : MyPathShape(std::move(points_o)) {
  // Called here and not in the base constructor, where `projectPoints` is still pure virtual; by
  // now the call reaches this class's version.
  applyScaleTrans({});
}

MyPolyLine::MyPolyLine(const Shapefile::PolyLineContents& record) : MyPathShape(record) {
  applyScaleTrans({});
}

bool MyPolyLine::passesWithin(const wxPoint& point, double distance) const {
  // Along the line and across it, the point is at most `distance` beyond the segment.
  const double reach = 2 * distance;
  // With fewer than two points there is no segment, so nothing is hit.
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const wxPoint& a = points_[i - 1];
    const wxPoint& b = points_[i];
    // A cheap box test spares distant segments the distance calculations.
    if (point.x < std::min(a.x, b.x) - reach || point.x > std::max(a.x, b.x) + reach ||
        point.y < std::min(a.y, b.y) - reach || point.y > std::max(a.y, b.y) + reach) {
      continue;
    }
    const wxRealPoint middle((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
    // The middle limits how far beyond the ends a hit may lie. For a segment from (0, 0) to (10,
    // 0) and a distance of 3 the limit is 5 + 3 = 8, so (13, 0) hits and (14, 0), at 9 from the
    // middle, misses.
    if (GenUtils::PointToLineDist(point, a, b) <= distance &&
        GenUtils::DistanceRealPtToPt(middle, point) <= GenUtils::DistancePts(a, b) / 2 + distance) {
      return true;
    }
  }
  return false;
}

bool MyPolyLine::pointWithin(const wxPoint& point) const {
  constexpr double kTolerance = 3;
  return passesWithin(point, kTolerance);
}

void MyPolyLine::paintSelf(wxDC& dc) {
  selectPenAndBrush(dc);
  // The nudge goes into a copy, because hit tests read `points_` without it.
  std::vector<wxPoint> nudged = points_;
  for (wxPoint& point : nudged) point += nudge();
  DcShapePainter(dc).DrawLines(nudged);
}

void MyPolyLine::paintWith(ShapePainter& painter) const { painter.DrawLines(points_); }

wxString MyPolyLine::ToString() const {
  const bool has_parts = record() && record()->num_parts() > 0;
  const wxPoint first = points_.empty() ? kNowhere : points_.front();
  wxString text = "MyPolyLine attribs: ";
  text << "\n  n : " << modelPoints().size();
  text << "\n  n_count : " << (record() ? record()->num_parts() : 1);
  // `Part(0)` is asked for only when the record has a part; otherwise all the model points are
  // counted.
  text << "\n  count[0] : " << (has_parts ? record()->Part(0) : modelPoints()).size();
  text << "\n  points[0].x : " << first.x;
  text << "\n  points[0].y : " << first.y;
  return text;
}

void MyPolyLine::projectPoints(const MyScaleTrans& trans) {
  appendPixels(modelPoints(), PathKind::open, trans);
}
