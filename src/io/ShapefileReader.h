#pragma once

#include <wx/string.h>

#include "io/ShapefileModel.h"
#include "util/Checksum.h"

// Reading a layer's files whole. Each function takes the path of the very file that it reads, and
// gives the checksum of all that the file held to `checksum` when that is not null.
namespace Shapefile {

/// Of a main file or an index file.
[[nodiscard]] bool ReadHeader(const wxString& path, Header& header);

[[nodiscard]] bool ReadIndex(const wxString& path, Index& index, FileChecksum* checksum = nullptr);

/// Reads as many records as `index` has entries. They must lie back to back, in any order of their
/// numbers. Layers of points, polylines and polygons are read, with or without z and m values.
///
/// After a failure `main` has no records, but its header tells the type if that could be read.
[[nodiscard]] bool ReadMain(const Index& index, const wxString& path, Main& main,
                            FileChecksum* checksum = nullptr);

}  // namespace Shapefile

/// Whether the .shp that belongs with `path` holds lines, with or without z and m values.
bool IsPolyLineShapefile(const wxString& path);
