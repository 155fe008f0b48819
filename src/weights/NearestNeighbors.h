#pragma once

#include <optional>

#include "util/Box.h"
#include "util/Coordinates.h"
#include "weights/GwtElement.h"

// Only the points that have a location count (`LocatedPoints`); the others have no neighbours.
// Coordinates that `Location` refuses give no weights, and thresholds of 0. The search library
// keeps its state in globals, so no two of these calls may run at the same time.

/// The `k` nearest other points of each, nearest first and weighted by distance. Nothing for fewer
/// than three located points, or a `k` outside 1..n-1 for n of them.
std::optional<GwtArray> BuildKnnGwt(const Coordinates& points, int k, DistanceMetric metric);

/// The smallest radius that leaves no point without a neighbour; 0 for fewer than three points.
double ComputeMinThreshold(const Coordinates& points, DistanceMetric metric);

/// The distance from the lower left to the upper right corner of the box around the points.
double ComputeMaxThreshold(const Coordinates& points, DistanceMetric metric);
