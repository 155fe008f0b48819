#pragma once

#include <wx/string.h>

#include "io/ShapefileModel.h"

class StagedFiles;

// Writing a layer of plain points or polygons whole, into a set of files that the caller commits.
// After a false result the set holds the reason and cannot be committed. A model whose lengths do
// not suit its contents is refused, such as one read from a file with z or m values.
namespace Shapefile {

[[nodiscard]] bool WritePointIndex(StagedFiles& files, const wxString& path, const Index& index);
[[nodiscard]] bool WritePolygonIndex(StagedFiles& files, const wxString& path, const Index& index);
[[nodiscard]] bool WritePointMain(StagedFiles& files, const wxString& path, const Main& main);
[[nodiscard]] bool WritePolygonMain(StagedFiles& files, const wxString& path, const Main& main);

}  // namespace Shapefile
