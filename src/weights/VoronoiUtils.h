#pragma once

#include <optional>
#include <span>
#include <vector>

#include "util/Box.h"
#include "util/Point.h"
#include "weights/Contiguity.h"
#include "weights/GalElement.h"

/// Thiessen polygons: the cells of the Voronoi diagram of some points, cut off at a box that lies
/// 2% of the points' longer extent beyond them on every side.
///
/// The points are first moved onto a grid of 2^30 steps along that extent. Those that meet on it
/// are duplicates, and share one cell.
namespace Plexa::VoronoiUtils {

/// By observation. One without a location has no cell, and is nobody's neighbour or duplicate.
using Locations = std::span<const std::optional<Point>>;

/// Each in ascending order, and the groups in the order of their first observations.
using DuplicateGroups = std::vector<std::vector<int>>;

struct ThiessenPolygons {
  /// By observation: closed, clockwise and beginning at the leftmost vertex, or else empty.
  std::vector<std::vector<Point>> rings;
  Box box;
};

DuplicateGroups FindPointDuplicates(Locations points);

/// A polygon is the convex hull of its point and of its edges within the box, so those in the
/// corners leave the corner out. A sole cell has no edges, and is the whole box.
ThiessenPolygons MakePolygons(Locations points);

/// Only contact within the box counts. Duplicates are neighbours of each other. Lists ascend.
GalArray PointsToContiguity(Locations points, Contiguity contiguity);

}  // namespace Plexa::VoronoiUtils
