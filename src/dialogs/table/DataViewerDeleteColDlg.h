#pragma once

#include <vector>

#include <wx/choice.h>

#include "table/DbfGridTableBase.h"
#include "ui/BaseDlg.h"

/// "Delete Variable": deletes the chosen column at once, and stays open for the next. The fields
/// that join a space-time pair cannot be deleted.
class DataViewerDeleteColDlg : public BaseDlg {
 public:
  DataViewerDeleteColDlg(wxWindow* parent, DbfGridTableBase& table);

 private:
  void InitFieldChoices();
  /// A new choice in the place of the old one.
  void ReplaceFieldChoice();
  void OnFieldChoice();
  void OnDelete();

  DbfGridTableBase& table_;
  std::vector<int> col_id_map_;
  wxChoice* field_choice_ = &Find<wxChoice>("ID_FIELD_CHOICE");
};
