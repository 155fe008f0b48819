/*
 * Projects rings to pixels, drops repeated pixels, and hit-tests the result by the even-odd rule.
 * The rings lie end to end in `points_` and `count_` tells where each one stops, so
 * `projectPoints` must rebuild the two together.
 */
#include "drawing/MyPolygon.h"

#include <algorithm>
#include <utility>

#include "drawing/DcShapePainter.h"
#include "drawing/PolygonGeometry.h"

MyPolygon::MyPolygon(std::vector<Point> ring) : MyPathShape(std::move(ring)) {
  applyScaleTrans({});
}

MyPolygon::MyPolygon(const Shapefile::PolygonContents& record) : MyPathShape(record) {
  applyScaleTrans({});
}

bool MyPolygon::pointWithin(const wxPoint& point) const {
  if (!screenBox().Contains(point)) return false;
  // The box is this one pixel, so passing the box test was already a hit.
  if (all_points_same_xy()) return true;
  if (count_.empty()) return PointInPolygon(point, points_);

  bool inside = false;
  std::span<const wxPoint> rest = points_;
  for (const int n : count_) {
    // A point in both an outer ring and the hole within it flips twice and ends up outside.
    inside ^= PointInPolygon(point, rest.first(n));
    rest = rest.subspan(n);
  }
  return inside;
}

void MyPolygon::paintSelf(wxDC& dc) {
  selectPenAndBrush(dc);
  DcShapePainter painter(dc);
  paintWith(painter);
}

void MyPolygon::paintWith(ShapePainter& painter) const {
  const int n = static_cast<int>(points_.size());
  if (n <= 1) {
    painter.DrawLines(points_);
  } else {
    // A single ring stores no count, so the local `n` serves as a list of one and must live until
    // the call returns.
    painter.DrawPolygon(points_, count_.empty() ? std::span(&n, 1) : std::span(count_));
  }
}

void MyPolygon::projectPoints(const MyScaleTrans& trans) {
  // The base class clears `points_` but does not know of the counts.
  count_.clear();
  if (const wxRect box = screenBox(); box.width == 1 && box.height == 1) {
    // The mean of equal coordinates can be rounded to the pixel beside them.
    center = box.GetPosition();
    points_.push_back(center);
  } else if (record() && record()->num_parts() > 1) {
    for (int i = 0; i < record()->num_parts(); ++i) {
      // A ring that is cut away entirely gets no entry, so the counts still add up to the size of
      // `points_`.
      if (const int n = appendRing(record()->Part(i), trans)) count_.push_back(n);
    }
  } else {
    appendRing(modelPoints(), trans);
  }
}

int MyPolygon::appendRing(std::span<const Point> ring, const MyScaleTrans& trans) {
  // Duplicates are removed from here on only: this ring may begin on the very pixel where the
  // previous one ended, and must keep it.
  const std::size_t begin = points_.size();
  appendPixels(ring, PathKind::ring, trans);
  // Most vertices of a detailed coast fall on the pixel of the one before.
  points_.erase(std::unique(points_.begin() + begin, points_.end()), points_.end());
  // An islet of one pixel needs an edge to be drawn.
  if (points_.size() == begin + 1) points_.push_back(points_.back());
  return static_cast<int>(points_.size() - begin);
}
