#pragma once

#include <utility>

#include "drawing/ShapeIndex.h"

/// Any number of shapes in one style that cannot be selected, such as the centres of a layer or its
/// Thiessen polygons. They are drawn as quickly as the layer itself.
class ShapeOverlay {
 public:
  ShapeOverlay(ShapeList shapes, const ShapeStyle& style)
      : shapes_(std::move(shapes)), style_(style) {}
  ShapeOverlay(ShapeOverlay&&) = default;
  ShapeOverlay& operator=(ShapeOverlay&&) = default;

  /// Nothing is drawn before the first call. `size` is that of the picture.
  void LayOut(const MyScaleTrans& trans, const wxSize& size) {
    ApplyScaleTrans(shapes_, trans);
    index_ = ShapeIndex(shapes_, ShpsType::mixed, size);
  }

  PaintRoute route() const { return index_.route(); }

  void Draw(ShapePainter& painter, const DirtyArea& area) const {
    painter.SetStyle(style_);
    for (int id = 0; id < index_.size(); ++id) index_.Draw(id, painter, area);
  }

 private:
  ShapeList shapes_;
  ShapeStyle style_;
  ShapeIndex index_;
};
