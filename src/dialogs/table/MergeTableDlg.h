#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "io/DbfFileReader.h"
#include "table/DbfGridTableBase.h"
#include "table/TableMerge.h"
#include "ui/BaseDlg.h"

/// "Merge Table Data": brings fields of another DBF file of as many records into the table, by
/// record order or by matching key values. It ends with `wxID_OK` once it has merged.
class MergeTableDlg : public BaseDlg {
 public:
  MergeTableDlg(wxWindow* parent, DbfGridTableBase& table);

 private:
  void Init();
  void UpdateMergeButton();
  void ResetImport();
  void OnOpenClick();
  void MoveItems(wxListBox& from, wxListBox& to, bool all);
  void OnMergeClick();
  /// The names of the new columns, in the order of the include list; nothing when the user gives
  /// up.
  std::optional<std::vector<MergedField>> ChooseNames();
  /// Empty when the user cancels.
  wxString AskNewFieldName(const wxString& name, const std::set<wxString>& chosen);
  bool IsNameFree(const wxString& name, const std::set<wxString>& chosen) const;

  DbfGridTableBase& table_;
  std::unique_ptr<DbfFileReader> dbf_reader_;
  std::set<wxString> table_fnames_;
  std::map<wxString, int> dbf_fname_to_index_;
  std::set<wxString> dup_fnames_;
  std::vector<int> col_id_map_;

  wxTextCtrl& input_file_name_ = Find<wxTextCtrl>("ID_INPUT_FILE_TEXT");
  wxRadioButton& key_val_rb_ = Find<wxRadioButton>("ID_KEY_VAL_RB");
  wxRadioButton& rec_order_rb_ = Find<wxRadioButton>("ID_REC_ORDER_RB");
  wxChoice& current_key_ = Find<wxChoice>("ID_CURRENT_KEY_CHOICE");
  wxChoice& import_key_ = Find<wxChoice>("ID_IMPORT_KEY_CHOICE");
  wxListBox& exclude_list_ = Find<wxListBox>("ID_EXCLUDE_LIST");
  wxListBox& include_list_ = Find<wxListBox>("ID_INCLUDE_LIST");
};
