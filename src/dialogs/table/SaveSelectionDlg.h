#pragma once

#include "dialogs/table/SelectionAssignment.h"
#include "ui/BaseDlg.h"

/// Writes the selection into a numeric column. It ends with `wxID_CANCEL` whether it did or not.
class SaveSelectionDlg : public BaseDlg {
 public:
  SaveSelectionDlg(wxWindow* parent, Project& project);

 private:
  void UpdateApplyButton();

  SelectionAssignment assignment_;
};
