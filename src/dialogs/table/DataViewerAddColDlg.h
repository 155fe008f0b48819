#pragma once

#include <optional>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/string.h>
#include <wx/textctrl.h>

#include "io/DbfFieldRules.h"
#include "table/DbfGridTableBase.h"
#include "ui/BaseDlg.h"

/// What the dialog starts with. The user may change all of it.
struct ColumnProposal {
  wxString name{};
  ColType type = ColType::real;
  bool time_variant = true;
  /// The values that the column is made for, if they are known, with their undefined flags: a real
  /// column then starts with the length and decimals that hold their digits.
  const std::vector<double>* values = nullptr;
  const std::vector<bool>* undefined = nullptr;
};

/// "Add Variable": ends with `wxID_OK` when it has inserted a column into the table.
class DataViewerAddColDlg : public BaseDlg {
 public:
  DataViewerAddColDlg(wxWindow* parent, DbfGridTableBase& table,
                      const ColumnProposal& proposal = {});

  // Of the new column.
  int GetColId() const { return col_id_; }
  wxString GetColName() const { return table_.GetColName(col_id_); }

 private:
  void SetType(ColType type);
  void OnChoiceType();
  void OnNameChange();
  void OnOkClick();

  /// Marks the entries that are invalid. Nothing when one is.
  std::optional<ColProperties> ReadEntries();
  void UpdateOkButton();
  void UpdateMinMaxValues(const std::optional<ColProperties>& column);

  DbfGridTableBase& table_;
  /// The usual length and decimals of a real column, or those for the proposal's values.
  DbfRealFormat real_format_;
  ColType type_ = ColType::real;
  int col_id_ = DbfGridTableBase::kNoColumn;

  wxTextCtrl& name_ = Find<wxTextCtrl>("ID_TEXT_NEW_NAME");
  wxRadioButton& time_variant_ = Find<wxRadioButton>("ID_TIME_INV_NO");
  wxChoice& types_ = Find<wxChoice>("ID_CHOICE_TYPE");
  wxChoice& insert_pos_ = Find<wxChoice>("ID_CHOICE_INSERT_POS");
  wxTextCtrl& length_ = Find<wxTextCtrl>("ID_TEXT_LENGTH");
  wxTextCtrl& decimals_ = Find<wxTextCtrl>("ID_TEXT_DECIMALS");
  wxTextCtrl& displayed_decimals_ = Find<wxTextCtrl>("ID_TEXT_DISPLAYED_DECIMALS");
  wxButton& ok_ = Find<wxButton>("wxID_OK");
};
