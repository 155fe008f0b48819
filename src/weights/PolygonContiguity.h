#pragma once

#include <optional>

#include <wx/string.h>

#include "util/RunInRanges.h"
#include "weights/Contiguity.h"
#include "weights/GalElement.h"

/// The neighbours of each record of a polygon layer, in ascending order. Vertices are compared
/// exactly, and one that merely lies on another polygon's edge is no contact.
///
/// Nothing when the layer cannot be read or holds no polygons.
std::optional<GalArray> PolygonContiguity(const wxString& layer_path, Contiguity contiguity,
                                          int workers = DefaultWorkerCount());
