#pragma once

#include "drawing/MyShape.h"

class MyCircle : public MyShape {
 public:
  /// The radius is in model units when `scale_radius` is set, and in pixels otherwise.
  MyCircle(const Point& center_o, double radius_o, bool scale_radius = false);

  std::unique_ptr<MyShape> clone() const override { return std::make_unique<MyCircle>(*this); }

  void applyScaleTrans(const MyScaleTrans& trans) override;
  bool pointWithin(const wxPoint& point) const override;

  void paintSelf(wxDC& dc) override;
  void paintWith(ShapePainter& painter) const override { paintAt(unclamped_center, painter); }
  wxRect screenBox() const override;

  /// The same as `center` while that is in the pixel range. Measure from this one: the rim of a
  /// circle can be in sight when its centre is any distance away.
  wxRealPoint unclamped_center;
  double radius;
  double radius_o;
  bool scale_radius;

 private:
  void paintAt(const wxRealPoint& at, ShapePainter& painter) const;
};
