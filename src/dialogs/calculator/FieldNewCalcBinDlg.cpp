/*
 * Combines two operands, each a column or a constant, into the result column. Any change of an
 * operand or the operator rebuilds the formula text. Apply checks the result, the operands and
 * their periods in that order, and only then hands the operator to Calculate as the step for each
 * period.
 */
#include "dialogs/calculator/FieldNewCalcBinDlg.h"

namespace {

// The order must match BinaryOperator, because Apply casts the selected position to it and
// Expression uses the same position for the symbol.
const struct {
  const char* name;
  const char* symbol;
} kOperators[] = {
    {"ADD", " + "}, {"SUBTRACT", " - "}, {"MULTIPLY", " * "}, {"DIVIDE", " / "}, {"POWER", " ^ "},
};

}  // namespace

FieldNewCalcBinDlg::FieldNewCalcBinDlg(wxWindow* notebook, Project& project)
    : CalcPage(notebook, project, "IDD_FIELDCALC_BI", "IDC_BINARY"),
      first_(project, Find<wxComboBox>("IDC_BINARY_OPERAND1"),
             Find<wxChoice>("IDC_BINARY_OPERAND1_TM")),
      second_(project, Find<wxComboBox>("IDC_BINARY_OPERAND2"),
              Find<wxChoice>("IDC_BINARY_OPERAND2_TM")) {
  formula_ = &Find<wxTextCtrl>("IDC_EDIT5");
  for (const auto& op : kOperators) operator_.Append(op.name);
  operator_.SetSelection(0);
  BindChange(operator_, [this] { Display(); });
  first_.OnChange([this] { Display(); });
  second_.OnChange([this] { Display(); });
  Display();
}

wxString FieldNewCalcBinDlg::Expression() const {
  const wxString a = first_.Text();
  const wxString b = second_.Text();
  if (a.empty() || b.empty()) return {};
  // With "POP" and "2" and the fourth operator chosen this reads "POP / 2".
  return a + kOperators[operator_.GetSelection()].symbol + b;
}

void FieldNewCalcBinDlg::Apply() {
  const std::optional<CalcTarget> target = Target();
  if (!target) {
    ShowError("Please choose a result field.");
    return;
  }
  const std::optional<CalcOperand> a = first_.Operand();
  const std::optional<CalcOperand> b = second_.Operand();
  if (!a || !b) {
    ShowError("Operation requires two valid variable names or constants.");
    return;
  }
  const CalcOperand operands[] = {*a, *b};
  if (NeedsAllTimes(*target, operands)) {
    ShowError(
        "When \"all times\" selected for either variable, result field must also be \"all "
        "times.\"");
    return;
  }
  const auto op = static_cast<BinaryOperator>(operator_.GetSelection());
  std::ignore = Calculate(*target, operands, [op](std::span<const CalcValues> x) {
    // The operands keep their order from the array above, which matters for subtraction, division
    // and power.
    return std::optional(ApplyBinary(op, x[0], x[1]));
  });
}
