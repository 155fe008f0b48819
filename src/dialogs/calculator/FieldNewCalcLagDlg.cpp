#include "dialogs/calculator/FieldNewCalcLagDlg.h"

#include <wx/filename.h>

#include "analysis/calculator/SpatialLag.h"
#include "dialogs/calculator/OperandChooser.h"
#include "dialogs/weights/SelectWeightDlg.h"
#include "project/Project.h"

FieldNewCalcLagDlg::FieldNewCalcLagDlg(wxWindow* notebook, Project& project,
                                       std::function<void()> on_weights_opened)
    : CalcPage(notebook, project, "IDD_FIELDCALC_LAG", "IDC_LAG"),
      variable_(project, Find<wxChoice>("IDC_LAG_OPERAND"), Find<wxChoice>("IDC_LAG_OPERAND_TM"),
                {.all_times = true}) {
  formula_ = &Find<wxTextCtrl>("IDC_EDIT6");
  RefillWeights(project, weights_, project.GetWeightsManager()->IsDefaultWeight());
  variable_.OnChange([this] { Display(); });
  BindChange(weights_, [this] { Display(); });
  BindButton(*this, "ID_OPEN_WEIGHT", [this, on_weights_opened] {
    SelectWeightDlg(this, project_).ShowModal();
    RefillWeights(project_, weights_, true);
    Display();
    on_weights_opened();
  });
  Display();
}

void FieldNewCalcLagDlg::RefreshWeights() {
  RefillWeights(project_, weights_, false);
  Display();
}

wxString FieldNewCalcLagDlg::Expression() const {
  if (weights_.GetSelection() == wxNOT_FOUND || !variable_.Column()) return {};
  return "W * " + variable_.ShownName();
}

wxString FieldNewCalcLagDlg::Preamble() const {
  return wxFileName(weights_.GetStringSelection()).GetFullName() + " is W matrix ==> ";
}

void FieldNewCalcLagDlg::Apply() {
  const std::optional<CalcTarget> target = Target();
  if (!target) {
    ShowError("Please select a Result field.");
    return;
  }
  if (weights_.GetSelection() == wxNOT_FOUND) {
    ShowError("Please specify a Weights matrix.");
    return;
  }
  const std::optional<CalcOperand> variable = OperandOf(variable_);
  if (!variable) {
    ShowError("Please select an Variable field.");
    return;
  }
  const CalcOperand operands[] = {*variable};
  if (NeedsAllTimes(*target, operands)) {
    ShowError("When \"all times\" selected for variable, result field must also be \"all times.\"");
    return;
  }
  const std::shared_ptr<GalWeight> weights =
      project_.GetWeightsManager()->GetGalWeight(weights_.GetSelection());
  if (!weights) return;
  std::ignore = CalculateOverPeriods(table_, *target, operands, [&](std::span<const CalcValues> x) {
    return std::optional(SpatialLag(weights->gal, x.front()));
  });
}
