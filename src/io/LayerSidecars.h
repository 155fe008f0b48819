#pragma once

#include <span>
#include <vector>

#include <wx/string.h>

#include "util/StagedFiles.h"

// Files beside a layer's main file that other programs read as describing the layer. Written
// under the name of another layer, new shapes and a new table make them wrong: a spatial index
// left from the old shapes makes GDAL answer a query in space from them, and another layer's
// coordinate system or code page is taken for the new one's.

/// The spatial indexes beside the main file `shp` that exist: .qix and .sbn, which GDAL looks for
/// in lower case only, whatever the case of the main file, and the .sbx of the .sbn.
std::vector<wxString> ExistingSpatialIndexes(const wxString& shp);

/// The .prj and .cpg beside the main file `shp` that exist, in either case, which readers look
/// for.
std::vector<wxString> ExistingPrjAndCpg(const wxString& shp);

/// Removes each with the set.
void RemoveWith(StagedFiles& files, std::span<const wxString> paths);
