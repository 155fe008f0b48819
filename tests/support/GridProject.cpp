/*
 * Makes projects for tests from a grid of unit squares and lists of values. The grid is written
 * into the caller's folder and loaded as a shapefile project, then each variable is appended as a
 * real column and filled period by period.
 */
#include "support/GridProject.h"

#include <numeric>
#include <stdexcept>

#include "io/PolygonLayers.h"
#include "project/ProjectLoading.h"

namespace {

template <class Number>
std::vector<Number> Ascending(Number first, int count) {
  std::vector<Number> numbers(count);
  std::iota(numbers.begin(), numbers.end(), first);
  return numbers;
}

}  // namespace

// There is one edge more than there are squares: 3 columns take the x edges 0, 1, 2 and 3.
wxString WriteGrid(const TempFolder& folder, int rows, int columns) {
  const wxString path = folder.Path("grid.shp");
  if (!CreateGridShapefile(path, Ascending(0.0, columns + 1), Ascending(0.0, rows + 1))) {
    throw std::runtime_error("The grid was not written");
  }
  return path;
}

std::unique_ptr<Project> GridProject(const TempFolder& folder, int rows, int columns,
                                     const std::vector<GridColumn>& variables) {
  std::unique_ptr<Project> project = LoadShapefileProject(WriteGrid(folder, rows, columns)).project;
  DbfGridTableBase& table = *project->GetGridBase();
  for (const auto& [name, values] : variables) {
    const int periods = std::ssize(values);
    // The table must have the time steps before a column with that many periods goes in. With one
    // step so far, 3 values convert it to the years 2000, 2001 and 2002.
    if (wxString error;
        periods > table.GetTimeSteps() &&
        !table.ConvertToSpaceTime(folder.Path("grid.dbf"), folder.Path("grid_time.dbf"), 0, "YEAR",
                                  Ascending<std::int64_t>(2000, periods), error)) {
      throw std::runtime_error(error.utf8_string());
    }
    const int col = table.GetNumberCols();
    table.InsertCol(col, {name, ColType::real, 20, 6, 6, periods});
    for (int t = 0; t < periods; ++t) table.Column(col).SetFromDoubleVec(values[t], t);
  }
  // Comes after the last insert, so that filling the table leaves nothing to save.
  table.SetChangedSinceLastSave(false);
  return project;
}
