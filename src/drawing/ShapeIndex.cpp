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

void ShapeIndex::Draw(std::span<const int> ids, ShapePainter& painter,
                      const DirtyArea& area) const {
  // The members of a category lie all over the memory, and waiting for each takes longer than
  // drawing it. A shape's address is fetched first, and the shape once that has come.
  constexpr std::size_t kAhead = 8;
  constexpr int kCacheLine = 64;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i + 2 * kAhead < ids.size()) {
      __builtin_prefetch(&shapes_[ids[i + 2 * kAhead]]);
      __builtin_prefetch(&reaches_[ids[i + 2 * kAhead]]);
      const auto* shape = reinterpret_cast<const char*>(shapes_[ids[i + kAhead]].get());
      __builtin_prefetch(shape);
      if (type_ == ShpsType::polygons) __builtin_prefetch(shape + kCacheLine);
    }
    Draw(ids[i], painter, area);
  }
}
