#pragma once

#include <span>
#include <string>

#include <wx/checkbox.h>

#include "ui/BaseDlg.h"

/// Shows the first line of a CSV file and asks whether it holds the names of the variables.
class ImportCsvDlg : public BaseDlg {
 public:
  /// `first_line` as `ReadCsvHeader` gives it.
  ImportCsvDlg(wxWindow* parent, std::span<const std::string> first_line);

  bool ContainsVarNames() const { return contains_var_names_.GetValue(); }

 private:
  wxCheckBox& contains_var_names_ = Find<wxCheckBox>("ID_INCLUDE_VAR_NAMES_CB");
};
