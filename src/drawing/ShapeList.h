#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "drawing/MyShape.h"
#include "io/ShapefileModel.h"

using ShapeList = std::vector<std::unique_ptr<MyShape>>;

/// Appends a copy of `shape`, and returns that copy, which stays in place as the list grows.
template <class Kind>
Kind& AddShape(ShapeList& shapes, Kind shape) {
  shapes.push_back(std::make_unique<Kind>(std::move(shape)));
  return static_cast<Kind&>(*shapes.back());
}

/// A point, polygon or polyline for each record. The layer must outlive them.
ShapeList ShapesOfLayer(const Shapefile::Main& layer);

void ApplyScaleTrans(const ShapeList& shapes, const MyScaleTrans& trans);
