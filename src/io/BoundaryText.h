#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include <wx/string.h>

#include "util/Point.h"

/// The polygons of a boundary text file:
///
///     2,CODE      the number of polygons and the name of their id field
///     7,4         a polygon's id and its number of points
///     0.5,10      x and y, on a line for each point
struct BoundaryText {
  struct Polygon {
    std::int64_t id = 0;
    std::vector<Point> points;  ///< As listed, without the closing one. At least one.
  };

  wxString id_name;
  std::vector<Polygon> polygons;
};

/// Text after a coordinate, and whatever follows the last polygon, is ignored.
[[nodiscard]] bool ReadBoundaryText(std::istream& in, BoundaryText& boundaries, wxString& error);

/// What is wrong with the first line, for the user, or nothing when it gives a number of polygons
/// and the name of their id. Reads that line only.
wxString CheckBoundaryFirstLine(std::istream& in);
