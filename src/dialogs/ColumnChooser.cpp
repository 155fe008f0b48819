/*
 * Keeps a list of table columns and a choice of periods in step with the table and with each
 * other. ReadColumns takes the columns from the table, FillList rebuilds the items from them, and
 * Changed sets the state of the period control and tells the owner. Items and `col_ids_` run in
 * parallel after an optional leading item for no column, so the two must be replaced together. A
 * new choice, a new period and a change of the table all end in Changed.
 */
#include "dialogs/ColumnChooser.h"

#include <algorithm>
#include <utility>

#include <wx/combobox.h>

#include "project/Project.h"

namespace {

/// The id that column `col` of `before` has in `after`. A DBF file may use one name twice, so it is
/// the same use of the name that is looked for.
std::optional<int> FollowColumn(int col, const std::vector<wxString>& before,
                                const std::vector<wxString>& after) {
  // Counts the earlier uses of the name. For column 2 of A, B, A that is 1, so in A, A, B the
  // first A is passed over and the result is 1.
  auto namesakes_before = std::count(before.begin(), before.begin() + col, before[col]);
  for (int id = 0; id < std::ssize(after); ++id) {
    // The count goes down only where the name matches, because the right side is skipped
    // otherwise.
    if (after[id] == before[col] && namesakes_before-- == 0) return id;
  }
  return std::nullopt;
}

}  // namespace

ColumnChooser::ColumnChooser(Project& project, wxControlWithItems& list, wxChoice& periods,
                             ColumnChooserOptions options)
    : table_(*project.GetGridBase()),
      table_state_(*project.GetTableState()),
      list_(list),
      periods_(periods),
      options_(std::move(options)) {
  if (table_.IsTimeVariant()) {
    periods_.Set(table_.GetTimeStrings());
    // Append returns the index of the new item, which equals the number of periods. IsAllTimes
    // recognises it by that.
    periods_.SetSelection(options_.all_times ? periods_.Append("all times") : 0);
  } else {
    periods_.Hide();
    if (options_.period_label) options_.period_label->Hide();
  }
  ReadColumns();
  // The period has to be selected by now, since the items may show it in their names.
  FillList(std::nullopt);

  // The list may be any of several kinds of control, which report a choice, or typed text, by
  // different events.
  for (const auto& type : {wxEVT_CHOICE, wxEVT_LISTBOX, wxEVT_COMBOBOX, wxEVT_TEXT}) {
    list_.Bind(type, &ColumnChooser::OnColumnChosen, this);
  }
  periods_.Bind(wxEVT_CHOICE, &ColumnChooser::OnPeriodChosen, this);
  table_state_.registerObserver(this);
}

// The table state would otherwise go on notifying a destroyed object.
ColumnChooser::~ColumnChooser() { table_state_.removeObserver(this); }

std::optional<int> ColumnChooser::Column() const {
  int item = list_.GetSelection();
  if (const auto* combo = dynamic_cast<const wxComboBox*>(&list_); combo && item == wxNOT_FOUND) {
    // Text typed into a combo box selects nothing, so it is looked up among the items, without
    // regard to case or surrounding blanks.
    item = list_.FindString(combo->GetValue().Strip(wxString::both));
  }
  // Catches both the item for no column and wxNOT_FOUND, which is negative.
  if (item < FirstColumnItem()) return std::nullopt;
  return col_ids_[item - FirstColumnItem()];
}

int ColumnChooser::Period() const {
  // A column that is the same in all periods gives 0, whatever the period control shows.
  return VariesInTime() && !IsAllTimes() ? periods_.GetSelection() : 0;
}

bool ColumnChooser::IsAllTimes() const {
  return VariesInTime() && periods_.GetSelection() == table_.GetTimeSteps();
}

wxString ColumnChooser::ShownName() const {
  const std::optional<int> col = Column();
  return col ? ItemText(*col) : wxString();
}

bool ColumnChooser::Offers(int col) const {
  return std::ranges::find(col_ids_, col) != col_ids_.end();
}

void ColumnChooser::Choose(std::optional<int> col) {
  // Selecting from code sends no event, so the change has to be announced by hand.
  Select(col);
  Changed();
}

void ColumnChooser::ChoosePeriod(int period) {
  // The item for all times has the index GetTimeSteps() and is therefore refused here.
  if (!table_.IsTimeVariant() || period < 0 || period >= table_.GetTimeSteps()) return;
  periods_.SetSelection(period);
  FillList(Column());
}

void ColumnChooser::update(TableState*) {
  // The choice must be read first: it is translated by `col_ids_`, which ReadColumns replaces. Ids
  // may shift as well, so the column is found again by its name.
  const std::optional<int> chosen = Column();
  const std::vector<wxString> names_before = std::move(names_);
  ReadColumns();
  FillList(chosen ? FollowColumn(*chosen, names_before, names_) : std::nullopt);
}

void ColumnChooser::OnColumnChosen(wxCommandEvent& event) {
  // Lets other handlers of the same event run too.
  event.Skip();
  Changed();
}

void ColumnChooser::OnPeriodChosen(wxCommandEvent& event) {
  event.Skip();
  FillList(Column());
}

bool ColumnChooser::IsListed(int col) const {
  if (options_.columns == ColumnSet::numeric) return true;
  if (table_.IsSpaceTimeIdField(table_.GetColName(col))) return false;
  // Target columns may be of any numeric type; the remaining set is held to real numbers.
  return options_.columns == ColumnSet::numeric_targets || table_.GetColType(col) == ColType::real;
}

bool ColumnChooser::VariesInTime() const {
  const std::optional<int> col = Column();
  return col && table_.IsColTimeVariant(*col);
}

wxString ColumnChooser::ItemText(int col) const {
  if (!options_.period_in_names || !table_.IsColTimeVariant(col)) return names_[col];
  return names_[col] + " (" + periods_.GetStringSelection() + ")";
}

void ColumnChooser::ReadColumns() {
  col_ids_ = table_.FillNumericColIdMap();
  std::erase_if(col_ids_, [&](int col) { return !IsListed(col); });
  names_.clear();
  // Names are kept for all columns, listed or not, so that a column id can serve as the index.
  for (int col = 0; col < table_.GetNumberCols(); ++col) names_.push_back(table_.GetColName(col));
}

void ColumnChooser::FillList(std::optional<int> chosen) {
  std::vector<wxString> items(FirstColumnItem(), options_.no_column_item);
  for (const int col : col_ids_) items.push_back(ItemText(col));
  {
    // Refilling and selecting may send events that would reach OnColumnChosen halfway through.
    // They are held back to the end of this block, and Changed then runs once.
    const wxEventBlocker no_events(&list_);
    auto* combo = dynamic_cast<wxComboBox*>(&list_);
    const wxString typed = combo ? combo->GetValue() : wxString();
    list_.Set(items);
    Select(chosen);
    // Refilling may lose text that matches no column yet. ChangeValue puts it back without a text
    // event.
    if (combo && !chosen) combo->ChangeValue(typed);
  }
  Changed();
}

void ColumnChooser::Select(std::optional<int> col) {
  const auto place = std::ranges::find(col_ids_, col);
  const int index = place == col_ids_.end() ? wxNOT_FOUND : place - col_ids_.begin();
  // With a leading item, a missing column gives 1 - 1 = 0, which selects that item. Without one it
  // gives -1, which selects nothing.
  list_.SetSelection(FirstColumnItem() + index);
}

void ColumnChooser::Changed() {
  // The period matters only for a column that varies in time, unless the options keep the control
  // enabled.
  periods_.Enable(options_.period_always_enabled || VariesInTime());
  if (on_change_) on_change_();
}
