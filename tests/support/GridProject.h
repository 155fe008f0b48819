#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

#include "project/Project.h"
#include "support/TempFolder.h"

struct GridColumn {
  wxString name;
  ByPeriod<double> values;
};

/// Writes grid.shp: unit squares from the origin, which POLYID numbers from the top left, row by
/// row. Returns its path.
wxString WriteGrid(const TempFolder& folder, int rows, int columns);

/// That layer with further columns, and no unsaved changes. When one of them has several periods,
/// the project has as many, from the year 2000 on.
std::unique_ptr<Project> GridProject(const TempFolder& folder, int rows, int columns,
                                     const std::vector<GridColumn>& variables);
