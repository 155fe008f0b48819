/*
 * Declares the calculator page for one-operand functions, pairing an operator list with an operand
 * chooser that accepts a listed column or a typed number.
 */
#pragma once

#include "analysis/calculator/Operators.h"
#include "dialogs/calculator/CalcPage.h"
#include "dialogs/calculator/OperandChooser.h"

/// "Univariate": a function of one column or constant.
class FieldNewCalcUniDlg : public CalcPage {
 public:
  FieldNewCalcUniDlg(wxWindow* notebook, Project& project);

  void Apply() override;

 private:
  wxString Expression() const override;
  UnaryOperator Operator() const;

  wxChoice& operator_ = Find<wxChoice>("IDC_UNARY_OPERATOR");
  OperandChooser operand_;
};
