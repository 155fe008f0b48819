#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

#include "support/GdalReading.h"
#include "table/DbfGridTableBase.h"

/// What else GDAL must say of a file that we wrote.
struct GdalExpectation {
  std::string encoding = {};  ///< See `GdalLayer::encoding`.
  std::string crs = {};       ///< See `GdalLayer::crs`.
  /// Integer fields that GDAL reads as reals, as it does every field wider than 18 characters: a
  /// file's own, which a save keeps, or one as wide as a number near the ends of 64 bits. Every
  /// other integer field must be read as an integer, with every digit.
  std::vector<std::string> wide_integers = {};
};

/// Checks that GDAL reads every column of period 0 of the table from `path` as the grid shows it,
/// field by field and record by record, of the type that the column has, and in the code page and
/// coordinate system expected. Fields are found by name, in whatever order the file has them. The
/// file may have more fields, such as the keys of a time table. GDAL reads a text field of more
/// than 255 bytes only as far as the low byte of its width says, as the save tells the user, so
/// such fields are left to the caller. Returns what GDAL read.
GdalLayer ExpectGdalReadsAsShown(DbfGridTableBase& table, const wxString& path,
                                 const GdalExpectation& expected);
