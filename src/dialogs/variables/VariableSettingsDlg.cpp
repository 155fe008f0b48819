/*
 * One dialog serves requests for one to four variables, with a theme choice for rate maps. The
 * constructor builds a `ColumnChooser` for each label and hides the controls left over. "OK" first
 * stores the choices as the project's defaults and then checks them, and it closes the dialog only
 * if nothing speaks against them. `Ask` relies on that check when it reads the columns. Position
 * `k` ties together a label, its controls, its chooser and its default.
 */
#include "dialogs/variables/VariableSettingsDlg.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "analysis/rates/Rates.h"
#include "project/Project.h"
#include "table/ColumnVarInfo.h"
#include "util/UserMessages.h"

namespace {

constexpr struct {
  const char* label;
  const char* not_chosen;
} kVariables[Project::kNumDefaultVars] = {
    {"First Variable (X)", "No field chosen first variable."},
    {"Second Variable (Y)", "No field chosen for second variable."},
    {"Third Variable (Z)", "No field chosen for third variable."},
    {"Fourth Variable", "No field chosen for fourth variable."},
};

// The choice is filled in this order and its selection is used as an index into this table, so an
// entry can be added or moved here alone. `quantile` has to stay first to remain the theme of the
// forms that offer no choice.
constexpr struct {
  const char* label;
  CatClassifType theme;
} kThemes[] = {
    {"Quantile Map", CatClassifType::quantile},
    {"Percentile Map", CatClassifType::percentile},
    {"Box Map (Hinge=1.5)", CatClassifType::hinge_15},
    {"Box Map (Hinge=3.0)", CatClassifType::hinge_30},
    {"Standard Deviation Map", CatClassifType::std_dev},
    {"Natural Breaks", CatClassifType::natural_breaks},
    {"Equal Intervals", CatClassifType::equal_intervals},
};

/// The controls of the variables are numbered from 1.
wxString ControlName(const char* stem, int variable) { return wxString(stem) << variable + 1; }

/// Hides a control with all that is laid out beside it.
void HideGroupOf(wxWindow& control) { control.GetContainingSizer()->ShowItems(false); }

}  // namespace

// `count` must not exceed `Project::kNumDefaultVars`, the length of the table that the labels come
// from.
VariableRequest VariableRequest::Numbered(int count, const wxString& title) {
  VariableRequest request{title, {}};
  for (int k = 0; k < count; ++k) request.labels.push_back(kVariables[k].label);
  return request;
}

VariableRequest VariableRequest::EventAndBase(const wxString& title, VariableForm form) {
  return {title, {"Event Variable", "Base Variable"}, form};
}

VariableSettingsDlg::VariableSettingsDlg(wxWindow* parent, Project& project,
                                         const VariableRequest& request)
    : BaseDlg(parent, "ID_VAR_SETTINGS_DLG"),
      project_(project),
      table_(*project.GetGridBase()),
      form_(request.form) {
  SetTitle(request.title);
  if (request.labels.size() == 1) Find<wxStaticBox>("ID_VARIABLES_BOX").SetLabel("Select Variable");

  for (const wxString& label : request.labels) AddVariable(label);
  // Starts at the first position without a variable. With two labels this hides the groups
  // numbered 3 and 4.
  for (int k = std::ssize(variables_); k < Project::kNumDefaultVars; ++k) {
    HideGroupOf(Find(ControlName("ID_VARIABLE", k)));
  }
  SizeLists();

  for (const auto& [label, theme] : kThemes) theme_choice_.Append(label);
  theme_choice_.SetSelection(0);
  // The theme is shown but disabled in the form `standardized_rate`, and hidden altogether in the
  // plain form.
  theme_choice_.Enable(form_ == VariableForm::rate_map);
  if (form_ == VariableForm::plain) HideGroupOf(theme_choice_);

  BindButton(*this, "wxID_OK", [this] { OnOkClick(); });
}

void VariableSettingsDlg::AddVariable(const wxString& label) {
  // Taken before the chooser is added, so it is the position that the new one will have.
  const int k = std::ssize(variables_);
  Find<wxControl>(ControlName("ID_VAR", k) + "_NAME").SetLabelText(label);
  auto& list = Find<wxListBox>(ControlName("ID_VARIABLE", k));
  list.Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnOkClick(); });

  // A deque does not move its elements when it grows at the end, so the choosers made earlier stay
  // where they are.
  ColumnChooser& variable = variables_.emplace_back(
      project_, list, Find<wxChoice>(ControlName("ID_TIME", k)),
      ColumnChooserOptions{.period_label = &Find(ControlName("ID_STATIC_TIME", k)),
                           .period_always_enabled = true});
  variable.ChoosePeriod(project_.default_var_time[k]);

  // The first column is the fallback and the project's default replaces it when it is found. With
  // columns A, B and C and the default B, `start` goes from A to B and stays there. Without
  // numeric columns it remains empty, and "OK" will refuse.
  std::optional<int> start;
  for (const int col : variable.Columns()) {
    if (!start || table_.GetColName(col) == project_.default_var_name[k]) start = col;
  }
  variable.Choose(start);
}

void VariableSettingsDlg::SizeLists() {
  // In dialog units. Four lists are narrower, and the event and base lists wider.
  std::vector<wxSize> sizes(variables_.size(), wxSize(90, 110));
  if (form_ != VariableForm::plain) {
    // Exactly two sizes, so the forms with an event and a base need a request with two labels.
    sizes = {{119, 100}, {119, 110}};
  } else if (sizes.size() == Project::kNumDefaultVars) {
    sizes.assign(sizes.size(), wxSize(76, 110));
  }
  for (int k = 0; k < std::ssize(sizes); ++k) {
    auto& list = Find<wxListBox>(ControlName("ID_VARIABLE", k));
    list.SetMinSize(ConvertDialogToPixels(sizes[k]));
  }
}

std::optional<ChosenVariables> VariableSettingsDlg::Ask() {
  if (ShowModal() != wxID_OK) return std::nullopt;

  ChosenVariables chosen;
  for (const ColumnChooser& variable : variables_) {
    // `value()` would throw without a column, but `ReasonToRefuse` has already made sure that
    // there is one for each variable.
    const int col = variable.Column().value();
    chosen.col_ids.push_back(col);
    chosen.var_info.push_back(VarInfoOfColumn(table_, col, variable.Period()));
    chosen.shown_names.push_back(variable.ShownName());
  }
  GenUtils::UpdateVarInfoSecondaryAttribs(chosen.var_info);
  // In the other forms the user cannot change the selection, so it is still 0 and gives the
  // quantile theme.
  chosen.theme = kThemes[theme_choice_.GetSelection()].theme;
  return chosen;
}

void VariableSettingsDlg::OnOkClick() {
  // Comes before the check, so even choices that are then refused are remembered for the next
  // time.
  StoreDefaults();
  if (const wxString reason = ReasonToRefuse(); !reason.empty()) {
    UserMessages::Error(reason);
  } else {
    EndModal(wxID_OK);
  }
}

void VariableSettingsDlg::StoreDefaults() {
  // Stops at the first variable without a column. The defaults of that one and of those after it
  // stay as they were.
  for (int k = 0; k < std::ssize(variables_) && variables_[k].Column(); ++k) {
    project_.default_var_name[k] = table_.GetColName(*variables_[k].Column());
    // The period as it was chosen, even for a column that has only one.
    if (table_.IsTimeVariant()) {
      project_.default_var_time[k] = Find<wxChoice>(ControlName("ID_TIME", k)).GetSelection();
    }
  }
}

// The tests go from cheap to costly, and the first one that fails gives the message. A missing
// column must be ruled out first, since the test of the base dereferences its column.
wxString VariableSettingsDlg::ReasonToRefuse() const {
  for (int k = 0; k < std::ssize(variables_); ++k) {
    if (!variables_[k].Column()) return kVariables[k].not_chosen;
  }
  if (table_.GetNumberRows() == 0) return "The table has no rows.";

  // With positive bases the standardisation cannot fail.
  if (form_ == VariableForm::standardized_rate) {
    // `EventAndBase` puts the base last. Its values are tested in the chosen period only, so a
    // zero in another period does no harm.
    const ColumnChooser& base = variables_.back();
    if (!AreAllPositive(table_.GetColDataForTime(*base.Column(), base.Period()))) {
      return "Base values contain non-positive numbers. No rate computed.";
    }
  }
  return {};
}
