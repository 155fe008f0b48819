#pragma once

#include "drawing/MyShape.h"

class MyRectangle : public MyShape {
 public:
  MyRectangle() = default;
  /// The corners on the screen are (0, 0) until a transform is applied.
  MyRectangle(const Point& lower_left_o, const Point& upper_right_o);

  std::unique_ptr<MyShape> clone() const override { return std::make_unique<MyRectangle>(*this); }

  void applyScaleTrans(const MyScaleTrans& trans) override;
  /// All four edges are inside.
  bool pointWithin(const wxPoint& point) const override { return screenBox().Contains(point); }

  void paintSelf(wxDC& dc) override;
  void paintWith(ShapePainter& painter) const override;
  wxRect screenBox() const override { return BoxOfPixels({{lower_left, upper_right}}); }

  wxPoint lower_left;
  wxPoint upper_right;
  Point lower_left_o;
  Point upper_right_o;

 private:
  /// Stops short of the right and bottom edges, so that adjoining bars do not overlap.
  wxRect paintedRect() const;
};
