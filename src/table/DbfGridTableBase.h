#pragma once

#include <cstdint>
#include <vector>

#include <wx/grid.h>
#include <wx/string.h>

#include "linking/HighlightState.h"
#include "linking/TableState.h"
#include "table/DbfColContainer.h"

/// The attribute table of a project, which the table view's grid shows and every analysis reads.
///
/// A column id is a column's place in the table, whatever order the grid shows. A row is a place in
/// the grid, and an observation a place in the file; all vectors of values go by observation.
class DbfGridTableBase : public wxGridTableBase,
                         public HighlightStateObserver,
                         public TableStateObserver {
 public:
  static constexpr int kNoColumn = -1;

  ~DbfGridTableBase() override;

  // What the grid asks.
  int GetNumberRows() override;
  int GetNumberCols() override;
  bool IsEmptyCell(int row, int col) override;
  wxString GetValue(int row, int col) override;
  void SetValue(int row, int col, const wxString& text) override;
  wxString GetRowLabelValue(int row) override;
  wxString GetColLabelValue(int col) override;

  /// Repaints the grid, if there is one. For whoever has written values.
  void RefreshView() const;

  // Files.
  wxString GetDbfFileName() const;
  wxString GetTimeDbfFileName() const;
  wxString GetTableName() const;
  bool ChangedSinceLastSave() const;
  void SetChangedSinceLastSave(bool changed);

  // Time.
  int GetTimeSteps() const;
  bool IsTimeVariant() const;
  /// Empty for a period that the table does not have.
  wxString GetTimeString(int period) const;
  std::vector<wxString> GetTimeStrings() const;
  /// Whether the table was opened from, or converted to, a pair of files, even of one period.
  bool IsSpaceTime() const;
  wxString GetSpaceIdFieldName() const;
  /// Such a field refuses every change, and no other column may take its name.
  bool IsSpaceTimeIdField(const wxString& name) const;

  /// The period on show. Whoever changes it notifies the project's `FramesManager`.
  int curr_time_step = 0;

  // Columns.
  DbfColContainer& Column(int col);
  const DbfColContainer& Column(int col) const;
  ColType GetColType(int col) const;
  wxString GetColName(int col) const;
  int GetColLength(int col) const;
  int GetColDecimals(int col) const;
  bool IsColNumeric(int col) const;
  bool IsColTimeVariant(int col) const;
  bool IsColTimeVariantByName(const wxString& name) const;
  /// Without regard to case or to blanks at the ends; `kNoColumn` when there is none.
  int FindColId(const wxString& name) const;
  bool ColNameExists(const wxString& name) const;

  // Column ids and names, in the order in which the grid shows them.
  std::vector<int> FillColIdMap() const;
  std::vector<int> FillNumericColIdMap() const;
  std::vector<int> FillIntegerColIdMap() const;
  std::vector<wxString> FillNumericNameList() const;

  // Numbers, with 0 for an undefined value. Empty for a column of texts or dates.
  ByPeriod<double> GetColData(int col) const;
  std::vector<double> GetColDataForTime(int col, int period) const;
  void GetMinMaxVals(int col, std::vector<double>& min, std::vector<double>& max) const;

  std::vector<bool> GetColUndefined(int col, int period) const;

  /// A column of zeros, empty texts or undefined dates. The ids from `pos` on grow by one.
  bool InsertCol(int pos, const ColProperties& properties);
  bool DeleteCol(int pos);
  /// The user has dragged a column to another place in the grid.
  void notifyColMove();

  // Selection by row.
  bool IsSelected(int row) const;
  void Select(int row);
  void Deselect(int row);
  void SelectOnlyRow(int row);
  void ClearSelection();

  // Row order. The caller refreshes the view.
  int GetSortingCol() const;
  bool IsSortingAscending() const;
  /// Record order.
  void SortByDefaultDecending();
  /// Reversed record order.
  void SortByDefaultAscending();
  void SortByCol(int col, bool ascending);
  void MoveSelectedToTop();
};
