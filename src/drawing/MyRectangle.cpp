/*
 * Transforms two opposite model corners separately, then derives the box, the hit test and both
 * ways of painting from the resulting pixels.
 */
#include "drawing/MyRectangle.h"

#include "drawing/DcShapePainter.h"

MyRectangle::MyRectangle(const Point& lower_left_o, const Point& upper_right_o)
    : MyShape({(lower_left_o.x + upper_right_o.x) / 2, (lower_left_o.y + upper_right_o.y) / 2}),
      lower_left_o(lower_left_o),
      upper_right_o(upper_right_o) {}

void MyRectangle::applyScaleTrans(const MyScaleTrans& trans) {
  MyShape::applyScaleTrans(trans);
  lower_left = trans.transform(lower_left_o);
  upper_right = trans.transform(upper_right_o);
}

void MyRectangle::paintSelf(wxDC& dc) {
  selectPenAndBrush(dc);
  wxRect rect = paintedRect();
  rect.Offset(nudge());
  DcShapePainter(dc).DrawRectangle(rect);
}

void MyRectangle::paintWith(ShapePainter& painter) const { painter.DrawRectangle(paintedRect()); }

wxRect MyRectangle::paintedRect() const {
  const wxRect box = screenBox();
  // Corners at x = 10 and x = 20 give a box 11 pixels wide, painted with a width of 10. Corners in
  // the same column leave a width of 0.
  return {box.x, box.y, box.width - 1, box.height - 1};
}
