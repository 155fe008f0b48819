/*
 * Carries the work common to the calculator pages: loading the panel, showing the formula, listing
 * weights and writing results. A change in the result column leads to Display, which asks the
 * derived page for its Expression and Preamble. A page's Apply takes its Target and passes it with
 * the operands and a step to Calculate, which walks the periods and keeps track of freshly added
 * columns.
 */
#include "dialogs/calculator/CalcPage.h"

#include <stdexcept>

#include <wx/xrc/xmlres.h>

#include "dialogs/table/DataViewerAddColDlg.h"
#include "dialogs/weights/SelectWeightDlg.h"
#include "project/Project.h"
#include "util/UserMessages.h"

namespace {

// Without an expression the preamble is dropped and the result stands alone, as "RATE =". With an
// expression but no result, the preamble and the expression are shown without an equals sign.
wxString ComposeFormula(const wxString& result, const wxString& expression,
                        const wxString& preamble) {
  if (expression.empty()) return result.empty() ? wxString() : result + " =";
  if (result.empty()) return preamble + expression;
  return preamble + result + " = " + expression;
}

void RefillWeights(Project& project, wxChoice& weights, bool select_current) {
  const WeightsManager& manager = *project.GetWeightsManager();
  const wxString chosen = weights.GetStringSelection();
  weights.Clear();
  // Items are added in the manager's order, so an item's position is also the index by which pages
  // ask the manager for weights.
  for (int i = 0; i < manager.GetNumWeights(); ++i) weights.Append(manager.GetFileName(i));
  if (select_current) {
    weights.SetSelection(manager.GetCurrentIndex());
  } else if (!chosen.empty()) {
    // The choice is kept by name, since its position may have changed. A name no longer listed
    // gives wxNOT_FOUND, which leaves nothing chosen.
    weights.SetSelection(weights.FindString(chosen));
  }
}

}  // namespace

// The panel has to be loaded before Find can reach its controls. Hence loaded_ is declared before
// result_, and derived pages can look up their own controls in member initialisers, which run
// after this constructor.
CalcPage::CalcPage(wxWindow* notebook, Project& project, const wxString& resource,
                   const wxString& prefix)
    : project_(project),
      table_(*project.GetGridBase()),
      loaded_(Load(notebook, resource)),
      result_(project, Find<wxChoice>(prefix + "_RESULT"), Find<wxChoice>(prefix + "_RESULT_TM"),
              {.all_times = true}) {
  result_.OnChange([this] { Display(); });
  BindButton(*this, "ID_ADD_COLUMN", [this] { OnAddColumnClick(); });
}

bool CalcPage::Load(wxWindow* notebook, const wxString& resource) {
  if (!wxXmlResource::Get()->LoadPanel(this, notebook, resource)) {
    throw std::logic_error("No such panel: " + resource.utf8_string());
  }
  return true;
}

void CalcPage::Display() {
  if (!formula_) return;
  // ChangeValue, unlike SetValue, sends no text event.
  formula_->ChangeValue(ComposeFormula(result_.ShownName(), Expression(), Preamble()));
}

void CalcPage::ShowError(const wxString& message) const { UserMessages::Error(message); }

std::optional<CalcTarget> CalcPage::Target() const {
  const std::optional<int> col = result_.Column();
  if (!col) return std::nullopt;
  return CalcTarget{*col, result_.Period(), result_.IsAllTimes()};
}

CalcOutcome CalcPage::Calculate(CalcTarget target, std::span<const CalcOperand> operands,
                                const CalcStep& step) {
  const wxString name = table_.GetColName(target.col);
  // Looked up before the calculation, as the name is erased once a step has produced values.
  target.fit_field = added_columns_->contains(name);
  bool computed = false;
  const CalcOutcome outcome =
      CalculateOverPeriods(table_, target, operands, [&](std::span<const CalcValues> x) {
        std::optional<CalcValues> result = step(x);
        // One period with a result is enough. If no step yields values, the column still counts as
        // newly added and the next attempt may fit its field again.
        computed = computed || result.has_value();
        return result;
      });
  // What it holds from now on are values that a later calculation may replace.
  if (computed) added_columns_->erase(name);
  return outcome;
}

void CalcPage::OnAddColumnClick() {
  DataViewerAddColDlg add(this, table_, {.type = ColType::real, .time_variant = true});
  if (add.ShowModal() != wxID_OK) return;
  added_columns_->insert(table_.GetColName(add.GetColId()));
  // The new column may be of a type that the result list does not offer; the earlier choice then
  // stays.
  if (result_.Offers(add.GetColId())) result_.Choose(add.GetColId());
}

void CalcPage::OfferWeights(wxChoice& weights, std::function<void()> on_weights_opened) {
  weights_ = &weights;
  RefillWeights(project_, weights, project_.GetWeightsManager()->IsDefaultWeight());
  BindChange(weights, [this] { Display(); });
  BindButton(*this, "ID_OPEN_WEIGHT", [this, on_weights_opened = std::move(on_weights_opened)] {
    SelectWeightDlg(this, project_).ShowModal();
    // This page moves to the manager's current weights, while a refill through RefreshWeights
    // keeps the chosen name.
    RefillWeights(project_, *weights_, true);
    Display();
    on_weights_opened();
  });
}

void CalcPage::RefreshWeights() {
  if (!weights_) return;
  RefillWeights(project_, *weights_, false);
  Display();
}
