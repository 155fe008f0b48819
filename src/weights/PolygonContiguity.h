#pragma once

#include <optional>

#include <wx/string.h>

#include "io/ShapefileModel.h"
#include "util/RunInRanges.h"
#include "weights/Contiguity.h"
#include "weights/GalElement.h"

/// The neighbours of each record of a polygon layer, in ascending order. Vertices are compared
/// exactly, and one that merely lies on another polygon's edge is no contact.
///
/// Nothing when the layer holds no polygons.
std::optional<GalArray> PolygonContiguity(const Shapefile::Main& layer, Contiguity contiguity,
                                          int workers = DefaultWorkerCount());

/// The same of the layer on disk. Nothing also when it cannot be read.
std::optional<GalArray> PolygonContiguity(const wxString& layer_path, Contiguity contiguity,
                                          int workers = DefaultWorkerCount());
