#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>

#include <wx/string.h>

class wxWindow;

#include "classification/CatClassifManager.h"
#include "io/ShapefileModel.h"
#include "linking/FramesManager.h"
#include "linking/HighlightState.h"
#include "linking/TableState.h"
#include "project/ProjectGeometry.h"
#include "table/DbfGridTableBase.h"
#include "table/TableContents.h"
#include "util/Checksum.h"
#include "util/Observable.h"
#include "weights/WeightsManager.h"

/// A table, with or without a layer of shapes, and all that its views share. It outlives every
/// window that is registered with its `FramesManager`. See ProjectLoading.h for how one is made.
class Project {
 public:
  /// Of the variables that one view can ask for.
  static constexpr int kNumDefaultVars = 4;

  /// Not valid, and with a table without columns, until one of the two below has succeeded.
  explicit Project(int num_records);
  ~Project();

  // The table has a row for each record.
  void InitFromTable(TableContents table);
  /// Leaves the project invalid unless the layer has a point or a polygon for each row.
  void InitFromShapefile(TableContents table, const wxString& shp_path);

  bool IsValid() const { return is_valid_; }
  wxString GetOpenErrorMessage() const { return open_error_message_; }

  int GetNumRecords() const { return num_records_; }
  bool IsTableOnlyProject() const { return shp_path_.empty() && !shp_in_memory_only_; }

  DbfGridTableBase* GetGridBase() const { return grid_base_.get(); }
  HighlightState* GetHighlightState() const { return highlight_state_.get(); }
  TableState* GetTableState() const { return table_state_.get(); }
  FramesManager* GetFramesManager() const { return frames_manager_.get(); }
  CatClassifManager* GetCatClassifManager() { return &cat_classif_manager_; }
  WeightsManager* GetWeightsManager() { return &weights_manager_; }
  /// The centres of the shapes, and what follows from them.
  ProjectGeometry& GetGeometry() { return geometry_; }

  // Of the layer's main file, or else of the table's file.
  wxString GetMainDir() const;  ///< Ends in a separator.
  wxString GetMainName() const;
  wxString GetMainFullPath() const;

  /// Whether "Save" may write over the project's own files.
  bool IsSaveInPlaceAllowed() const;
  bool IsShpInMemoryOnly() const { return shp_in_memory_only_; }
  /// The shapes have been written or copied to this file, and live there from now on.
  void MarkShapesSaved(const wxString& shp_path);

  /// What the main file and the index held when the shapes were read from them or saved to them.
  /// They, or a copy of them, hold the shapes shown only while they still hold that. Nothing for a
  /// file that could not be read whole.
  struct ShapeFileChecksums {
    std::optional<FileChecksum> shp;
    std::optional<FileChecksum> shx;
  };
  const ShapeFileChecksums& GetShapeFileChecksums() const { return shape_file_checksums_; }

  /// Gives a table-only project a point for each observation. Nothing is written.
  void CreateShapefileFromPoints(std::span<const double> x, std::span<const double> y);

  /// Under the current weights, if there are any.
  void AddNeighborsToSelection();

  /// Shows the next period, or with -1 the previous, round and round.
  void StepTime(int step);

  Shapefile::Main main_data;  ///< A record for each observation, or none.
  Shapefile::Index index_data;

  // What the variable dialogs start from.
  std::array<wxString, kNumDefaultVars> default_var_name;
  std::array<int, kNumDefaultVars> default_var_time{};

  /// The project's one regression dialog while it is open, which clears this when it closes.
  wxWindow* regression_dlg = nullptr;

 private:
  void SetTable(TableContents table);
  /// What is wrong with the layer, or nothing.
  wxString OpenShpFile(const wxString& path);

  const int num_records_;
  bool is_valid_ = false;
  wxString open_error_message_;
  wxString shp_path_;  ///< Empty while no shapes are on disk.
  bool shp_in_memory_only_ = false;
  ShapeFileChecksums shape_file_checksums_;

  Owned<FramesManager> frames_manager_ = MakeOwned<FramesManager>();
  Owned<HighlightState> highlight_state_ = MakeOwned<HighlightState>(num_records_);
  Owned<TableState> table_state_ = MakeOwned<TableState>();
  std::unique_ptr<DbfGridTableBase> grid_base_;
  CatClassifManager cat_classif_manager_;
  WeightsManager weights_manager_{num_records_};
  ProjectGeometry geometry_{main_data};
};
