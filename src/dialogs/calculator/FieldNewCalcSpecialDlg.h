#pragma once

#include <wx/textctrl.h>

#include "analysis/calculator/Operators.h"
#include "dialogs/calculator/CalcPage.h"

/// "Special": normal or uniform random numbers, or the rows numbered from 1.
class FieldNewCalcSpecialDlg : public CalcPage {
 public:
  FieldNewCalcSpecialDlg(wxWindow* notebook, Project& project);

  void Apply() override;

 private:
  wxString Expression() const override;
  void OnOperatorUpdated();
  SpecialOperator Operator() const;
  /// The mean, and a standard deviation above 0, when their texts are numbers.
  std::optional<double> Mean() const;
  std::optional<double> Sd() const;

  wxChoice& operator_ = Find<wxChoice>("IDC_SPECIAL_OPERATOR");
  wxTextCtrl& mean_ = Find<wxTextCtrl>("IDC_SPECIAL_OPERAND1");
  wxTextCtrl& sd_ = Find<wxTextCtrl>("IDC_SPECIAL_OPERAND2");
};
