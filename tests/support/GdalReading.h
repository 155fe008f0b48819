#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

// Files as GDAL reads them: the library under most GIS programs and under R's and Python's
// spatial packages. A file that we write is right only when they read what we show.

struct GdalField {
  std::string name;
  std::string type;  ///< GDAL's name of it: "Integer", "Integer64", "Real", "String", "Date", ...
  int width = 0;
  int precision = 0;
};

struct GdalLayer {
  std::string geometry;  ///< "Polygon", "Point", "None", ...
  long long features = 0;
  /// The code page that GDAL took the texts to be in ("" when it passed them on as they are).
  std::string encoding;
  /// "EPSG:32618" where GDAL knows the authority, else the WKT; "" when the layer has none.
  std::string crs;
  std::vector<GdalField> fields;
  /// Each cell as GDAL gives it as text, in UTF-8; empty when null.
  std::vector<std::vector<std::optional<std::string>>> rows;
  /// The geometry of each feature as ISO WKT, when asked for.
  std::vector<std::optional<std::string>> shapes;
  /// What GDAL warned of while reading.
  std::vector<std::string> messages;

  /// Throws when there is no such field.
  const GdalField& Field(std::string_view name) const;
  std::optional<std::string> Cell(std::size_t row, std::string_view field) const;
  /// Every cell of a field, a row each.
  std::vector<std::optional<std::string>> Column(std::string_view field) const;
};

struct GdalReadOptions {
  bool shapes = false;
  /// A real as the fewest digits that read back as GDAL's double, not GDAL's own text of it, which
  /// has at most 15 digits.
  bool exact_reals = false;
  /// Open options of GDAL's driver, as "NAME=VALUE".
  std::vector<std::string> open = {};
  /// Only the features that GDAL finds in the box xmin, ymin, xmax, ymax, as a query in space asks
  /// for them: from the layer's spatial index where it has one. The count of features is still
  /// that of the layer.
  std::optional<std::array<double, 4>> within = std::nullopt;
};

/// Throws with what GDAL said when it cannot read the file.
GdalLayer ReadWithGdal(const wxString& path, const GdalReadOptions& options = {});

/// Runs one of the tests' Python scripts under the python3 that has GDAL's bindings, and gives
/// what it printed: a line a fact, its words separated by tabs and escaped as gdal_read.py
/// escapes them, nothing for a word of \N alone. Throws with its output when it fails.
std::vector<std::vector<std::optional<std::string>>> RunPythonScript(
    const std::string& script, const std::vector<std::string>& arguments);

/// Runs GDAL's ogr2ogr with these arguments, to make a file as GDAL writes it. Throws with its
/// output when it fails.
void RunOgr2ogr(const std::vector<wxString>& arguments);

/// Writes `rows`, a JSON array of records in which null is None and NaN a float that is none, as
/// Python's csv.writer writes them with the quoting of that name: "MINIMAL", "ALL" or
/// "NONNUMERIC". Throws with Python's output when it fails.
void WriteWithPythonCsv(const wxString& path, const std::string& quoting, const std::string& rows);

/// Runs GDAL's ogrinfo likewise, as for a GIS program that adds a spatial index to a layer.
void RunOgrinfo(const std::vector<wxString>& arguments);
