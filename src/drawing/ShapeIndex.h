#pragma once

#include <memory>
#include <span>
#include <vector>

#include "drawing/Brush.h"
#include "drawing/DirtyArea.h"
#include "drawing/MyCircle.h"
#include "drawing/PaintRoute.h"
#include "drawing/ShapeList.h"
#include "drawing/ShapePainter.h"

/// What every shape of a list is.
enum class ShpsType { mixed, circles, points, rectangles, polygons, polylines };

/// Where the shapes of a list lie on the screen, in flat arrays: a hit test or a partial drawing
/// visits only the few shapes that it concerns. Good until the shapes change or move.
class ShapeIndex {
 public:
  static constexpr int kMaxHoverObs = 11;

  ShapeIndex() = default;
  /// `size` is that of the picture.
  ShapeIndex(const ShapeList& shapes, ShpsType type, const wxSize& size);

  /// False once the list has grown or shrunk.
  bool IsOf(const ShapeList& shapes) const {
    return shapes_.data() == shapes.data() && shapes_.size() == shapes.size();
  }

  int size() const { return static_cast<int>(shapes_.size()); }
  PaintRoute route() const { return route_; }
  const wxRect& reach(int id) const { return reaches_[id]; }

  /// Circles and polylines are hit where the brush meets them. All others are hit by their centre,
  /// or by a click inside them.
  bool IsHit(int id, const Brush& brush) const {
    if (type_ == ShpsType::circles) {
      const auto& circle = static_cast<const MyCircle&>(*shapes_[id]);
      return brush.HitsCircle(circle.unclamped_center, circle.radius);
    }
    if (type_ == ShpsType::polylines) {
      return brush.HitsPolyLine(static_cast<const MyPolyLine&>(*shapes_[id]));
    }
    return brush.type == BrushType::click ? Holds(id, brush.sel1) : brush.HitsCenter(centers_[id]);
  }

  /// The first `kMaxHoverObs` shapes under the pointer. For a circle, polygon or polyline that is
  /// where a click would hit it, and for any other near its centre.
  std::vector<int> Hovered(const wxPoint& pointer) const;
  static bool IsNear(const wxPoint& center, const wxPoint& pointer) {
    constexpr double kSquaredDistance = 16.5;
    return GenUtils::DistanceSquaredPts(center, pointer) <= kSquaredDistance;
  }

  /// Does nothing for a shape that misses `area`.
  void Draw(int id, ShapePainter& painter, const DirtyArea& area) const {
    if (area.Touches(reaches_[id])) shapes_[id]->paintWith(painter);
  }
  /// In the order given.
  void Draw(std::span<const int> ids, ShapePainter& painter, const DirtyArea& area) const;

 private:
  bool Holds(int id, const wxPoint& point) const {
    return reaches_[id].Contains(point) && shapes_[id]->pointWithin(point);
  }

  std::span<const std::unique_ptr<MyShape>> shapes_;
  ShpsType type_ = ShpsType::mixed;
  PaintRoute route_ = PaintRoute::smooth;
  std::vector<wxPoint> centers_;
  std::vector<wxRect> reaches_;
};
