#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

#include "project/ProjectLoading.h"

/// Throws when there is none.
std::unique_ptr<Project> ProjectOf(LoadedProject loaded);

/// The folder of files that the jobs work on. Whatever cannot be read or written throws.
///
/// - polygons.shp: irregular cells with about six neighbours, in random record order.
/// - points.shp: one point a cell.
/// - table.csv: their table.
/// - queen.gal: the contiguity of the cells, keyed by ID.
///
/// Both layers have the columns ID, X1, X2, X3, Y (positive, with a spatial lag of 0.5), EVENTS and
/// BASE.
class Inputs {
 public:
  explicit Inputs(const wxString& folder) : folder_(folder) {}

  wxString Polygons() const { return folder_ + "/polygons.shp"; }
  wxString Points() const { return folder_ + "/points.shp"; }
  wxString Csv() const { return folder_ + "/table.csv"; }
  /// For a job that writes.
  wxString Output(const wxString& name) const { return folder_ + "/output-" + name; }
  wxString QueenWeights() const { return folder_ + "/queen.gal"; }

  /// Writes those that are absent, always the same for the same number of records.
  void Generate(int num_records) const;

  std::vector<double> Column(const wxString& name) const;

 private:
  wxString folder_;
};
