/*
 * Fills a result column with random draws or row numbers through the page's Apply. The operator
 * list drives the rest: its choice decides whether the mean and deviation fields are shown, what
 * formula text is displayed and which engine supplies the draws. Input is parsed again at each
 * use, so the preview and Apply judge the same text by the same rules. The engines are static and
 * outlive the page, so a later run goes on with the sequence instead of restarting it.
 */
#include "dialogs/calculator/FieldNewCalcSpecialDlg.h"

#include <ctime>

#include "util/NumberText.h"

namespace {

/// One engine for every opening of the calculator, seeded at its first use.
CalcEngine& Engine() {
  static CalcEngine engine(static_cast<std::uint32_t>(std::time(nullptr)));
  return engine;
}

/// Uniform draws go on from where the engine stood at the first of them, in a copy of their own.
CalcEngine& UniformEngine() {
  // The copy is taken once, at the first call. From then on normal draws do not advance the
  // uniform sequence, nor the reverse.
  static CalcEngine engine = Engine();
  return engine;
}

std::optional<double> NumberIn(const wxTextCtrl& entry) {
  return GenUtils::ParseDouble(entry.GetValue().Strip(wxString::both).utf8_string());
}

}  // namespace

FieldNewCalcSpecialDlg::FieldNewCalcSpecialDlg(wxWindow* notebook, Project& project)
    : CalcPage(notebook, project, "IDD_FIELDCALC_SPEC", "IDC_SPECIAL") {
  formula_ = &Find<wxTextCtrl>("IDC_EDIT_SPEC");
  // Operator() casts the list position to SpecialOperator, so the names must stay in the order of
  // its values.
  for (const char* name : {"NORMAL RANDOM", "UNIFORM RANDOM", "ENUMERATE"}) operator_.Append(name);
  operator_.SetSelection(0);
  mean_.ChangeValue("0");
  sd_.ChangeValue("1.0");
  BindChange(operator_, [this] { OnOperatorUpdated(); });
  BindChange(mean_, [this] { Display(); });
  BindChange(sd_, [this] { Display(); });
  // SetSelection and ChangeValue raise no change events, so the first state is set by this call.
  OnOperatorUpdated();
}

SpecialOperator FieldNewCalcSpecialDlg::Operator() const {
  return static_cast<SpecialOperator>(operator_.GetSelection());
}

std::optional<double> FieldNewCalcSpecialDlg::Mean() const { return NumberIn(mean_); }

std::optional<double> FieldNewCalcSpecialDlg::Sd() const {
  const std::optional<double> sd = NumberIn(sd_);
  // Zero and negative deviations count as no value: "0.5" gives 0.5, while "0" and "-1" give
  // nothing.
  return sd && *sd > 0 ? sd : std::nullopt;
}

void FieldNewCalcSpecialDlg::OnOperatorUpdated() {
  const bool is_normal = Operator() == SpecialOperator::normal_random;
  for (const char* name :
       {"ID_SPEC_TEXT1", "IDC_SPECIAL_OPERAND1", "ID_SPEC_TEXT2", "IDC_SPECIAL_OPERAND2"}) {
    Find(name).Show(is_normal);
  }
  Layout();
  Display();
}

wxString FieldNewCalcSpecialDlg::Expression() const {
  switch (Operator()) {
    case SpecialOperator::normal_random:
      // Without two usable numbers the formula is empty, so the text never describes a
      // distribution that Apply would refuse.
      if (!Mean() || !Sd()) return {};
      return "Random Gaussian dist with mean=" + mean_.GetValue() + ", sd=" + sd_.GetValue();
    case SpecialOperator::uniform_random: return "Random uniform dist on unit interval";
    case SpecialOperator::enumerate: break;
  }
  return "enumerate as 1, 2, 3, ...";
}

void FieldNewCalcSpecialDlg::Apply() {
  const std::optional<CalcTarget> target = Target();
  if (!target) {
    ShowError("Please choose a result field.");
    return;
  }
  const SpecialOperator op = Operator();
  // Only the normal operator reads these fields. For the others they are hidden, and whatever they
  // hold must not block the run.
  if (op == SpecialOperator::normal_random && (!Mean() || !Sd())) {
    ShowError(
        "Normal distribution requires valid real numbers for mean and standard deviation.  The "
        "standard deviation must be positive and non-zero.");
    return;
  }
  CalcEngine& engine = op == SpecialOperator::uniform_random ? UniformEngine() : Engine();
  const int rows = table_.GetNumberRows();
  std::ignore = Calculate(*target, {}, [&](std::span<const CalcValues>) {
    // The fallbacks 0 and 1 can only take effect for the other two operators, since bad numbers
    // for the normal one were turned away above.
    return std::optional(ApplySpecial(op, rows, engine, Mean().value_or(0), Sd().value_or(1)));
  });
}
