/*
 * Works out the stroke's end from angle and length at each painting, so a transform moves only its
 * start.
 */
#include "drawing/MyRay.h"

#include <cmath>

#include "util/ScreenGeometry.h"

bool MyRay::pointWithin(const wxPoint& point) const {
  return GenUtils::DistancePts(center, point) <= length;
}

void MyRay::paintSelf(wxDC& dc) {
  selectPenAndBrush(dc);
  const double angle = degs * kRadiansPerDegree;
  const wxPoint start = center + nudge();
  // Screen y grows downwards, hence the minus: 90 degrees and length 10 give (0, -10).
  const wxPoint stroke = ToPixel(
      {std::floor(length * std::cos(angle) + 0.5), std::floor(-length * std::sin(angle) + 0.5)});
  dc.DrawLine(start, start + stroke);
}
