/*
 * Holds a table and its optional layer of shapes together, and lets the project count as valid
 * only once the two fit. Construction makes a table without columns, and one of the Init methods
 * then swaps in the real one. For a layer, the header, the index and the main file are read in
 * that order, and the first failure ends the work with a message. The path and the in-memory flag
 * together tell where the shapes live, so code that changes one must consider the other.
 */
#include "project/Project.h"

#include <utility>
#include <vector>

#include <wx/filename.h>

#include "io/InputFile.h"
#include "io/ShapefileBuilder.h"
#include "io/ShapefileFormat.h"
#include "io/ShapefileReader.h"
#include "util/FileNames.h"

namespace {

/// Why a layer of that type cannot be opened, or nothing.
wxString TypeError(Shapefile::ShapeType type) {
  const Shapefile::ShapeType plain = Shapefile::PlainType(type);
  if (plain == Shapefile::POINT || plain == Shapefile::POLYGON) return {};
  const wxString kind = plain == Shapefile::POLY_LINE ? wxString("line data")
                                                      : wxString::Format("shape type %d", type);
  return "Plexa does not support Shapefiles with " + kind +
         " at this time.  Please choose a Shapefile with either point or polygon data.";
}

}  // namespace

Project::Project(int num_records) : num_records_(num_records) { SetTable({.rows = num_records}); }

// Members are destroyed in reverse order of declaration, so the table goes before the highlight
// and table states whose pointers it was given. Keep that order in the class.
Project::~Project() = default;

void Project::InitFromTable(TableContents table) {
  SetTable(std::move(table));
  is_valid_ = true;
}

void Project::InitFromShapefile(TableContents table, const wxString& shp_path) {
  SetTable(std::move(table));
  shp_path_ = GenUtils::SiblingFile(shp_path, "shp");
  open_error_message_ = OpenShpFile(shp_path_);
  is_valid_ = open_error_message_.empty();
}

// The old table is destroyed here, so a pointer taken from `GetGridBase` before an Init call must
// not be used after it.
void Project::SetTable(TableContents table) {
  grid_base_ =
      std::make_unique<DbfGridTableBase>(std::move(table), GetHighlightState(), GetTableState());
}

wxString Project::OpenShpFile(const wxString& path) {
  const wxString index_path = GenUtils::SiblingFile(path, "shx");
  // Cleared first, so that each early return below leaves no checksums; they are stored only when
  // both files have been read.
  shape_file_checksums_ = {};
  Shapefile::Header header;
  if (!Shapefile::ReadHeader(path, header)) return Shapefile::UnreadableError(path);
  if (wxString error = TypeError(header.shape_type); !error.empty()) return error;

  FileChecksum shp;
  FileChecksum shx;
  if (!Shapefile::ReadIndex(index_path, index_data, &shx)) {
    return Shapefile::UnreadableError(index_path);
  }
  // The index has a shape type of its own, apart from the one checked above, and it is reduced
  // before `ReadMain` is given the index.
  index_data.header.shape_type = Shapefile::PlainType(index_data.header.shape_type);
  // With 100 rows and 99 records the layer is refused here, before the main file is read.
  if (std::ssize(index_data.records) != num_records_) {
    return Shapefile::CountMismatchError(index_data.records.size(), num_records_);
  }
  if (!Shapefile::ReadMain(index_data, path, main_data, &shp)) {
    return Shapefile::UnreadableError(path);
  }
  shape_file_checksums_ = {shp, shx};
  return {};
}

wxString Project::GetMainDir() const {
  const wxString folder = wxFileName(GetMainFullPath()).GetPathWithSep();
  return folder.empty() ? wxString("./") : folder;
}

wxString Project::GetMainName() const { return wxFileName(GetMainFullPath()).GetName(); }

wxString Project::GetMainFullPath() const {
  return shp_path_.empty() ? grid_base_->GetDbfFileName() : shp_path_;
}

bool Project::IsSaveInPlaceAllowed() const {
  return grid_base_->HasDbfFile() && !shp_in_memory_only_;
}

void Project::MarkShapesSaved(const wxString& shp_path) {
  shp_path_ = shp_path;
  shp_in_memory_only_ = false;
  // Taken anew from the files just saved, since later saves compare the disk with these values.
  shape_file_checksums_ = {ChecksumOfFile(shp_path),
                           ChecksumOfFile(GenUtils::SiblingFile(shp_path, "shx"))};
}

void Project::CreateShapefileFromPoints(std::span<const double> x, std::span<const double> y) {
  // The first test also makes a second call do nothing, as the flag set below ends the table-only
  // state.
  if (!IsTableOnlyProject() || std::ssize(x) != num_records_ || y.size() != x.size()) return;
  Shapefile::BuildPointLayer(x, y, index_data, main_data);
  shp_in_memory_only_ = true;
}

void Project::AddNeighborsToSelection() {
  const std::shared_ptr<const GalWeight> weight = weights_manager_.GetCurrentWeight();
  if (!weight) return;

  const std::vector<bool>& selected = highlight_state_->GetHighlight();
  // Starts as a copy of the selection, so that neither a selected observation nor one reached
  // twice is added. The loop goes by `selected`, not by this, so the selection grows by one step
  // only: if 0 is selected, with neighbor 1, whose neighbor is 2, only 1 is added.
  std::vector<bool> reached = selected;
  std::vector<int> added;
  for (int obs = 0; obs < num_records_; ++obs) {
    if (!selected[obs]) continue;
    for (const int neighbor : weight->gal[obs].GetData()) {
      if (!reached[neighbor]) added.push_back(neighbor);
      reached[neighbor] = true;
    }
  }
  if (!added.empty()) highlight_state_->SendDelta(std::move(added), {});
}

void Project::StepTime(int step) {
  if (!grid_base_->IsTimeVariant()) return;
  grid_base_->FinishEditing();
  const int periods = grid_base_->GetTimeSteps();
  // Adding `periods` keeps the sum from being negative: with 4 periods, step -1 from period 0
  // gives (0 - 1 + 4) % 4 = 3. Observers are notified after this, so they find the new period.
  grid_base_->curr_time_step = (grid_base_->curr_time_step + step % periods + periods) % periods;
  frames_manager_->notifyObservers();
}
