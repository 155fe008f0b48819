/*
 * Makes one drawable shape per record of a loaded layer, choosing the shape class from the type in
 * the layer's header.
 */
#include "drawing/ShapeList.h"

#include "drawing/MyPoint.h"
#include "drawing/MyPolyLine.h"
#include "drawing/MyPolygon.h"

namespace {

template <class Kind, class Contents>
ShapeList ShapesOfKind(const Shapefile::Main& layer) {
  ShapeList shapes;
  shapes.reserve(layer.records.size());
  for (const Shapefile::MainRecord& record : layer.records) {
    // The cast is unchecked, so the record's contents must be of the class that `ShapesOfLayer`
    // pairs with the header's type.
    shapes.push_back(std::make_unique<Kind>(static_cast<const Contents&>(*record.contents_p)));
  }
  return shapes;
}

}  // namespace

ShapeList ShapesOfLayer(const Shapefile::Main& layer) {
  using namespace Shapefile;
  switch (layer.header.shape_type) {
    case POINT: return ShapesOfKind<MyPoint, PointContents>(layer);
    case POLYGON: return ShapesOfKind<MyPolygon, PolygonContents>(layer);
    case POLY_LINE: return ShapesOfKind<MyPolyLine, PolyLineContents>(layer);
    // Any other type gives an empty list, not an error.
    default: return {};
  }
}

void ApplyScaleTrans(const ShapeList& shapes, const MyScaleTrans& trans) {
  for (const auto& shape : shapes) shape->applyScaleTrans(trans);
}
