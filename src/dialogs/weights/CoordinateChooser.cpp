/*
 * Two pairs of choices, a source and a period for each axis, are turned into coordinates. A source
 * list holds the centres first, if there are any, and then the numeric columns in the order of
 * `col_ids_`. `ColumnOf` undoes that layout, and the other methods go through it to tell a column
 * from a centre. Call `IsComplete` and `Refusal` before `Read`, which does not check for itself.
 */
#include "dialogs/weights/CoordinateChooser.h"

#include <utility>

#include "project/Project.h"
#include "table/UndefinedValues.h"
#include "ui/Controls.h"

namespace {

// The values are the positions in each axis's `centers`, so both must keep the same order.
enum CenterItem { kCentroids, kMeanCenters };

}  // namespace

CoordinateChooser::CoordinateChooser(const wxWindow& dialog, Project& project,
                                     std::function<void()> on_change)
    : project_(project),
      table_(*project.GetGridBase()),
      on_change_(std::move(on_change)),
      col_ids_(table_.FillNumericColIdMap()),
      x_{FindControl<wxChoice>(dialog, "IDC_XCOORDINATES"),
         FindControl<wxChoice>(dialog, "IDC_XCOORD_TIME"),
         {"<X-Centroids>", "<X-Mean-Centers>"}},
      y_{FindControl<wxChoice>(dialog, "IDC_YCOORDINATES"),
         FindControl<wxChoice>(dialog, "IDC_YCOORD_TIME"),
         {"<Y-Centroids>", "<Y-Mean-Centers>"}} {
  Connect(x_, y_);
  Connect(y_, x_);
}

void CoordinateChooser::Enable(bool enable) {
  for (const Axis* axis : {&x_, &y_}) {
    // A period can be chosen only for a column that varies in time, so this must run again
    // whenever a source changes.
    const std::optional<int> col = ColumnOf(*axis);
    axis->source.Enable(enable);
    axis->periods.Enable(enable && col && table_.IsColTimeVariant(*col));
  }
}

void CoordinateChooser::FollowInsertedColumn() {
  // Each old column now stands one place further right: ids 0 and 2 become 1 and 3. The lists keep
  // their items, so selections still match.
  for (int& col : col_ids_) ++col;
}

bool CoordinateChooser::IsComplete() const {
  return x_.source.GetSelection() != wxNOT_FOUND && y_.source.GetSelection() != wxNOT_FOUND;
}

std::optional<wxString> CoordinateChooser::Refusal() const {
  for (const Axis* axis : {&x_, &y_}) {
    if (const std::optional<int> col = ColumnOf(*axis)) {
      if (auto error = UndefinedValuesError(table_, *col, PeriodOf(*axis, *col))) return error;
    }
  }
  return std::nullopt;
}

Coordinates CoordinateChooser::Read() const {
  return {Values(x_, &Coordinates::x), Values(y_, &Coordinates::y)};
}

void CoordinateChooser::Connect(Axis& axis, Axis& other) {
  axis.periods.Show(table_.IsTimeVariant());
  if (table_.IsTimeVariant()) {
    axis.periods.Set(table_.GetTimeStrings());
    axis.periods.SetSelection(0);
  }
  // Without a layer there are no centres to offer. This has to precede the filling, and the axis
  // then starts with nothing selected.
  if (project_.IsTableOnlyProject()) axis.centers.clear();
  FillSources(axis);
  if (!axis.centers.empty()) axis.source.SetSelection(kCentroids);

  // The handlers keep references to the axes, which are members, so the chooser must stay at its
  // address.
  BindChange(axis.source, [this, &axis, &other] { OnSourceSelected(axis, other); });
  BindChange(axis.periods, [this, &axis] {
    FillSources(axis);
    on_change_();
  });
}

void CoordinateChooser::FillSources(Axis& axis) const {
  std::vector<wxString> items = axis.centers;
  for (const int col : col_ids_) {
    wxString& item = items.emplace_back(table_.GetColName(col));
    if (table_.IsColTimeVariant(col)) item += " (" + axis.periods.GetStringSelection() + ")";
  }
  // `Set` drops the selection, so it is saved and put back. A new period changes only the texts
  // and not the number or order of items, so the position still means the same source.
  const int selection = axis.source.GetSelection();
  axis.source.Set(items);
  axis.source.SetSelection(selection);
}

void CoordinateChooser::OnSourceSelected(const Axis& axis, Axis& other) {
  // When neither axis is a column, the other one takes over the kind just chosen. Choosing
  // X-Mean-Centers while y is at the centroids thus moves y to the mean centres.
  if (!ColumnOf(axis) && !ColumnOf(other)) other.source.SetSelection(axis.source.GetSelection());
  Enable(true);
  on_change_();
}

std::optional<int> CoordinateChooser::ColumnOf(const Axis& axis) const {
  // With two centres, item 3 gives 1 and so the second column, while item 0 gives -2. No selection
  // counts as -1 and comes out negative as well.
  const auto index = axis.source.GetSelection() - std::ssize(axis.centers);
  return index >= 0 ? std::optional(col_ids_[index]) : std::nullopt;
}

// `part` picks the x or the y vector from the centres; a column needs no such choice.
std::vector<double> CoordinateChooser::Values(const Axis& axis,
                                              std::vector<double> Coordinates::*part) const {
  if (const std::optional<int> col = ColumnOf(axis)) {
    return table_.Column(*col).GetDoubleVec(PeriodOf(axis, *col));
  }
  const bool mean_centers = axis.source.GetSelection() == kMeanCenters;
  return project_.GetGeometry().GetLocatedCenters(mean_centers ? CenterKind::mean_center
                                                               : CenterKind::centroid).*
         part;
}

int CoordinateChooser::PeriodOf(const Axis& axis, int col) const {
  return table_.IsColTimeVariant(col) ? axis.periods.GetSelection() : 0;
}
