/*
 * Shows the existing column names and asks for a new one; "OK" closes the dialog only if
 * `AddIdColumn` succeeds with that name.
 */
#include "dialogs/weights/AddIdVariable.h"

#include <wx/listbox.h>

#include "project/ProjectWeights.h"

AddIdVariable::AddIdVariable(wxWindow* parent, DbfGridTableBase& table)
    : BaseDlg(parent, "IDD_ADD_ID_VARIABLE"), table_(table) {
  auto& existing = Find<wxListBox>("IDC_EXISTING_VARS_LIST");
  for (int col = 0; col < table.GetNumberCols(); ++col) existing.Append(table.GetColName(col));
  BindButton(*this, "wxID_OK", [this] { OnOkClick(); });
}

// Reads the control anew at each call, so it still answers after the dialog has closed.
wxString AddIdVariable::GetIdVarName() const {
  return Find<wxTextCtrl>("IDC_NEW_ID_VAR").GetValue().Upper().Strip(wxString::both);
}

void AddIdVariable::OnOkClick() {
  if (AddIdColumn(table_, GetIdVarName())) EndModal(wxID_OK);
}
