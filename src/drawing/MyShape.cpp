/*
 * Holds a shape's place in model and pixel coordinates, and its pen, brush and nudge, which are
 * allocated on the first change. Until then the getters return shared defaults.
 */
#include "drawing/MyShape.h"

#include "drawing/PlexaConst.h"

MyShape::MyShape(const Point& model_center)
    : center(MyScaleTrans().transform(model_center)), center_o(model_center) {}

MyShape& MyShape::operator=(const MyShape& other) {
  center = other.center;
  center_o = other.center_o;
  // Copies the values into this shape's own block, so a later `setPen` or `setNudge` on one shape
  // does not reach the other.
  if (other.attribs_) ownAttribs() = *other.attribs_;
  return *this;
}

void MyShape::setNudge(int x, int y) {
  ownAttribs().x_nudge = x;
  ownAttribs().y_nudge = y;
}

const wxPen& MyShape::getPen() const {
  return attribs_ ? attribs_->pen : PlexaConst::default_shape_pen;
}

const wxBrush& MyShape::getBrush() const {
  return attribs_ ? attribs_->brush : PlexaConst::default_shape_brush;
}

void MyShape::selectPenAndBrush(wxDC& dc) const {
  dc.SetPen(getPen());
  dc.SetBrush(getBrush());
}

MyShapeAttribs& MyShape::ownAttribs() {
  if (!attribs_) attribs_ = std::make_unique<MyShapeAttribs>();
  return *attribs_;
}
