#pragma once

#include "drawing/MyShape.h"

/// A stroke from a model point, of a length and direction that do not change with the zoom.
class MyRay : public MyShape {
 public:
  MyRay(const Point& center_o, double degs, int length)
      : MyShape(center_o), degs(degs), length(length) {}

  std::unique_ptr<MyShape> clone() const override { return std::make_unique<MyRay>(*this); }

  /// Within `length` of the start, in any direction.
  bool pointWithin(const wxPoint& point) const override;
  void paintSelf(wxDC& dc) override;

  double degs;  ///< Counter-clockwise from the right, as seen on the screen.
  int length;   ///< In pixels.
};
