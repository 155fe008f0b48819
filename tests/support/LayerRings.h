#pragma once

#include <vector>

#include <wx/string.h>

#include "util/Point.h"

/// The points of every polygon of a layer, as our reader gives them. Fails the test when the layer
/// cannot be read.
std::vector<std::vector<Point>> ReadRings(const wxString& shp_path);
