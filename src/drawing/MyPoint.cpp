/*
 * Draws and hit-tests a dot about `center`, which the base class moves with each transform.
 */
#include "drawing/MyPoint.h"

#include <cmath>

#include "drawing/ShapePainter.h"

MyPoint::MyPoint(const Shapefile::PointContents& record)
    : MyShape(record.IsNull() ? Point(NAN, NAN) : Point(record.x, record.y)) {}

bool MyPoint::regionWithin(const wxRegion& region) const {
  // Partial overlap counts as a hit, since only `wxOutRegion` is refused.
  return region.Contains(center.x - 1, center.y - 1, 3, 3) != wxOutRegion;
}

void MyPoint::paintSelf(wxDC& dc) {
  selectPenAndBrush(dc);
  dc.DrawCircle(center + nudge(), kRadius);
}

void MyPoint::paintWith(ShapePainter& painter) const { painter.DrawCircle(center, kRadius); }

wxRect MyPoint::screenBox() const {
  // With a radius of 2 the box is 5 pixels wide: two on each side of the centre's own.
  return {center.x - kRadius, center.y - kRadius, 2 * kRadius + 1, 2 * kRadius + 1};
}
