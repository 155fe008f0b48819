#pragma once

#include <map>
#include <optional>
#include <utility>

#include <wx/listbox.h>

#include "dialogs/variables/VariableSettingsDlg.h"

class DbfGridTableBase;

/// Asks for the axes of a parallel coordinate plot, two or more, in order. Each period of a column
/// that varies in time is an entry of its own, so one column can be on several axes.
class PCPDlg : public BaseDlg {
 public:
  PCPDlg(wxWindow* parent, const DbfGridTableBase& table);

  /// In the order of the "Include" list. Nothing comes back after "Close".
  std::optional<ChosenVariables> Ask();

 private:
  void Move(wxListBox& from, wxListBox& to, bool all);
  void UpdateOkButton();

  const DbfGridTableBase& table_;
  /// The column and the period of each entry.
  std::map<wxString, std::pair<int, int>> entries_;
  wxListBox& m_exclude_list = Find<wxListBox>("ID_EXCLUDE_LIST");
  wxListBox& m_include_list = Find<wxListBox>("ID_INCLUDE_LIST");
};
