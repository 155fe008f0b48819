#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <wx/choice.h>

#include "util/Coordinates.h"

class DbfGridTableBase;
class Project;

/// The x and the y of distance weights. Each is a numeric column in some period or, in a layer, the
/// centroids or the mean centres of the shapes, which cannot be mixed with each other.
class CoordinateChooser {
 public:
  /// Works the four choices of the weights creation dialog. `on_change` follows each choice that
  /// the user makes.
  CoordinateChooser(const wxWindow& dialog, Project& project, std::function<void()> on_change);
  CoordinateChooser(const CoordinateChooser&) = delete;
  CoordinateChooser& operator=(const CoordinateChooser&) = delete;

  void Enable(bool enable);
  /// The table has a new first column, which is not offered.
  void FollowInsertedColumn();

  bool IsComplete() const;
  /// Why the coordinates cannot be read: a column has undefined cells in its period, which would
  /// count as 0. Nothing once it is complete and they can be.
  std::optional<wxString> Refusal() const;
  /// Once it is complete. A record without a shape has NaN for the centres.
  Coordinates Read() const;

 private:
  struct Axis {
    wxChoice& source;
    wxChoice& periods;
    std::vector<wxString> centers;  ///< The items before the columns.
  };

  void Connect(Axis& axis, Axis& other);
  void FillSources(Axis& axis) const;
  void OnSourceSelected(const Axis& axis, Axis& other);
  /// Nothing for the centres, and while nothing is chosen.
  std::optional<int> ColumnOf(const Axis& axis) const;
  std::vector<double> Values(const Axis& axis, std::vector<double> Coordinates::*part) const;
  int PeriodOf(const Axis& axis, int col) const;

  Project& project_;
  const DbfGridTableBase& table_;
  const std::function<void()> on_change_;
  std::vector<int> col_ids_;
  Axis x_;
  Axis y_;
};
