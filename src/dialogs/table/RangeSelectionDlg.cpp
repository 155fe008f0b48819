/*
 * Changes the project's highlighted observations by range, by undefined values, by inversion or at
 * random, and leaves the assigning of values to `assignment_`. Each of these actions, once carried
 * out, ends in SelectionMade, which sets a flag that stays set while the dialog lives. The apply
 * button needs both that flag and an assignment that can be applied. The range and undefined
 * buttons depend instead on the chosen variable and, for the range, on both bounds.
 */
#include "dialogs/table/RangeSelectionDlg.h"

#include <ctime>
#include <random>

#include "project/Project.h"
#include "table/ValueRange.h"

namespace {

/// One generator for every opening of the dialog, seeded at its first use.
std::mt19937& RandomSelectionEngine() {
  // Being static, the engine is built once, so a second draw continues the sequence; seeding at
  // each click would repeat the same draw within one second.
  static std::mt19937 engine(static_cast<std::uint32_t>(std::time(nullptr)));
  return engine;
}

}  // namespace

RangeSelectionDlg::RangeSelectionDlg(wxWindow* parent, Project& project)
    : BaseDlg(parent, "IDD_RANGE_SELECTION_DLG"),
      project_(project),
      variable_(project, Find<wxChoice>("ID_FIELD_CHOICE"), Find<wxChoice>("ID_FIELD_CHOICE_TM"),
                {.period_label = &Find("ID_FIELD_STATIC_TM")}),
      assignment_(*this, project, [this] { UpdateApplyButton(); }) {
  for (wxTextCtrl* bound : {&min_, &max_}) {
    AllowNumbers(*bound);
    BindChange(*bound, [this] { UpdateSelectionButtons(); });
  }
  variable_.OnChange([this] { UpdateSelectionButtons(); });

  BindButton(*this, "ID_SEL_RANGE_BUTTON", [this] { OnApplySelClick(); });
  BindButton(*this, "ID_SEL_UNDEF_BUTTON", [this] { OnSelUndefClick(); });
  BindButton(*this, "ID_INVERT_SEL_BUTTON", [this] { OnInvertSelClick(); });
  BindButton(*this, "ID_RANDOM_SEL_BUTTON", [this] { OnRandomSelClick(); });
  BindButton(*this, "ID_APPLY_SAVE_BUTTON", [this] { assignment_.Apply(); });
  BindButton(*this, "wxID_CLOSE", [this] { EndModal(wxID_CLOSE); });

  UpdateSelectionButtons();
  UpdateApplyButton();
}

void RangeSelectionDlg::UpdateSelectionButtons() {
  const bool has_variable = variable_.Column().has_value();
  const wxString name = has_variable ? variable_.ShownName() : wxString("choose a variable");
  Find("ID_FIELD_STATIC_TXT").SetLabel(name);
  Find("ID_FIELD2_STATIC_TXT").SetLabel(name);
  // The single `&` is deliberate in effect: it runs CheckedNumber on both fields, where `&&` would
  // skip the second whenever the first is invalid.
  const bool bounds_valid = CheckedNumber(min_).has_value() & CheckedNumber(max_).has_value();
  Find("ID_SEL_RANGE_BUTTON").Enable(has_variable && bounds_valid);
  Find("ID_SEL_UNDEF_BUTTON").Enable(has_variable);
  // The labels have just taken a name of another length, so the controls are laid out again.
  Layout();
}

void RangeSelectionDlg::UpdateApplyButton() {
  Find("ID_APPLY_SAVE_BUTTON").Enable(assignment_.CanApply() && selection_made_);
}

void RangeSelectionDlg::SelectionMade() {
  selection_made_ = true;
  UpdateApplyButton();
}

void RangeSelectionDlg::OnApplySelClick() {
  const std::optional<int> col = variable_.Column();
  const std::optional<GivenNumber> lo = CheckedGivenNumber(min_);
  const std::optional<GivenNumber> hi = CheckedGivenNumber(max_);
  // The button was enabled by CheckedNumber, but the bounds are read here through
  // CheckedGivenNumber, so each optional is tested again before it is dereferenced.
  if (!col || !lo || !hi) return;
  const std::vector<bool> in_range =
      IsInRange(project_.GetGridBase()->Column(*col), variable_.Period(), *lo, *hi);
  project_.GetHighlightState()->Select(SelectMode::replace, [&](int obs) { return in_range[obs]; });
  SelectionMade();
}

void RangeSelectionDlg::OnSelUndefClick() {
  HighlightState& selection = *project_.GetHighlightState();
  // Clearing first means that only observations to turn on have to be sent. If no value is
  // undefined, the selection ends up empty.
  selection.UnhighlightAll();
  if (const std::optional<int> col = variable_.Column()) {
    const std::vector<bool> undefined =
        project_.GetGridBase()->Column(*col).GetUndefined(variable_.Period());
    std::vector<int> to_highlight;
    for (int obs = 0; obs < std::ssize(undefined); ++obs) {
      if (undefined[obs]) to_highlight.push_back(obs);
    }
    if (!to_highlight.empty()) selection.SendDelta(std::move(to_highlight), {});
  }
  SelectionMade();
}

void RangeSelectionDlg::OnInvertSelClick() {
  project_.GetHighlightState()->Invert();
  SelectionMade();
}

void RangeSelectionDlg::OnRandomSelClick() {
  HighlightState& selection = *project_.GetHighlightState();
  std::uniform_real_distribution<double> uniform(0, 1);
  std::vector<int> on;
  std::vector<int> off;
  for (int obs = 0; obs < selection.GetHighlightSize(); ++obs) {
    const bool selected = uniform(RandomSelectionEngine()) < 0.5;
    // Each observation is drawn with an even chance whatever its present state, and only those
    // that change are listed. One that is highlighted and drawn as selected goes into neither
    // list; one that is highlighted and not drawn goes into `off`.
    if (selected != selection.GetHighlight()[obs]) (selected ? on : off).push_back(obs);
  }
  selection.SendDelta(std::move(on), std::move(off));
  SelectionMade();
}
