/*
 * Creates the benchmark files that are absent, and reads them back for the jobs. The layers and
 * the weights are written from one list of cells, and the CSV is then exported from the polygons'
 * table. Failures that the writers and readers report as values are turned into exceptions here.
 */
#include "bench/Inputs.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "bench/SyntheticLayer.h"
#include "io/DbfFileReader.h"
#include "io/Ppoint.h"
#include "io/Shape.h"
#include "io/oShapeFileTriplet.h"
#include "table/CsvExport.h"
#include "util/FileNames.h"
#include "util/StagedFiles.h"

namespace {

bool IsAbsent(const wxString& path) { return !std::filesystem::exists(GenUtils::NativePath(path)); }

// Each cell gives one shape and one table row. The values must be written in the order of the
// field list: ID, the three X columns, Y, EVENTS, BASE.
void WriteLayer(const wxString& path, Shapefile::ShapeType type, const std::vector<Cell>& cells) {
  oShapeFileTriplet layer(path, Box(),
                          {{"ID", 'N', 9, 0},
                           {"X1", 'N', 18, 9},
                           {"X2", 'N', 18, 9},
                           {"X3", 'N', 18, 9},
                           {"Y", 'N', 18, 9},
                           {"EVENTS", 'N', 9, 0},
                           {"BASE", 'N', 9, 0}},
                          type);
  PolygonShape polygon;
  Ppoint point;
  for (const Cell& cell : cells) {
    if (type == Shapefile::POLYGON) {
      polygon.AssignPointData(cell.ring);
      layer.WriteShape(polygon);
    } else {
      point.AssignPoint(cell.point.x, cell.point.y);
      layer.WriteShape(point);
    }
    layer.WriteDbfInt(cell.id);
    for (const double x : cell.x) layer.WriteDbfDouble(x);
    layer.WriteDbfDouble(cell.y).WriteDbfInt(cell.events).WriteDbfInt(cell.base);
  }
  if (!layer.Close()) throw std::runtime_error(layer.Error().utf8_string());
}

void WriteContiguity(const wxString& path, const std::vector<Cell>& cells) {
  StagedFiles files;
  std::ostream& out = files.Open(path);
  // For 100 cells the header reads `0 100 polygons ID`. The last word names the column whose
  // values identify the cells below.
  out << "0 " << cells.size() << " polygons ID\r\n";
  for (const Cell& cell : cells) {
    out << cell.id << ' ' << cell.neighbour_ids.size() << "\r\n";
    const char* separator = "";
    // `exchange` returns the empty separator the first time and a blank from then on, so the ids
    // 4, 7 and 9 become `4 7 9`. A cell without neighbours gets an empty line.
    for (const int id : cell.neighbour_ids) out << std::exchange(separator, " ") << id;
    out << "\r\n";
  }
  if (!files.Commit()) throw std::runtime_error(files.Error().utf8_string());
}

void WriteCsv(const wxString& path, const wxString& layer) {
  const auto project = ProjectOf(LoadDbfProject(GenUtils::SiblingFile(layer, "dbf")));
  const wxString error = ExportTableToCsv(*project->GetGridBase(), path, /*include_names=*/true);
  if (!error.empty()) throw std::runtime_error(error.utf8_string());
}

}  // namespace

// Takes the loading result by value, so that the project can be moved out and the caller becomes
// its owner.
std::unique_ptr<Project> ProjectOf(LoadedProject loaded) {
  if (!loaded.project) throw std::runtime_error(loaded.error.utf8_string());
  return std::move(loaded.project);
}

void Inputs::Generate(int num_records) const {
  // The cells are made only when a file needs them. Since their seed is fixed, one file can be
  // deleted and written again to match the others, as long as `num_records` is the same.
  if (IsAbsent(Polygons()) || IsAbsent(Points()) || IsAbsent(QueenWeights())) {
    std::filesystem::create_directories(GenUtils::NativePath(folder_));
    const std::vector<Cell> cells = MakeSyntheticLayer(num_records);
    if (IsAbsent(Polygons())) WriteLayer(Polygons(), Shapefile::POLYGON, cells);
    if (IsAbsent(Points())) WriteLayer(Points(), Shapefile::POINT, cells);
    if (IsAbsent(QueenWeights())) WriteContiguity(QueenWeights(), cells);
  }
  // Comes last because it reads the table that is written beside the polygons.
  if (IsAbsent(Csv())) WriteCsv(Csv(), Polygons());
}

std::vector<double> Inputs::Column(const wxString& name) const {
  const DbfFileReader table(GenUtils::SiblingFile(Polygons(), "dbf"));
  // Sized to the record count before the read, which fills it in record order.
  std::vector<double> values(table.getNumRecords());
  if (!table.ReadColumnDoubleByName(name, values)) {
    throw std::runtime_error(("Cannot read " + name + " of " + table.GetFileName()).utf8_string());
  }
  return values;
}
