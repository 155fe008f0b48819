/*
 * Lets the user gather one time-invariant column per period in the right-hand list and merge them
 * into a single space-time variable. The first column added sets the properties that the others
 * have to match, and first_name_ remembers it until the list is empty again. Two maps translate
 * between the left list's texts, which may carry details, and plain column names, which the right
 * list shows. Handlers that change a list end in UpdateButtons, which derives the button states
 * from the lists anew. GroupIntoTimeVariant does the merging, after which the dialog starts over
 * and stays open.
 */
#include "dialogs/spacetime/TimeVariantImportDlg.h"

#include <algorithm>
#include <vector>

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "table/DbfGridTableBase.h"
#include "table/TimeVariantGrouping.h"
#include "ui/MainWindow.h"

namespace {

constexpr const char* kActionButtons[] = {
    "wxID_OK",           "ID_MOVE_UP_BUTTON",     "ID_MOVE_DOWN_BUTTON",     "ID_SORT_BUTTON",
    "ID_REVERSE_BUTTON", "ID_ADD_TO_LIST_BUTTON", "ID_REMOVE_FR_LIST_BUTTON"};

wxString TypeName(ColType type) {
  switch (type) {
    case ColType::real: return "real";
    case ColType::integer: return "integer";
    case ColType::string: return "string";
    case ColType::date: return "date";
  }
  return {};
}

std::vector<wxString> ItemsOf(const wxListBox& list) {
  std::vector<wxString> items;
  for (unsigned i = 0; i < list.GetCount(); ++i) items.push_back(list.GetString(i));
  return items;
}

// Selects by text, since positions may have changed. An empty `selected` leaves the list without a
// selection.
void SetItems(wxListBox& list, const std::vector<wxString>& items, const wxString& selected) {
  list.Clear();
  for (const wxString& item : items) list.Append(item);
  if (!selected.empty()) list.SetStringSelection(selected);
}

}  // namespace

TimeVariantImportDlg::TimeVariantImportDlg(wxWindow* parent, DbfGridTableBase& table)
    : BaseDlg(parent, "ID_TIME_VARIANT_IMPORT_DLG"),
      table_(table),
      num_periods_(table.GetTimeSteps()) {
  SetTitle("Space-Time Variable Creation Tool");
  EnableActions(false);
  ClearNewFieldProperties();
  // Fills the lists before any handler is bound. It needs num_periods_, which the initializer list
  // has set from the table.
  ResetAllFields();

  auto& all = Find<wxListBox>("ID_ALL_FIELDS_LIST");
  auto& include = Find<wxListBox>("ID_INCLUDE_LIST");
  BindButton(*this, "ID_ADD_TO_LIST_BUTTON", [this] { OnAddToListClick(); });
  BindButton(*this, "ID_REMOVE_FR_LIST_BUTTON", [this] { OnRemoveFrListClick(); });
  all.Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnAddToListClick(); });
  include.Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnRemoveFrListClick(); });
  all.Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
  include.Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
  BindButton(*this, "ID_MOVE_UP_BUTTON", [this] { OnMove(-1); });
  BindButton(*this, "ID_MOVE_DOWN_BUTTON", [this] { OnMove(1); });
  BindButton(*this, "ID_SORT_BUTTON", [this] { OnSortClick(false); });
  BindButton(*this, "ID_REVERSE_BUTTON", [this] { OnSortClick(true); });
  // OK creates a variable without closing the dialog, so several can be made in a row; the close
  // button ends it.
  BindButton(*this, "wxID_OK", [this] { OnOkClick(); });
  BindButton(*this, "wxID_CLOSE", [this] { EndModal(wxID_CLOSE); });
  BindChange(Find("ID_NEW_FIELD_NAME_TXT_CTRL"), [this] { UpdateCreateButton(); });
  BindChange(Find("ID_SHOW_DETAILS"), [this] { OnShowDetailsCheck(); });

  BindHelpButton(*this, "ID_CUR_VARS_HELP",
                 "List of existing, time-invariant (do not change with time) variables. Move "
                 "variables that measure the same property, but at different times into the list "
                 "to the right.\n\nFor example, to combine the four population variables POP_2000, "
                 "POP_2001, POP_2002, and POP_2003 into one space-time variable called POP, move "
                 "each of these to the list on the right and specify POP for the new space-time "
                 "variable name.");
  BindHelpButton(*this, "ID_NEW_SP_TM_VAR_HELP",
                 "Desired name for new space-time variable. As an example, if you were to group "
                 "the four existing variables POP_2000, POP_2001, POP_2002, and POP_2003 into one "
                 "space-time variable, a logical name-choice might be POP.");
  BindHelpButton(*this, "ID_VARS_REMAINING_HELP",
                 "Must choose existing (non-time dependent) variables: one variable for each time "
                 "period. Variables must be arranged in ascending order with the variable "
                 "corresponding to the first time period on top.\n\nAll variables to be grouped "
                 "together must have identical properties. To edit variable properties, close "
                 "this tool and open the Edit Variable Properties dialog from the Tools menu.");
  BindHelpButton(*this, "ID_CUR_SP_TM_VARS_HELP",
                 "This is the list of existing space-time variables for reference purposes. As "
                 "new space-time variables are created, they will appear on this list.");
}

void TimeVariantImportDlg::EnableActions(bool enable) {
  for (const char* name : kActionButtons) Find(name).Enable(enable);
}

// An empty first_name_ means that no column has set the pattern yet, so IsCompatible compares with
// nothing.
void TimeVariantImportDlg::ClearNewFieldProperties() {
  first_name_.clear();
  for (const char* name : {"ID_NEW_FIELD_TYPE_STAT_TXT", "ID_NEW_FIELD_LENGTH_STAT_TXT",
                           "ID_NEW_FIELD_DECIMALS_STAT_TXT"}) {
    Find<wxStaticText>(name).SetLabel("");
  }
}

// With details on, a real column reads "POP: type=real, length=12, decimals=4" and an integer one
// "POP, type=integer, length=9". The texts are keys of all_fields_to_name_, so the maps must be
// rebuilt whenever show_details_ changes.
wxString TimeVariantImportDlg::DisplayText(int col) const {
  wxString text = table_.GetColName(col);
  if (!show_details_) return text;
  const ColType type = table_.GetColType(col);
  if (type == ColType::real) {
    return text << ": type=real, length=" << table_.GetColLength(col)
                << ", decimals=" << table_.GetColDecimals(col);
  }
  return text << ", type=" << TypeName(type) << ", length=" << table_.GetColLength(col);
}

void TimeVariantImportDlg::UpdateCountText() {
  Find<wxStaticText>("ID_INCLUDE_LIST_STAT_TXT")
      .SetLabel(wxString::Format("%u of %d variables to include",
                                 Find<wxListBox>("ID_INCLUDE_LIST").GetCount(), num_periods_));
}

// Rebuilds the lists and both maps from the table. It does not touch first_name_, so callers clear
// that first; otherwise the UpdateButtons call at the end would compare with a column of the
// previous group.
void TimeVariantImportDlg::ResetAllFields() {
  Find<wxTextCtrl>("ID_NEW_FIELD_NAME_TXT_CTRL").ChangeValue("");
  all_fields_to_name_.clear();
  name_to_all_fields_.clear();
  auto& all = Find<wxListBox>("ID_ALL_FIELDS_LIST");
  for (const char* name : {"ID_ALL_FIELDS_LIST", "ID_INCLUDE_LIST", "ID_ALL_ST_FIELDS_LIST"}) {
    Find<wxListBox>(name).Clear();
  }
  UpdateCountText();
  for (const int col : table_.FillColIdMap()) {
    const wxString name = table_.GetColName(col);
    if (table_.IsColTimeVariant(col)) {
      Find<wxListBox>("ID_ALL_ST_FIELDS_LIST").Append(name);
    } else {
      const wxString text = DisplayText(col);
      all.Append(text);
      // The first map finds the column behind a left-hand text; the second restores that text when
      // a column is moved back from the right.
      all_fields_to_name_[text] = name;
      name_to_all_fields_[name] = text;
    }
  }
  if (!all.IsEmpty()) {
    all.SetSelection(0);
    all.SetFirstItem(0);
  }
  UpdateButtons();
}

bool TimeVariantImportDlg::IsCompatible(int col) const {
  return IsGroupable(
      table_, col,
      first_name_.empty() ? DbfGridTableBase::kNoColumn : table_.FindColId(first_name_));
}

void TimeVariantImportDlg::UpdateButtons() {
  const auto& all = Find<wxListBox>("ID_ALL_FIELDS_LIST");
  const auto& include = Find<wxListBox>("ID_INCLUDE_LIST");
  const int k = static_cast<int>(include.GetCount());
  // No selection is -1, which fails the tests for moving up, moving down and removing. With three
  // entries, position 0 can only move down and position 2 only up.
  const int s = include.GetSelection();
  Find("ID_MOVE_UP_BUTTON").Enable(k >= 2 && s >= 1);
  Find("ID_MOVE_DOWN_BUTTON").Enable(k >= 2 && s != wxNOT_FOUND && s < k - 1);
  Find("ID_SORT_BUTTON").Enable(k > 1);
  Find("ID_REVERSE_BUTTON").Enable(k > 1);
  const int selected = all.GetSelection() == wxNOT_FOUND
                           ? DbfGridTableBase::kNoColumn
                           : table_.FindColId(all_fields_to_name_.at(all.GetStringSelection()));
  // Adding needs a selected column, room for one more period and properties that match the first
  // column.
  Find("ID_ADD_TO_LIST_BUTTON")
      .Enable(selected != DbfGridTableBase::kNoColumn && k != num_periods_ &&
              IsCompatible(selected));
  Find("ID_REMOVE_FR_LIST_BUTTON").Enable(s != wxNOT_FOUND);
  UpdateCreateButton();
}

// Runs on its own for each change of the name, which affects no other button. It checks only that
// a name is present; any objection to the name itself comes from GroupIntoTimeVariant as an error
// text.
void TimeVariantImportDlg::UpdateCreateButton() {
  Find("wxID_OK").Enable(!Find<wxTextCtrl>("ID_NEW_FIELD_NAME_TXT_CTRL").IsEmpty() &&
                         static_cast<int>(Find<wxListBox>("ID_INCLUDE_LIST").GetCount()) ==
                             num_periods_);
}

void TimeVariantImportDlg::OnAddToListClick() {
  auto& all = Find<wxListBox>("ID_ALL_FIELDS_LIST");
  auto& include = Find<wxListBox>("ID_INCLUDE_LIST");
  const int index = all.GetSelection();
  // A double click arrives here too, whether or not the Add button is enabled, so the conditions
  // of UpdateButtons are tested again.
  if (index == wxNOT_FOUND || static_cast<int>(include.GetCount()) == num_periods_) return;
  const wxString name = all_fields_to_name_.at(all.GetString(index));
  const int col = table_.FindColId(name);
  if (col == DbfGridTableBase::kNoColumn || !IsCompatible(col)) return;

  // Only the first column sets first_name_ and the property texts. Later ones have passed
  // IsCompatible against it.
  if (include.IsEmpty()) {
    first_name_ = name;
    const ColType type = table_.GetColType(col);
    Find<wxStaticText>("ID_NEW_FIELD_TYPE_STAT_TXT").SetLabel(TypeName(type));
    Find<wxStaticText>("ID_NEW_FIELD_LENGTH_STAT_TXT")
        .SetLabel(wxString::Format("%d", table_.GetColLength(col)));
    Find<wxStaticText>("ID_NEW_FIELD_DECIMALS_STAT_TXT")
        .SetLabel(type == ColType::real ? wxString::Format("%d", table_.GetColDecimals(col))
                                        : wxString("not applicable"));
  }
  include.Append(name);
  all.Delete(index);
  // The entry that moved up into the gap is selected, so repeated clicks add consecutive columns.
  // After deleting the last of five entries, index 4 is limited to 3.
  if (!all.IsEmpty()) all.SetSelection(std::min<int>(index, all.GetCount() - 1));
  UpdateCountText();
  UpdateButtons();
}

void TimeVariantImportDlg::OnRemoveFrListClick() {
  auto& all = Find<wxListBox>("ID_ALL_FIELDS_LIST");
  auto& include = Find<wxListBox>("ID_INCLUDE_LIST");
  const int index = include.GetSelection();
  if (index == wxNOT_FOUND) return;
  all.SetSelection(wxNOT_FOUND);
  // The column returns at the end of the left list, not at its former place, and with its text in
  // the present detail mode.
  all.Append(name_to_all_fields_.at(include.GetString(index)));
  include.Delete(index);
  UpdateCountText();
  // The pattern is given up only with the last entry. If the first column is removed before the
  // others, first_name_ still names it, and the remaining ones were matched against it.
  if (include.IsEmpty()) ClearNewFieldProperties();
  UpdateButtons();
}

void TimeVariantImportDlg::OnMove(int step) {
  auto& include = Find<wxListBox>("ID_INCLUDE_LIST");
  const int from = include.GetSelection();
  // A step of -1 from position 0 gives -1 and is refused, as is a step beyond the last entry. The
  // test for no selection is needed as well, because -1 + 1 would look like a valid position 0.
  const int to = from + step;
  if (from == wxNOT_FOUND || to < 0 || to >= static_cast<int>(include.GetCount())) return;
  std::vector<wxString> items = ItemsOf(include);
  std::swap(items[from], items[to]);
  // After the swap items[to] is the column that was moved, so the selection follows it and
  // repeated clicks carry it further.
  SetItems(include, items, items[to]);
  UpdateButtons();
}

void TimeVariantImportDlg::OnSortClick(bool reverse) {
  auto& include = Find<wxListBox>("ID_INCLUDE_LIST");
  const wxString selected = include.GetStringSelection();
  std::vector<wxString> items = ItemsOf(include);
  if (reverse) {
    // Turns the present order round, whatever it is, without sorting first. A descending order
    // therefore takes a sort and then a reversal.
    std::ranges::reverse(items);
  } else {
    // Compares character by character and by case: "POP_10" comes before "POP_9", and "Z" before
    // "a". Names with numbers of unequal length may need moving by hand to match the periods.
    std::ranges::sort(items, [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
  }
  SetItems(include, items, selected);
  UpdateButtons();
}

void TimeVariantImportDlg::OnShowDetailsCheck() {
  // Must change first, as DisplayText below is to produce the new form of the texts.
  show_details_ = Find<wxCheckBox>("ID_SHOW_DETAILS").GetValue();
  auto& all = Find<wxListBox>("ID_ALL_FIELDS_LIST");
  const int selected = all.GetSelection();
  const int top = all.GetTopItem();
  std::vector<wxString> items;
  for (const wxString& text : ItemsOf(all)) {
    // The old text leads to the name, the name to the column and the column to its new text. This
    // has to finish before the maps are cleared, since the list still shows the old keys. The
    // order of the list is kept.
    items.push_back(DisplayText(table_.FindColId(all_fields_to_name_.at(text))));
  }
  all_fields_to_name_.clear();
  name_to_all_fields_.clear();
  // Covers all time-invariant columns, including those now in the right-hand list, because
  // OnRemoveFrListClick looks up their left-hand text later.
  for (const int col : table_.FillColIdMap()) {
    if (table_.IsColTimeVariant(col)) continue;
    all_fields_to_name_[DisplayText(col)] = table_.GetColName(col);
    name_to_all_fields_[table_.GetColName(col)] = DisplayText(col);
  }
  SetItems(all, items, {});
  // The entries kept their order but not their texts, so selection and scroll position are
  // restored by index.
  if (selected != wxNOT_FOUND) all.SetSelection(selected);
  if (top >= 0 && top < static_cast<int>(all.GetCount())) all.SetFirstItem(top);
  Refresh();
}

void TimeVariantImportDlg::OnOkClick() {
  const wxString error =
      GroupIntoTimeVariant(table_, ItemsOf(Find<wxListBox>("ID_INCLUDE_LIST")),
                           Find<wxTextCtrl>("ID_NEW_FIELD_NAME_TXT_CTRL").GetValue());
  // A refusal leaves both lists and the name as they are, so the user can correct them and try
  // again.
  if (!error.empty()) {
    wxMessageBox(error, "Error", wxOK | wxICON_ERROR, this);
    return;
  }
  if (MainWindow* main = MainWindow::Get()) main->UpdateToolbarAndMenus();
  // Clears first_name_ before ResetAllFields evaluates the buttons. The reset then reads the table
  // again, so the new variable appears among the space-time ones.
  ClearNewFieldProperties();
  ResetAllFields();
  EnableActions(false);
}
