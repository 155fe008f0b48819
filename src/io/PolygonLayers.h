#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <wx/string.h>

#include "io/DBF.h"

// New polygon layers with a table of ids, areas and perimeters. A function that fails has told the
// user why, and has left any old files of that name as they were.

/// The id, AREA, PERIMETER and RECORD_ID; without a name, POLYID, AREA and PERIMETER.
std::vector<DBF_field> MakeBoundaryDbfFields(const wxString& id_name);

/// See `BoundaryText`. The id field is widened when an id needs it. `read`, when given, tells
/// whether the whole input was read, so that a failure was one of writing.
[[nodiscard]] bool CreateShapefileFromBoundaryFile(const wxString& input, const wxString& output,
                                                   bool* read = nullptr);

/// Whether a layer of that many cells would not be too large for the format. A layer without
/// cells, of no rows or no columns, is.
bool GridFitsShapefile(std::int64_t rows, std::int64_t columns);

/// The cells between the column boundaries `x` and the row boundaries `y`, of which there is one
/// more than there are columns and rows. With both ascending, the cells are numbered from the top
/// left, row by row, and run clockwise.
[[nodiscard]] bool CreateGridShapefile(const wxString& output, std::span<const double> x,
                                       std::span<const double> y);
