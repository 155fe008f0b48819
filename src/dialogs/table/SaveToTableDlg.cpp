/*
 * Builds one row of controls for each result and writes the ticked ones into the columns chosen
 * for them. A row keeps its own copy of the entry, though the vectors it points to stay with the
 * caller, and a chooser limited to columns that suit its type. Changing a tick or a target
 * refreshes the OK button, while "Add Variable" creates a column at once, before OK. OK then
 * refuses rows that share a target, asks before replacing numbers, writes the rows in turn and
 * refreshes the table view once.
 */
#include "dialogs/table/SaveToTableDlg.h"

#include <algorithm>
#include <set>
#include <utility>

#include "dialogs/table/DataViewerAddColDlg.h"
#include "io/DbfFormat.h"
#include "project/Project.h"
#include "table/ColumnWriting.h"
#include "util/UserMessages.h"

namespace {

constexpr int kControlsInRow = 4;
// Counted from 0 in the order in which AddRow adds its four controls, so that the column choice
// gets the spare width. Both constants have to change along with that order.
constexpr int kColumnChoicePlace = 2;

/// Returns how many cells an integer column could not hold.
int Write(const SaveToTableEntry& entry, DbfColContainer& column, int period) {
  if (entry.dbl_vals) return WriteValues(column, period, *entry.dbl_vals, entry.undefined);
  // An entry with neither kind of values sets only the undefined flags, and one with no vector at
  // all leaves the column as it is.
  if (entry.int_vals) {
    WriteValues(column, period, *entry.int_vals, entry.undefined);
  } else if (entry.undefined) {
    column.SetUndefined(*entry.undefined, period);
  }
  return 0;
}

/// `name`, or where the table has a column of that name, the first of `name_2`, `name_3`, ... that
/// it has not, cut to the length that a field name may have.
wxString FreeName(const DbfGridTableBase& table, const wxString& name) {
  if (!table.ColNameExists(name)) return name;
  for (int number = 2;; ++number) {
    const wxString suffix = wxString::Format("_%d", number);
    // The stem shrinks as the number grows. With a limit of ten, POPULATION gives POPULATI_2 and
    // later POPULAT_10.
    const wxString free = name.Left(kDbfMaxNameLength - suffix.length()) + suffix;
    if (!table.ColNameExists(free)) return free;
  }
}

}  // namespace

// `this->entry` means the member, because the parameter of the same name has already been moved
// from when `target` is built. This relies on `entry` being declared before `target`.
SaveToTableDlg::Row::Row(SaveToTableEntry entry, wxCheckBox& check_box, Project& project,
                         wxChoice& columns, wxChoice& periods)
    : entry(std::move(entry)),
      check_box(check_box),
      target(project, columns, periods,
             {.columns = this->entry.type == ColType::real ? ColumnSet::real_targets
                                                           : ColumnSet::numeric_targets,
              .period_in_names = false}) {}

SaveToTableDlg::SaveToTableDlg(wxWindow* parent, Project& project, const wxString& title,
                               const std::vector<SaveToTableEntry>& entries,
                               std::optional<int> period)
    : BaseDlg(parent, title, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      table_(*project.GetGridBase()) {
  auto* grid = new wxFlexGridSizer(kControlsInRow, wxSize(3, 3));
  grid->AddGrowableCol(kColumnChoicePlace);
  for (const SaveToTableEntry& entry : entries) {
    // A single result starts ticked; with several, each starts unticked and the user picks.
    AddRow(project, entry, period, *grid).check_box.SetValue(entries.size() == 1);
  }

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, "OK"), wxSizerFlags().Border(wxALL, 5));
  buttons->Add(new wxButton(this, wxID_CLOSE, "Close"), wxSizerFlags().Border(wxALL, 5));
  BindButton(*this, "wxID_OK", [this] { OnOkClick(); });
  BindButton(*this, "wxID_CLOSE", [this] { EndModal(wxID_CLOSE); });
  // Until the user has changed something, even when a column of the proposed name is there to be
  // overwritten.
  Find("wxID_OK").Disable();

  SetSizer(new wxBoxSizer(wxVERTICAL));
  GetSizer()->Add(grid, wxSizerFlags(1).Expand().Border(wxALL, 8));
  GetSizer()->Add(buttons, wxSizerFlags().CentreHorizontal().Border(wxALL, 5));
}

SaveToTableDlg::Row& SaveToTableDlg::AddRow(Project& project, const SaveToTableEntry& entry,
                                            std::optional<int> period, wxSizer& grid) {
  // Numbers start at 1 and complete the control ids, so the second row has ID_CHECK2 and
  // ID_ADD_FIELD2. That lets BindButton find the button of each row by its name.
  const wxString number = wxString() << rows_.size() + 1;
  const auto id = [&](const wxString& name) { return wxXmlResource::GetXRCID(name + number); };

  auto* check_box = new wxCheckBox(this, id("ID_CHECK"), wxControl::EscapeMnemonics(entry.label));
  auto* add = new wxButton(this, id("ID_ADD_FIELD"), "Add Variable");
  auto* columns = new wxChoice(this, id("ID_FIELD_CHOICE"));
  auto* periods = new wxChoice(this, id("ID_TIME_CHOICE"));
  // The button handler below keeps a reference to this row. Adding to the end of a deque leaves
  // references to earlier elements valid, which a vector that reallocates would not.
  Row& row = rows_.emplace_back(entry, *check_box, project, *columns, *periods);

  columns->SetMinSize({std::max(columns->GetBestSize().x, FromDIP(180)), wxDefaultCoord});
  const wxSizerFlags flags = wxSizerFlags().CentreVertical().Border(wxALL, 5);
  grid.Add(check_box, flags);
  grid.Add(add, flags);
  grid.Add(columns, wxSizerFlags(flags).Expand());
  grid.Add(periods, flags);

  // Before the column, so that a time-variant column at once shows the period to be written.
  if (period) row.target.ChoosePeriod(*period);
  row.target.Choose(table_.FindColId(entry.default_name));
  row.target.OnChange([this] { UpdateOkButton(); });
  BindChange(*check_box, [this] { UpdateOkButton(); });
  BindButton(*this, "ID_ADD_FIELD" + number, [this, &row] { OnAddFieldButton(row); });
  return row;
}

// The pointers stay valid because rows are added only while the dialog is being constructed.
std::vector<const SaveToTableDlg::Row*> SaveToTableDlg::TickedRows() const {
  std::vector<const Row*> ticked;
  for (const Row& row : rows_) {
    if (row.check_box.GetValue()) ticked.push_back(&row);
  }
  return ticked;
}

void SaveToTableDlg::UpdateOkButton() {
  const std::vector<const Row*> ticked = TickedRows();
  const auto has_target = [](const Row* row) { return row->target.Column().has_value(); };
  // The test for an empty list is needed since `all_of` is true of no rows. Requiring a column for
  // each ticked row is what lets OnOkClick and ConfirmReplacing dereference Column() without a
  // check.
  Find("wxID_OK").Enable(table_.GetNumberRows() > 0 && !ticked.empty() &&
                         std::ranges::all_of(ticked, has_target));
}

void SaveToTableDlg::OnAddFieldButton(Row& row) {
  DataViewerAddColDlg dialog(this, table_,
                             {.name = FreeName(table_, row.entry.default_name),
                              .type = row.entry.type,
                              .time_variant = false,
                              .values = row.entry.dbl_vals,
                              .undefined = row.entry.undefined});
  if (dialog.ShowModal() != wxID_OK) return;
  // If the chooser does not offer the new column for an integer result, the row keeps its former
  // tick and choice, while the column stays in the table.
  if (row.entry.type == ColType::integer && !row.target.Offers(dialog.GetColId())) return;

  added_.push_back(table_.GetColName(dialog.GetColId()));
  row.check_box.SetValue(true);
  row.target.Choose(dialog.GetColId());
}

bool SaveToTableDlg::ConfirmReplacing(const std::vector<const Row*>& ticked) {
  std::vector<wxString> names;
  for (const Row* row : ticked) {
    const int col = *row->target.Column();
    const int period = row->target.Period();
    // A column added here holds only what it was given to begin with.
    const auto added_here = [&](const wxString& name) { return table_.FindColId(name) == col; };
    // Only the period to be written counts: a time-variant column with numbers in other periods
    // alone is not asked about.
    if (std::ranges::any_of(added_, added_here) || !table_.Column(col).HoldsNumbers(period)) {
      continue;
    }
    wxString name = "\"" + table_.GetColName(col) + "\"";
    if (table_.IsColTimeVariant(col)) name << " (" << table_.GetTimeString(period) << ")";
    names.push_back(name);
  }
  if (names.empty()) return true;

  wxString list = names.front();
  for (std::size_t i = 1; i < names.size(); ++i) {
    // Two names are joined by "and" alone; three read as "A", "B" and "C".
    list << (i + 1 == names.size() ? " and " : ", ") << names[i];
  }
  const bool one = names.size() == 1;
  return Confirm("Replace Values?",
                 list + (one ? " already holds values" : " already hold values") +
                     ", which the results would replace. Replace " + (one ? "it?" : "them?"));
}

void SaveToTableDlg::OnOkClick() {
  const std::vector<const Row*> ticked = TickedRows();
  std::set<std::pair<int, int>> targets;
  // A target is a column together with a period, so two rows may share a column in different
  // periods. The set drops repeats: rows aimed at (4, 0), (5, 0) and (4, 0) leave two targets for
  // three rows, which is refused.
  for (const Row* row : ticked) targets.emplace(*row->target.Column(), row->target.Period());
  if (targets.size() < ticked.size()) {
    UserMessages::Error("Duplicate variable names specified.");
    return;
  }
  // The last point at which the user can back out; nothing has been written to the chosen columns
  // by this handler yet.
  if (!ConfirmReplacing(ticked)) return;

  // Summed over the rows so that one report after the writing covers them all.
  int beyond = 0;
  for (const Row* row : ticked) {
    beyond += Write(row->entry, table_.Column(*row->target.Column()), row->target.Period());
  }
  table_.RefreshView();
  ReportCellsBeyondInt64(beyond);
  EndModal(wxID_OK);
}
