/*
 * Computes rates from an event and a base column by the chosen method, of which some need weights.
 * The choice of method enables or disables the weights controls, and Apply asks NeedsWeights again
 * before it requires or fetches any. This page sets no formula_, so the inherited Display does
 * nothing here. Unlike a missing choice, which ends in an error, a finished calculation is
 * reported in a message that depends on whether isolates were met.
 */
#include "dialogs/calculator/FieldNewCalcRateDlg.h"

#include "dialogs/calculator/OperandChooser.h"
#include "project/Project.h"
#include "ui/MessageBoxes.h"

FieldNewCalcRateDlg::FieldNewCalcRateDlg(wxWindow* notebook, Project& project,
                                         std::function<void()> on_weights_opened)
    : CalcPage(notebook, project, "IDD_FIELDCALC_RATE", "IDC_RATE"),
      events_(project, Find<wxChoice>("IDC_RATE_OPERAND1"), Find<wxChoice>("IDC_RATE_OPERAND1_TM"),
              {.all_times = true}),
      base_(project, Find<wxChoice>("IDC_RATE_OPERAND2"), Find<wxChoice>("IDC_RATE_OPERAND2_TM"),
            {.all_times = true}) {
  // The order must match RateMethod, since Method casts the selected position to it.
  for (const char* name : {"Raw Rate", "Excess Risk", "Empirical Bayes", "Spatial Rate",
                           "Spatial Empirical Bayes", "EB Rate Standardization"}) {
    method_.Append(name);
  }
  // Method needs a valid selection, so one is made before OnRateOperatorUpdated first runs.
  method_.SetSelection(0);
  OfferWeights(weights_choice_, std::move(on_weights_opened));
  BindChange(method_, [this] { OnRateOperatorUpdated(); });
  // Selecting an item from code sends no event, so the weights controls are set for the first
  // method by hand.
  OnRateOperatorUpdated();
}

RateMethod FieldNewCalcRateDlg::Method() const {
  return static_cast<RateMethod>(method_.GetSelection());
}

void FieldNewCalcRateDlg::OnRateOperatorUpdated() {
  const bool spatial = NeedsWeights(Method());
  weights_choice_.Enable(spatial);
  Find("ID_OPEN_WEIGHT").Enable(spatial);
}

void FieldNewCalcRateDlg::Apply() {
  const std::optional<CalcTarget> target = Target();
  const RateMethod method = Method();
  const std::optional<CalcOperand> events = OperandOf(events_);
  const std::optional<CalcOperand> base = OperandOf(base_);
  // The checks run from the result to the weights, the event and the base, and only the first
  // problem is reported.
  if (!target) return ShowError("Please select a Result field.");
  if (NeedsWeights(method) && weights_choice_.GetSelection() == wxNOT_FOUND) {
    return ShowError("Weight matrix required for chosen spatial rate method.");
  }
  if (!events) return ShowError("Please select an Event field.");
  if (!base) return ShowError("Please select an Base field.");
  // The base comes first, so in the step x[0] is the base and x[1] the events. Changing this order
  // means changing the call of CalculateRates too.
  const CalcOperand operands[] = {*base, *events};
  if (NeedsAllTimes(*target, operands)) {
    return ShowError(
        "When \"all times\" selected for either variable, result field must also be \"all "
        "times.\"");
  }
  // Stays null for methods without weights, and the step then passes a null pointer on. Otherwise
  // it keeps the weights alive during the calculation.
  std::shared_ptr<GalWeight> weights;
  if (NeedsWeights(method)) {
    weights = project_.GetWeightsManager()->GetGalWeight(weights_choice_.GetSelection());
    if (!weights) return;
  }
  // The inputs are tested before Calculate, so a problem found here leaves the result column as it
  // was.
  if (const wxString problem = ProblemWithRateInputs(table_, *events, *base); !problem.empty()) {
    return ShowError(problem);
  }

  // Declared outside the step and shared by its calls for all periods, so that one message can
  // cover the whole calculation.
  bool has_isolates = false;
  const CalcOutcome outcome = Calculate(*target, operands, [&](std::span<const CalcValues> x) {
    return std::optional(
        CalculateRates(method, x[0], x[1], weights ? &weights->gal : nullptr, has_isolates));
  });
  if (outcome == CalcOutcome::refused) {
    return ShowError("No values can be written into " + table_.GetColName(target->col) +
                     ", which joins the space and time tables.");
  }
  // The grid is redrawn before the message box opens, so the new values can be seen behind it.
  table_.RefreshView();
  if (has_isolates) {
    ShowMessageBox({UserMessages::Kind::notice, "Success / Warning",
                    "Some calculated values were undefined and this is most likely due to "
                    "neighborless observations in the weight matrix. Rate calculation successful "
                    "for observations with neighbors."});
  } else {
    ShowMessageBox({UserMessages::Kind::notice, "Success", "Rate calculation successful."});
  }
}
