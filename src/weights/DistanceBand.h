#pragma once

#include <cstdint>
#include <optional>

#include "util/Box.h"
#include "util/Coordinates.h"
#include "weights/GwtElement.h"

/// How many pairs the free memory has room for. The system grants memory that it does not have and
/// later ends the process, so a band that is far too wide must be given up in time.
std::int64_t MostPairsThatFit();

/// Every two points that are at most `radius` apart, in both lists and weighted by their distance.
/// Points that coincide get a millionth of the radius. A point without a location
/// (`LocatedPoints`) has no neighbours.
///
/// Nothing without located points, for coordinates that `Location` refuses, and for more than
/// `most_pairs`.
std::optional<GwtArray> BuildDistanceBandGwt(const Coordinates& points, double radius,
                                             DistanceMetric metric,
                                             std::int64_t most_pairs = MostPairsThatFit());
