/*
 * Applies a one-operand function to a column or a typed constant and shows the matching formula
 * while the user chooses. The operator list, the formula text and the function that runs are tied
 * together by position in one table. Apply checks the target, then the operand, then how their
 * periods fit, and only then computes.
 */
#include "dialogs/calculator/FieldNewCalcUniDlg.h"

#include <ctime>

namespace {

// The order must match UnaryOperator: the list is filled from this table, and its selection serves
// both as an index here and as the enum's value.
const struct {
  const char* name;
  const char* before;  ///< The operand's text goes between these two.
  const char* after;
} kOperators[] = {
    {"ASSIGN", "", ""},
    {"NEGATIVE", "-", ""},
    {"INVERT", "1/", ""},
    {"SQUARE ROOT", "sqrt( ", " )"},
    {"LOG (base 10)", "log( ", " )"},
    {"LOG (base e)", "ln( ", " )"},
    {"DEVIATION FROM MEAN", "dev from mean of ", ""},
    {"STANDARDIZED", "standardized dev from mean of ", ""},
    {"SHUFFLE", "randomly permute values in ", ""},
};

/// One engine for every opening of the calculator, seeded at the first Apply.
CalcEngine& Engine() {
  // Being static, the engine keeps its state between runs, so a second shuffle continues the
  // sequence instead of repeating the first.
  static CalcEngine engine(static_cast<std::uint32_t>(std::time(nullptr)));
  return engine;
}

}  // namespace

FieldNewCalcUniDlg::FieldNewCalcUniDlg(wxWindow* notebook, Project& project)
    : CalcPage(notebook, project, "IDD_FIELDCALC_UN", "IDC_UNARY"),
      operand_(project, Find<wxComboBox>("IDC_UNARY_OPERAND"),
               Find<wxChoice>("IDC_UNARY_OPERAND_TM")) {
  formula_ = &Find<wxTextCtrl>("IDC_EDIT1");
  for (const auto& op : kOperators) operator_.Append(op.name);
  operator_.SetSelection(0);
  BindChange(operator_, [this] { Display(); });
  operand_.OnChange([this] { Display(); });
  Display();
}

UnaryOperator FieldNewCalcUniDlg::Operator() const {
  return static_cast<UnaryOperator>(operator_.GetSelection());
}

wxString FieldNewCalcUniDlg::Expression() const {
  const wxString operand = operand_.Text();
  // An operand that is neither a column nor a number leaves the formula empty.
  if (operand.empty()) return {};
  const auto& op = kOperators[operator_.GetSelection()];
  // For a column shown as POP, INVERT gives "1/POP" and SQUARE ROOT gives "sqrt( POP )".
  return op.before + operand + op.after;
}

void FieldNewCalcUniDlg::Apply() {
  const std::optional<CalcTarget> target = Target();
  if (!target) {
    ShowError("Please choose a Result field.");
    return;
  }
  const std::optional<CalcOperand> operand = operand_.Operand();
  if (!operand) {
    ShowError("Operation requires a valid field name or constant.");
    return;
  }
  const CalcOperand operands[] = {*operand};
  if (NeedsAllTimes(*target, operands)) {
    ShowError("When \"all times\" selected for variable, result field must also be \"all times.\"");
    return;
  }
  CalcEngine& engine = Engine();
  const UnaryOperator op = Operator();
  std::ignore =
      Calculate(*target, operands, [&](std::span<const CalcValues> x) -> std::optional<CalcValues> {
        // One operand was handed to Calculate, so the front entry is the one to work on.
        UnaryResult result = ApplyUnary(op, x.front(), engine);
        // A failed operation is told here and returns no values in place of a column.
        if (!result.error.empty()) {
          ShowError(result.error);
          return std::nullopt;
        }
        // A member of a local is not moved implicitly on return, so without std::move the values
        // would be copied.
        return std::move(result.result);
      });
}
