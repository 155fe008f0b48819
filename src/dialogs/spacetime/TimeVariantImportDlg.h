#pragma once

#include <map>

#include <wx/string.h>

#include "ui/BaseDlg.h"

class DbfGridTableBase;

/// Groups columns of one period, one for each period of the table, into a new space-time
/// variable, and deletes them. It stays open for the next.
class TimeVariantImportDlg : public BaseDlg {
 public:
  TimeVariantImportDlg(wxWindow* parent, DbfGridTableBase& table);

 private:
  void ResetAllFields();
  void ClearNewFieldProperties();
  wxString DisplayText(int col) const;
  void UpdateCountText();
  bool IsCompatible(int col) const;
  void UpdateButtons();
  void UpdateCreateButton();
  void OnAddToListClick();
  void OnRemoveFrListClick();
  void OnMove(int step);
  void OnSortClick(bool reverse);
  void OnShowDetailsCheck();
  void OnOkClick();
  void EnableActions(bool enable);

  DbfGridTableBase& table_;
  const int num_periods_;
  std::map<wxString, wxString> all_fields_to_name_;
  std::map<wxString, wxString> name_to_all_fields_;
  bool show_details_ = false;
  /// The column whose type, length and decimals the new variable takes; none while the list is
  /// empty.
  wxString first_name_;
};
