#pragma once

#include <wx/string.h>

#include "ui/BaseDlg.h"

class DbfGridTableBase;

/// Gives the table a first column that numbers the observations, for a weights file to name them.
class AddIdVariable : public BaseDlg {
 public:
  AddIdVariable(wxWindow* parent, DbfGridTableBase& table);

  /// In upper case.
  wxString GetIdVarName() const;

 private:
  void OnOkClick();

  DbfGridTableBase& table_;
};
