#pragma once

#include "analysis/calculator/Operators.h"
#include "dialogs/calculator/CalcPage.h"
#include "dialogs/calculator/OperandChooser.h"

/// "Bivariate": the sum, difference, product, quotient or power of two columns or constants.
class FieldNewCalcBinDlg : public CalcPage {
 public:
  FieldNewCalcBinDlg(wxWindow* notebook, Project& project);

  void Apply() override;

 private:
  wxString Expression() const override;

  wxChoice& operator_ = Find<wxChoice>("IDC_BINARY_OPERATOR");
  OperandChooser first_;
  OperandChooser second_;
};
