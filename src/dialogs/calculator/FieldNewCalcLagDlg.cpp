/*
 * Computes the spatial lag of one column under the chosen weights. The weights, the variable and
 * the result column all feed the formula text. Apply stops at the first missing choice, then
 * fetches the weights and applies them to the variable in each period.
 */
#include "dialogs/calculator/FieldNewCalcLagDlg.h"

#include <wx/filename.h>

#include "analysis/calculator/SpatialLag.h"
#include "dialogs/calculator/OperandChooser.h"
#include "project/Project.h"

FieldNewCalcLagDlg::FieldNewCalcLagDlg(wxWindow* notebook, Project& project,
                                       std::function<void()> on_weights_opened)
    : CalcPage(notebook, project, "IDD_FIELDCALC_LAG", "IDC_LAG"),
      variable_(project, Find<wxChoice>("IDC_LAG_OPERAND"), Find<wxChoice>("IDC_LAG_OPERAND_TM"),
                {.all_times = true}) {
  formula_ = &Find<wxTextCtrl>("IDC_EDIT6");
  OfferWeights(weights_choice_, std::move(on_weights_opened));
  variable_.OnChange([this] { Display(); });
  Display();
}

wxString FieldNewCalcLagDlg::Expression() const {
  // The preamble names the weights file, so the formula counts as incomplete until both weights
  // and a variable are chosen.
  if (weights_choice_.GetSelection() == wxNOT_FOUND || !variable_.Column()) return {};
  return "W * " + variable_.ShownName();
}

wxString FieldNewCalcLagDlg::Preamble() const {
  // Only the file name is shown, without its folder: "queen.gal is W matrix ==> LAG = W * POP".
  return wxFileName(weights_choice_.GetStringSelection()).GetFullName() + " is W matrix ==> ";
}

void FieldNewCalcLagDlg::Apply() {
  const std::optional<CalcTarget> target = Target();
  if (!target) {
    ShowError("Please select a Result field.");
    return;
  }
  if (weights_choice_.GetSelection() == wxNOT_FOUND) {
    ShowError("Please specify a Weights matrix.");
    return;
  }
  const std::optional<CalcOperand> variable = OperandOf(variable_);
  if (!variable) {
    ShowError("Please select an Variable field.");
    return;
  }
  const CalcOperand operands[] = {*variable};
  // Many periods of input cannot go into a single period of the result.
  if (NeedsAllTimes(*target, operands)) {
    ShowError("When \"all times\" selected for variable, result field must also be \"all times.\"");
    return;
  }
  // This pointer shares ownership of the weights, so they stay alive while the step below reads
  // them by reference. The selected position serves as the manager's index.
  const std::shared_ptr<GalWeight> weights =
      project_.GetWeightsManager()->GetGalWeight(weights_choice_.GetSelection());
  if (!weights) return;
  std::ignore = Calculate(*target, operands, [&](std::span<const CalcValues> x) {
    return std::optional(SpatialLag(weights->gal, x.front()));
  });
}
