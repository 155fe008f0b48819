#pragma once

#include <map>
#include <vector>

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "table/DbfGridTableBase.h"
#include "ui/BaseDlg.h"

/// "Variable Properties": renames the columns and changes their lengths and decimals, one row of
/// its grid a column. Each edit is checked against the rules of a DBF field as it is made, and
/// none reaches the table before "Apply".
class DataViewerEditFieldPropertiesDlg : public BaseDlg {
 public:
  DataViewerEditFieldPropertiesDlg(wxWindow* parent, DbfGridTableBase& table);

 private:
  enum GridCol { kName, kType, kLength, kDecimals, kDisplayed, kTimeInvariant };

  void CreateControls();
  void FillRow(int row);
  void ShowFieldProperties(int row);
  void ColourNames();
  void OnCellEdit(wxGridEvent& event);
  /// Refuses the edit, telling the user why unless `message` is empty.
  void Refuse(wxGridEvent& event, const wxString& message);
  /// What every accepted edit of `row` is followed by.
  void Accepted(int row);
  void OnApplyButton();
  void OnClose(wxCloseEvent& event);

  const DbfColContainer& ColumnOf(int row) const { return table_.Column(col_id_map_[row]); }
  bool IsRealRow(int row) const { return ColumnOf(row).Properties().type == ColType::real; }
  int IntCell(int row, int col) const;
  void SetIntCell(int row, int col, int value);
  /// The upper-case names that the rows show, with `row` showing `name`.
  std::map<wxString, int> CountNames(int row, const wxString& name) const;

  DbfGridTableBase& table_;
  const bool is_space_time_;
  const std::vector<int> col_id_map_;
  std::map<wxString, int> name_counts_;
  bool apply_was_enabled_ = false;
  bool editor_open_ = false;

  wxGrid* field_grid_ = nullptr;
  wxGridSizer* minmax_sizer_ = nullptr;
  wxStaticText* max_label_ = nullptr;
  wxStaticText* max_value_ = nullptr;
  wxStaticText* min_label_ = nullptr;
  wxStaticText* min_value_ = nullptr;
  wxButton* apply_button_ = nullptr;
};
