#pragma once

#include <wx/string.h>

#include "support/TempFolder.h"
#include "util/Point.h"

/// "islands.shp" as GDAL writes it, and R's sf through GDAL: a state whose first part is a small
/// key far east of its mainland, which has a lake, and a square on each side of it. A field ID
/// counts the records from 1. Returns the path of the main file.
wxString WriteIslandsLayer(const TempFolder& folder);

/// The centroids of the records' whole areas, by hand: the state's key (area 1), mainland (100)
/// and lake (4) have their centroids at (30.5, 0.5), (5, 5) and (7, 7).
inline constexpr Point kIslandsCentroids[] = {{502.5 / 97, 472.5 / 97}, {16, 2}, {-8, 2}};

/// The centroid of the key alone, where the state would lie if it were its first ring.
inline constexpr Point kIslandsKeyCentroid{30.5, 0.5};
