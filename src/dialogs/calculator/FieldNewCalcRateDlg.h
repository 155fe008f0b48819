#pragma once

#include "analysis/calculator/CalculatorRates.h"
#include "dialogs/calculator/CalcPage.h"

/// "Rates": raw, excess risk, empirical Bayes, spatial and spatial empirical Bayes rates, and the
/// empirical Bayes standardisation, of an event column over a base column.
class FieldNewCalcRateDlg : public CalcPage {
 public:
  /// `on_weights_opened` is called after the user has opened weights here.
  FieldNewCalcRateDlg(wxWindow* notebook, Project& project,
                      std::function<void()> on_weights_opened);

  void Apply() override;

 private:
  RateMethod Method() const;
  void OnRateOperatorUpdated();

  wxChoice& method_ = Find<wxChoice>("IDC_RATE_OPERATOR");
  wxChoice& weights_choice_ = Find<wxChoice>("IDC_RATE_WEIGHT");
  ColumnChooser events_;
  ColumnChooser base_;
};
