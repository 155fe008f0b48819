/*
 * Leaves the work to `assignment_`, whose callback keeps the button enabled only while it can
 * apply; a click applies it and closes the dialog.
 */
#include "dialogs/table/SaveSelectionDlg.h"

SaveSelectionDlg::SaveSelectionDlg(wxWindow* parent, Project& project)
    : BaseDlg(parent, "IDD_SAVE_SELECTION"),
      assignment_(*this, project, [this] { UpdateApplyButton(); }) {
  BindButton(*this, "ID_APPLY_SAVE_BUTTON", [this] {
    assignment_.Apply();
    EndModal(wxID_CANCEL);
  });
  UpdateApplyButton();
}

void SaveSelectionDlg::UpdateApplyButton() {
  Find("ID_APPLY_SAVE_BUTTON").Enable(assignment_.CanApply());
}
