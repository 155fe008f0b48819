#pragma once

#include <optional>
#include <span>
#include <vector>

#include "io/ShapefileModel.h"

// New layers in memory. Lengths that pass the format's limit wrap around here, and the writers
// refuse such a layer.
namespace Shapefile {

/// `y` is at least as long as `x`. A layer without points gets the box of the origin.
void BuildPointLayer(std::span<const double> x, std::span<const double> y, Index& index,
                     Main& main);
/// The same, where a record without a point has a null shape.
void BuildPointLayer(std::span<const std::optional<Point>> points, Index& index, Main& main);

/// A polygon of one part for each ring, which is neither closed nor turned. An empty ring gives a
/// null shape.
void BuildPolygonLayer(std::span<const std::vector<Point>> rings, const Box& box, Index& index,
                       Main& main);

}  // namespace Shapefile
