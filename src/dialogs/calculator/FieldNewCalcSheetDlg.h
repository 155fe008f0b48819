#pragma once

#include <vector>

#include <wx/notebook.h>

#include "dialogs/calculator/CalcPage.h"
#include "ui/BaseDlg.h"

/// "Variable Calculation": a page for each kind of calculation, of which Apply runs the one on
/// show. What it writes stays when the dialog is closed.
class FieldNewCalcSheetDlg : public BaseDlg {
 public:
  FieldNewCalcSheetDlg(wxWindow* parent, Project& project);
  ~FieldNewCalcSheetDlg() override;

 private:
  void OnApplyClick();
  void RefreshWeights();

  Project& project_;
  wxNotebook& notebook_ = Find<wxNotebook>("ID_NOTEBOOK");
  std::vector<CalcPage*> pages_;  ///< Owned by the notebook.
};
