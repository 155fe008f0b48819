#pragma once

#include "drawing/MyShape.h"
#include "io/ShapefileModel.h"

/// A small circle of a fixed size.
class MyPoint : public MyShape {
 public:
  static constexpr int kRadius = 2;

  explicit MyPoint(const Point& point) : MyShape(point) {}
  MyPoint(double x, double y) : MyShape({x, y}) {}
  /// A null shape has NaN for its coordinates, and so is never seen or hit.
  explicit MyPoint(const Shapefile::PointContents& record);

  std::unique_ptr<MyShape> clone() const override { return std::make_unique<MyPoint>(*this); }

  /// Anywhere in the square around the circle.
  bool pointWithin(const wxPoint& point) const override { return screenBox().Contains(point); }
  /// Whether the region holds the centre or a pixel next to it.
  bool regionWithin(const wxRegion& region) const override;

  void paintSelf(wxDC& dc) override;
  void paintWith(ShapePainter& painter) const override;
  wxRect screenBox() const override;
};
