#pragma once

#include "dialogs/calculator/CalcPage.h"

/// "Spatial Lag": the mean of each observation's neighbours under weights that the project has
/// open.
class FieldNewCalcLagDlg : public CalcPage {
 public:
  /// `on_weights_opened` is called after the user has opened weights here.
  FieldNewCalcLagDlg(wxWindow* notebook, Project& project, std::function<void()> on_weights_opened);

  void Apply() override;

 private:
  wxString Expression() const override;
  wxString Preamble() const override;

  wxChoice& weights_choice_ = Find<wxChoice>("IDC_CURRENTUSED_W");
  ColumnChooser variable_;
};
