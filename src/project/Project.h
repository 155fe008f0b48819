#pragma once

#include <array>
#include <memory>
#include <span>

#include <wx/string.h>

#include "classification/CatClassifManager.h"
#include "io/ShapefileModel.h"
#include "linking/FramesManager.h"
#include "linking/HighlightState.h"
#include "linking/TableState.h"
#include "project/ProjectGeometry.h"
#include "table/DbfGridTableBase.h"
#include "weights/WeightsManager.h"

/// A table, with or without a layer of shapes, and all that its views share. It outlives every
/// window that is registered with its `FramesManager`. See ProjectLoading.h for how one is made.
class Project {
 public:
  /// Of the variables that one view can ask for.
  static constexpr int kNumDefaultVars = 4;

  explicit Project(int num_records);
  ~Project();

  int GetNumRecords() const;
  bool IsTableOnlyProject() const;

  DbfGridTableBase* GetGridBase() const;
  HighlightState* GetHighlightState() const;
  TableState* GetTableState() const;
  FramesManager* GetFramesManager() const;
  CatClassifManager* GetCatClassifManager();
  WeightsManager* GetWeightsManager();
  /// The centres of the shapes, and what follows from them.
  ProjectGeometry& GetGeometry();

  // Of the layer's main file, or else of the table's file.
  wxString GetMainDir() const;  ///< Ends in a separator.
  wxString GetMainName() const;
  wxString GetMainFullPath() const;

  /// Whether "Save" may write over the project's own files.
  bool IsSaveInPlaceAllowed() const;
  bool IsShpInMemoryOnly() const;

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
};
