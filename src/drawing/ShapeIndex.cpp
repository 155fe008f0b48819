#include "drawing/ShapeIndex.h"

ShapeIndex::ShapeIndex(const ShapeList& shapes, ShpsType type, const wxSize& size)
    : shapes_(shapes), type_(type), route_(ChoosePaintRoute(shapes, size)) {
  centers_.reserve(shapes.size());
  reaches_.reserve(shapes.size());
  for (const auto& shape : shapes) {
    centers_.push_back(shape->center);
    reaches_.push_back(ShapePainter::Reach(*shape));
  }
}

std::vector<int> ShapeIndex::Hovered(const wxPoint& pointer) const {
  const bool as_click =
      type_ == ShpsType::circles || type_ == ShpsType::polygons || type_ == ShpsType::polylines;
  const Brush click{BrushType::click, pointer, pointer};
  std::vector<int> ids;
  for (int id = 0; id < size() && ids.size() < kMaxHoverObs; ++id) {
    if (as_click ? IsHit(id, click) : IsNear(centers_[id], pointer)) ids.push_back(id);
  }
  return ids;
}
