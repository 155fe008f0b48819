/*
 * Turns files on disk into a project, or into the text that tells the user why not. Each loader
 * first recovers interrupted saves, then checks for the layer's files where there is one, reads
 * the table, and hands it to `TableProject` or `LayerProject`. The table is read before the
 * shapes, because its number of rows fixes the number of records that the layer must match. A
 * refusal at any step returns a null project, so callers must test for that before using it.
 */
#include "project/ProjectLoading.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/filename.h>

#include "io/CsvReader.h"
#include "io/DbfFileReader.h"
#include "table/TableReading.h"
#include "util/FileNames.h"
#include "util/StagedFiles.h"

namespace {

constexpr char kDbfError[] = "There was a problem reading in the DBF file.";

LoadedProject Refusal(const wxString& error) { return {nullptr, error}; }

/// A save of these files that was cut short is finished or undone first, so that they belong
/// together, and the user is told so.
void RecoverSaves(std::initializer_list<wxString> paths) {
  for (const wxString& path : paths) StagedFiles::RecoverInterrupted(path);
}

// For reasons that need a lead-in; texts that are already whole go straight to `Refusal`.
LoadedProject Invalid(const wxString& reason) {
  return Refusal("Could not open new project: " + reason);
}

/// Empty when all three files of the layer are there.
wxString MissingFilesError(const wxFileName& layer) {
  bool shp = false;
  bool shx = false;
  bool dbf = false;
  if (GenUtils::ExistsShpShxDbf(layer, &shp, &shx, &dbf)) return {};

  const wxString base = layer.GetName();
  wxString missing = base + ".shx and " + base + ".dbf.";
  // Names one file when the main file is there with just one of the other two: with the .shx found
  // and the .dbf not, the text ends in ".dbf.". When both are missing, the line above stands.
  if (shp && shx != dbf) missing = base + (shx ? ".dbf." : ".shx.");
  return "Error: " + base + ".shp, " + base + ".shx, and " + base +
         ".dbf were not found together in the same file directory. Could not find " + missing;
}

LoadedProject TableProject(TableContents table) {
  // The row count is read in a statement of its own, before the next one moves the table away.
  auto project = std::make_unique<Project>(table.rows);
  project->InitFromTable(std::move(table));
  return {std::move(project), {}};
}

LoadedProject LayerProject(TableContents table, const wxString& layer_path) {
  auto project = std::make_unique<Project>(table.rows);
  project->InitFromShapefile(std::move(table), layer_path);
  // The message is taken from the project before the project is destroyed on return, so a layer
  // that failed to open never reaches the caller.
  if (!project->IsValid()) return Invalid(project->GetOpenErrorMessage());
  return {std::move(project), {}};
}

}  // namespace

LoadedProject LoadShapefileProject(const wxString& shp_path) {
  // Must come before the files are looked for and read, or a half-finished save could be taken for
  // the layer's present state.
  RecoverSaves({shp_path});
  if (const wxString error = MissingFilesError(shp_path); !error.empty()) return Refusal(error);
  // The reader has a name because it is asked again after a failure, to add its own problem to the
  // general message.
  const DbfFileReader reader(GenUtils::SiblingFile(shp_path, "dbf"));
  auto table = ReadDbfTable(reader);
  return table ? LayerProject(std::move(*table), shp_path)
               : Refusal(reader.WithOpenProblem(kDbfError));
}

LoadedProject LoadDbfProject(const wxString& path) {
  RecoverSaves({path});
  const DbfFileReader reader(path);
  auto table = ReadDbfTable(reader);
  return table ? TableProject(std::move(*table)) : Refusal(reader.WithOpenProblem(kDbfError));
}

LoadedProject LoadCsvProject(const wxString& path, bool first_line_has_names) {
  RecoverSaves({path});
  std::vector<std::string> names;
  CsvTable cells;
  if (wxString error; !ReadCsvTable(path, cells, first_line_has_names, error, &names)) {
    return Refusal(CsvLoadError(error));
  }
  return TableProject(TableFromCsv(cells, names, path));
}

LoadedProject LoadSpaceTimeProject(const SpaceTimeSource& source) {
  RecoverSaves({source.space_path, source.time_path});
  // Without shapes no layer files are needed, so the check is skipped and `error` starts empty. It
  // is then reused for the reason that `ReadSpaceTimeTable` gives when the tables cannot be
  // joined.
  wxString error = source.with_shapes ? MissingFilesError(source.space_path) : wxString();
  if (!error.empty()) return Refusal(error);

  auto table = ReadSpaceTimeTable(
      DbfFileReader(source.space_path), DbfFileReader(source.time_path),
      {source.space_id_field, source.time_space_id_field, source.time_field}, error);
  if (!table) return Invalid(error);
  return source.with_shapes ? LayerProject(std::move(*table), source.space_path)
                            : TableProject(std::move(*table));
}

wxString CsvLoadError(const wxString& reason) {
  return "There was a problem reading in the CSV: " + reason;
}
