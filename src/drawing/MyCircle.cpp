/*
 * Keeps the centre as an unclamped real point, so that hit tests, the box and painting still work
 * when it lies far outside the pixel range. Each transform refreshes that point and, for a radius
 * in model units, the radius. Both ways of painting meet in `paintAt`.
 */
#include "drawing/MyCircle.h"

#include <cmath>

#include "drawing/DcShapePainter.h"
#include "util/ScreenGeometry.h"

MyCircle::MyCircle(const Point& center_o, double radius_o, bool scale_radius)
    : MyShape(center_o), radius(radius_o), radius_o(radius_o), scale_radius(scale_radius) {
  // The identity transform gives `unclamped_center` a value before a view applies its own.
  MyCircle::applyScaleTrans({});
}

void MyCircle::applyScaleTrans(const MyScaleTrans& trans) {
  MyShape::applyScaleTrans(trans);
  unclamped_center = Truncated(trans.transformReal(center_o));
  if (scale_radius) radius = trans.transformLength(radius_o);
}

bool MyCircle::pointWithin(const wxPoint& point) const {
  return GenUtils::DistanceRealPtToPt(unclamped_center, point) <= radius;
}

void MyCircle::paintSelf(wxDC& dc) {
  selectPenAndBrush(dc);
  DcShapePainter painter(dc);
  paintAt(unclamped_center + wxRealPoint(nudge()), painter);
}

wxRect MyCircle::screenBox() const {
  // Written as a negation so that a NaN radius is refused along with a negative one.
  if (!(radius >= 0)) return {};
  const wxRealPoint reach(std::trunc(radius), std::trunc(radius));
  return {ToPixel(unclamped_center - reach), ToPixel(unclamped_center + reach)};
}

void MyCircle::paintAt(const wxRealPoint& at, ShapePainter& painter) const {
  if (!(radius >= 0)) return;
  // A centre at (100, 0) with radius 50 reaches 150; only when that sum gets to `kFarPixel` is the
  // disc cut to a polygon.
  if (std::max(std::abs(at.x), std::abs(at.y)) + radius < kFarPixel) {
    painter.DrawCircle(ToPixel(at), static_cast<int>(radius));
  } else if (const auto ring = CutDiscToPixelRange(at, radius); !ring.empty()) {
    const int count[] = {static_cast<int>(ring.size())};
    painter.DrawPolygon(ring, count);
  }
}
