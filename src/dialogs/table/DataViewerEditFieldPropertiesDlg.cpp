/*
 * Shows the columns of the table as rows of a grid in which names, lengths and decimals can be
 * edited. An edit first reaches OnCellEdit, which refuses it, lets it through or corrects it;
 * Accepted then updates the colours, the range shown and the Apply button. The columns themselves
 * change only in OnApplyButton, which compares each row with its column. Row r stands for
 * col_id_map_[r], so the rows must keep the order they were created in. While a cell editor is
 * open, Apply is disabled and its earlier state is kept in apply_was_enabled_.
 */
#include "dialogs/table/DataViewerEditFieldPropertiesDlg.h"

#include <algorithm>

#include <wx/msgdlg.h>

#include "io/DbfFieldRules.h"
#include "util/NumberText.h"
#include "util/UserMessages.h"

namespace {

// For the text of cells that are shown but cannot be edited.
const wxColour kGrey(80, 80, 80);
constexpr int kMaxGridHeight = 300;
constexpr int kNameColWidth = 135;

struct LengthRule {
  int min;
  int max;
  const char* message;
};

// The messages spell out the limits as numbers, so a change of the constants must be repeated in
// the text. A date has one fixed length and an empty message, because OnCellEdit refuses its edits
// before it looks at the limits.
LengthRule LengthRuleOf(ColType type) {
  switch (type) {
    case ColType::real:
      return {2, DbfColContainer::kMaxNumberLength,
              "The length of a non-integral numeric field must be at least 2 and at most 20. "
              "Keeping original value."};
    case ColType::integer:
      return {1, DbfColContainer::kMaxNumberLength,
              "The length of an integral numeric field must be at least 1 and at most 20. "
              "Keeping original value."};
    case ColType::string:
      return {1, DbfColContainer::kMaxTextLength,
              "The length of a string field must be at least 1 and at most 254. Keeping "
              "original value."};
    case ColType::date: break;
  }
  return {DbfColContainer::kDateLength, DbfColContainer::kDateLength, ""};
}

const char* TypeName(ColType type) {
  switch (type) {
    case ColType::real: return "real";
    case ColType::integer: return "integer";
    case ColType::date: return "date";
    case ColType::string: break;
  }
  return "string";
}

// Text without a number counts as 0, which the range checks refuse for a length. The clamp keeps a
// huge number from wrapping in the cast: 99999999999 becomes 1000000, which is still too large for
// any field.
int ReadInt(const wxString& text) {
  return static_cast<int>(std::clamp<std::int64_t>(
      GenUtils::LeadingInt64(text.Strip(wxString::both).utf8_string()).value_or(0), -1'000'000,
      1'000'000));
}

}  // namespace

DataViewerEditFieldPropertiesDlg::DataViewerEditFieldPropertiesDlg(wxWindow* parent,
                                                                   DbfGridTableBase& table)
    : BaseDlg(parent, "Variable Properties",
              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
      table_(table),
      is_space_time_(table.IsTimeVariant()),
      col_id_map_(table.FillColIdMap()) {
  CreateControls();
  SetTitle("Variable Properties - " + table_.GetTableName());
}

void DataViewerEditFieldPropertiesDlg::CreateControls() {
  const int rows = static_cast<int>(col_id_map_.size());
  field_grid_ =
      new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(200, 400), wxWANTS_CHARS, "grid");
  field_grid_->CreateGrid(rows, is_space_time_ ? 6 : 5, wxGrid::wxGridSelectRows);
  // The labels are assigned by position, so they must follow the order of the column constants.
  // The last one is used only when the grid has a sixth column.
  const char* labels[] = {"variable name",       "type",           "length", "decimals",
                          "displayed\ndecimals", "time\ninvariant"};
  for (int col = 0; col < field_grid_->GetNumberCols(); ++col) {
    field_grid_->SetColLabelValue(col, labels[col]);
  }
  field_grid_->SetRowLabelSize(0);
  // The cells are coloured black, grey and red, which a dark theme's background would swallow.
  field_grid_->SetDefaultCellBackgroundColour(*wxWHITE);
  field_grid_->SetDefaultCellTextColour(*wxBLACK);
  for (const int col : {kLength, kDecimals, kDisplayed}) field_grid_->SetColFormatNumber(col);

  {
    const wxGridUpdateLocker batch(field_grid_);
    for (int row = 0; row < rows; ++row) {
      // Names are counted in upper case, so that "pop" and "POP" are duplicates of each other.
      ++name_counts_[ColumnOf(row).Properties().name.Upper()];
      FillRow(row);
    }
    // Duplicates are known only after every row has been counted, so the colouring cannot be part
    // of the loop.
    ColourNames();
  }
  field_grid_->SetColLabelSize(wxGRID_AUTOSIZE);
  field_grid_->SetColSize(kName, kNameColWidth);
  field_grid_->DisableDragRowSize();
  field_grid_->DisableDragColSize();

  int width = field_grid_->GetRowLabelSize() + 30;
  for (int col = 0; col < field_grid_->GetNumberCols(); ++col)
    width += field_grid_->GetColSize(col);
  int height = field_grid_->GetColLabelSize();
  // Adds up row heights only until the limit is reached. With a label height of 40 and rows of 25,
  // it stops after 11 rows at 315, which is then cut to 300.
  for (int row = 0; row < std::min(rows, kMaxGridHeight) && height < kMaxGridHeight; ++row) {
    height += field_grid_->GetRowSize(row);
  }
  field_grid_->SetMinSize(wxSize(width, std::min(height, kMaxGridHeight)));

  auto* box = new wxBoxSizer(wxVERTICAL);
  box->Add(field_grid_, 1, wxBOTTOM | wxEXPAND, 3);
  minmax_sizer_ = new wxGridSizer(2, 0, 3);
  // The sizer has two columns and fills them row by row, so this order puts the maximum in the
  // first row and the minimum in the second.
  for (wxStaticText** text : {&max_label_, &max_value_, &min_label_, &min_value_}) {
    *text = new wxStaticText(this, wxID_ANY, "");
    const bool is_label = text == &max_label_ || text == &min_label_;
    minmax_sizer_->Add(*text, 0, wxALL | (is_label ? wxALIGN_RIGHT : 0), 1);
  }
  box->Add(minmax_sizer_, 0, wxALIGN_CENTER);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  apply_button_ = new wxButton(this, wxID_APPLY, "Apply");
  apply_button_->Disable();
  buttons->Add(apply_button_, 0, wxALL, 5);
  buttons->Add(new wxButton(this, wxID_CLOSE, "Close"), 0, wxALL, 5);
  box->Add(buttons, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 5);
  SetSizerAndFit(box);

  // This event comes before the grid stores the new text, so the handler can still veto it. It
  // finds the old text in the cell and the new one in the event.
  field_grid_->Bind(wxEVT_GRID_CELL_CHANGING, &DataViewerEditFieldPropertiesDlg::OnCellEdit, this);
  // A click on a column label has row -1, which clears the range. Skipping the event leaves the
  // grid its own handling, such as selecting the row.
  for (const auto type : {wxEVT_GRID_CELL_LEFT_CLICK, wxEVT_GRID_LABEL_LEFT_CLICK}) {
    field_grid_->Bind(type, [this](wxGridEvent& event) {
      ShowFieldProperties(event.GetRow());
      event.Skip();
    });
  }
  field_grid_->Bind(wxEVT_GRID_EDITOR_SHOWN, [this](wxGridEvent& event) {
    editor_open_ = true;
    // The state is saved before Apply is disabled, so that closing the editor can bring it back.
    apply_was_enabled_ = apply_button_->IsEnabled();
    apply_button_->Disable();
    ShowFieldProperties(event.GetRow());
    event.Skip();
  });
  field_grid_->Bind(wxEVT_GRID_EDITOR_HIDDEN, [this](wxGridEvent& event) {
    // The exchange also resets the flag, so one opening of the editor enables Apply at most once.
    if (std::exchange(apply_was_enabled_, false)) apply_button_->Enable();
    editor_open_ = false;
    event.Skip();
  });
  apply_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnApplyButton(); });
  // Close() sends the close event, so this button passes through the same questions in OnClose as
  // the window's own close box.
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CLOSE);
  Bind(wxEVT_CLOSE_WINDOW, &DataViewerEditFieldPropertiesDlg::OnClose, this);
}

void DataViewerEditFieldPropertiesDlg::FillRow(int row) {
  const ColProperties& column = ColumnOf(row).Properties();
  wxGrid& grid = *field_grid_;
  grid.SetCellValue(row, kName, column.name);
  grid.SetCellAlignment(row, kName, wxALIGN_CENTRE, wxALIGN_CENTRE);
  grid.SetCellValue(row, kType, TypeName(column.type));
  grid.SetReadOnly(row, kType);
  grid.SetCellAlignment(row, kType, wxALIGN_CENTRE, wxALIGN_CENTRE);
  grid.SetCellTextColour(row, kType, kGrey);
  SetIntCell(row, kLength, column.field_len);
  if (column.type == ColType::real) {
    SetIntCell(row, kDecimals, column.decimals);
    SetIntCell(row, kDisplayed, column.displayed_decimals);
  } else {
    // These cells stay empty and would read as 0, so OnApplyButton uses the column's own decimals
    // for such a row.
    grid.SetReadOnly(row, kDecimals);
    grid.SetReadOnly(row, kDisplayed);
  }
  if (column.type == ColType::date) grid.SetReadOnly(row, kLength);
  if (is_space_time_) {
    // A column with a single time step has the same values in every period.
    grid.SetCellValue(row, kTimeInvariant, column.time_steps < 2 ? "yes" : "no");
    grid.SetCellAlignment(row, kTimeInvariant, wxALIGN_CENTRE, wxALIGN_CENTRE);
    grid.SetCellTextColour(row, kTimeInvariant, kGrey);
    grid.SetReadOnly(row, kTimeInvariant);
  }
}

void DataViewerEditFieldPropertiesDlg::ColourNames() {
  for (int row = 0; row < field_grid_->GetNumberRows(); ++row) {
    const wxString name = field_grid_->GetCellValue(row, kName).Upper();
    // Relies on name_counts_ matching the text in the cells, so after a rename this may run only
    // when both have been renewed.
    field_grid_->SetCellTextColour(row, kName, name_counts_[name] > 1 ? *wxRED : *wxBLACK);
    // Goes by the stored name of the column, not the cell. The rows of these fields become
    // read-only, and grey replaces the black or red set above.
    if (table_.IsSpaceTimeIdField(ColumnOf(row).Properties().name)) {
      for (int col = kName; col <= kDisplayed; ++col) {
        field_grid_->SetCellTextColour(row, col, kGrey);
        field_grid_->SetReadOnly(row, col);
      }
    }
  }
  field_grid_->ForceRefresh();
}

int DataViewerEditFieldPropertiesDlg::IntCell(int row, int col) const {
  return ReadInt(field_grid_->GetCellValue(row, col));
}

void DataViewerEditFieldPropertiesDlg::SetIntCell(int row, int col, int value) {
  field_grid_->SetCellValue(row, col, wxString() << value);
}

// A row outside the grid, such as -1, blanks all four texts, and so does a column that is not
// numeric. The range comes from the cells and thus includes edits not yet applied, while the
// labels use the stored name.
void DataViewerEditFieldPropertiesDlg::ShowFieldProperties(int row) {
  wxString max_label, max_value, min_label, min_value;
  if (row >= 0 && row < field_grid_->GetNumberRows() && ColumnOf(row).IsNumeric()) {
    const wxString& name = ColumnOf(row).Properties().name;
    max_label = name + " maximum";
    min_label = name + " minimum";
    const int length = IntCell(row, kLength);
    if (IsRealRow(row)) {
      const int decimals = IntCell(row, kDecimals);
      // A pair that the correction would alter has no range to show, so the values stay blank
      // beside their labels.
      if (CorrectDbfFieldLengthDecimals(length, decimals) == DbfRealFormat{length, decimals}) {
        max_value = GetMaxDbfDoubleString(length, decimals);
        min_value = GetMinDbfDoubleString(length, decimals);
      }
    } else {
      max_value = GetMaxDbfIntString(length);
      min_value = GetMinDbfIntString(length);
    }
  }
  max_label_->SetLabel(max_label);
  max_value_->SetLabel(max_value);
  min_label_->SetLabel(min_label);
  min_value_->SetLabel(min_value);
  minmax_sizer_->Layout();
  Layout();
}

// Counts the names as if the row already had the new one, because the cell still holds the old
// text during the edit. With rows A, B and B, changing the last to "a" gives A 2 and B 1, so the
// edit is refused as a duplicate.
std::map<wxString, int> DataViewerEditFieldPropertiesDlg::CountNames(int row,
                                                                     const wxString& name) const {
  std::map<wxString, int> counts;
  for (int r = 0; r < field_grid_->GetNumberRows(); ++r) {
    ++counts[r == row ? name.Upper() : field_grid_->GetCellValue(r, kName).Upper()];
  }
  return counts;
}

// The veto leaves the old text in the cell. An empty message refuses without telling the user.
void DataViewerEditFieldPropertiesDlg::Refuse(wxGridEvent& event, const wxString& message) {
  event.Veto();
  // No message box may be shown from within the grid's handling of the edit.
  if (!message.empty()) CallAfter([message] { UserMessages::Error(message); });
}

void DataViewerEditFieldPropertiesDlg::OnCellEdit(wxGridEvent& event) {
  const int row = event.GetRow();
  const int col = event.GetCol();
  const wxString old_text = field_grid_->GetCellValue(row, col).Strip(wxString::both);
  const wxString new_text = event.GetString().Strip(wxString::both);
  const ColType type = ColumnOf(row).Properties().type;
  // Unchanged text is refused as well, so that opening and closing an editor does not count as a
  // change to apply.
  if ((type != ColType::real && col >= kDecimals) || new_text == old_text) return Refuse(event, {});

  if (col == kName) {
    const wxString name = new_text.Upper();
    // The fields that join the two tables of a space-time project keep their names to themselves.
    if (!IsValidDbfFieldName(name) || table_.IsSpaceTimeIdField(name)) {
      return Refuse(event, "\"" + name +
                               "\" is an invalid variable name.  A valid variable name is between "
                               "one and ten characters long.  The first character must be "
                               "alphabetic, and the remaining characters can be either "
                               "alphanumeric or underscores.");
    }
    std::map<wxString, int> counts = CountNames(row, name);
    if (counts[name] > 1) {
      return Refuse(event, "\"" + name +
                               "\" is a duplicate variable name and cannot be used, please "
                               "choose a non-duplicate field name.");
    }
    // The new counts replace the old ones only once the name is accepted; a refused name leaves
    // them as they were.
    name_counts_ = std::move(counts);
    // Deferred until the grid has stored the new text, which both calls read from the cells.
    CallAfter([this, row] {
      ColourNames();
      Accepted(row);
    });
    return;
  }

  const int value = ReadInt(new_text);
  if (col == kLength) {
    const LengthRule rule = LengthRuleOf(type);
    if (type == ColType::date) return Refuse(event, {});
    if (value < rule.min || value > rule.max) return Refuse(event, rule.message);
    // An integer or string has no decimals to fit, so the typed length can go into the cell as it
    // is.
    if (type != ColType::real) {
      CallAfter([this, row] { Accepted(row); });
      return;
    }
  } else if (col == kDecimals) {
    if (value < 1 || value > DbfColContainer::kMaxDecimals) {
      return Refuse(event,
                    "The number of decimal places for a non-integral numeric field must be at "
                    "least 1 and at most 15. Keeping original value.");
    }
  } else {
    // The displayed decimals may be 0 and are not matched against the length, so they skip the
    // correction below.
    if (value < 0 || value > DbfColContainer::kMaxDecimals) {
      return Refuse(event,
                    "The number of displayed decimal places for a non-integral numeric field "
                    "must be at least 0 and at most 15 Keeping original value.");
    }
    CallAfter([this, row] { Accepted(row); });
    return;
  }

  // A real field's length and decimals are corrected into a pair that the format allows.
  const int length = col == kLength ? value : IntCell(row, kLength);
  // The other half of the pair comes from the grid, not the column, so that edits made one after
  // the other add up: a length just changed from 18 to 10 is paired here as 10.
  const int decimals = col == kDecimals ? value : IntCell(row, kDecimals);
  const DbfRealFormat corrected = CorrectDbfFieldLengthDecimals(length, decimals);
  // The correction returns a pair and may alter the cell that was not edited, so the typed text is
  // dropped and both cells are written afterwards. SetCellValue sends no changing event, so this
  // does not lead back here.
  event.Veto();
  CallAfter([this, row, corrected] {
    SetIntCell(row, kLength, corrected.length);
    SetIntCell(row, kDecimals, corrected.decimals);
    Accepted(row);
  });
}

void DataViewerEditFieldPropertiesDlg::Accepted(int row) {
  // With an editor open, Apply stays disabled and the flag has it enabled when the editor closes.
  apply_button_->Enable(!editor_open_);
  if (editor_open_) apply_was_enabled_ = true;
  if (IsRealRow(row)) {
    const int length = IntCell(row, kLength);
    const int decimals = IntCell(row, kDecimals);
    // A rename or new displayed decimals get here without a correction, so the pair may still be
    // one that the table came with and that the format does not allow.
    const bool valid =
        CorrectDbfFieldLengthDecimals(length, decimals) == DbfRealFormat{length, decimals};
    for (const int col : {kLength, kDecimals}) {
      field_grid_->SetCellTextColour(row, col, valid ? *wxBLACK : *wxRED);
    }
  }
  ShowFieldProperties(row);
  field_grid_->ForceRefresh();
}

void DataViewerEditFieldPropertiesDlg::OnApplyButton() {
  // A table can arrive with duplicate names, and the user may still apply other changes. Each
  // duplicate is asked about in turn, and any answer but yes returns before a column has been
  // changed.
  for (const auto& [name, count] : name_counts_) {
    if (count < 2) continue;
    const wxString question = wxString::Format(
        "Variable name \"%s\" appears %d times in the Table. It is recommended to change names "
        "highlighted in red before proceeding. Ok to proceed?",
        name, count);
    if (wxMessageBox(question, "Warning", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this) !=
        wxYES) {
      return;
    }
  }
  for (int row = 0; row < field_grid_->GetNumberRows(); ++row) {
    DbfColContainer& column = table_.Column(col_id_map_[row]);
    // A copy, because the old values are needed to restore the row when the change fails.
    const ColProperties present = column.Properties();
    const bool is_real = present.type == ColType::real;
    const wxString name = field_grid_->GetCellValue(row, kName).Strip(wxString::both).Upper();
    const int length = IntCell(row, kLength);
    const int decimals = is_real ? IntCell(row, kDecimals) : 0;
    const int displayed = is_real ? IntCell(row, kDisplayed) : 0;
    // The comparison is in upper case, so a stored name "pop" is no change by itself. When the
    // length of that row changes, though, the name is passed on as "POP".
    const bool changes =
        name != present.name.Upper() || length != present.field_len ||
        (is_real && (decimals != present.decimals || displayed != present.displayed_decimals));
    if (!changes) continue;
    if (column.ChangeProperties(name, length, is_real ? decimals : present.decimals,
                                is_real ? displayed : present.displayed_decimals)) {
      table_.FormatViewCol(col_id_map_[row]);
      continue;
    }
    UserMessages::Error("Variable Properties update for field " + present.name +
                        " failed. Keeping original values for this field.");
    // Only this row goes back to its old values. Rows already changed stay changed, and the loop
    // goes on with the next.
    field_grid_->SetCellValue(row, kName, present.name.Upper());
    SetIntCell(row, kLength, present.field_len);
    if (is_real) {
      SetIntCell(row, kDecimals, present.decimals);
      SetIntCell(row, kDisplayed, present.displayed_decimals);
    }
  }
  ShowFieldProperties(-1);
  // Rows that failed show their stored values again, so nothing is left to apply even then.
  apply_button_->Disable();
  table_.RefreshView();
}

void DataViewerEditFieldPropertiesDlg::OnClose(wxCloseEvent& event) {
  // This test must come before the next one: Apply is disabled while an editor is open, so pending
  // changes would be discarded without a question. A close that cannot be vetoed skips both tests.
  if (editor_open_ && event.CanVeto()) {
    event.Veto();
    return;
  }
  // An enabled Apply button is the sign of changes not yet applied.
  if (apply_button_->IsEnabled() && event.CanVeto() &&
      wxMessageBox("Ok to close dialog without applying changes?", "Unsaved Changes",
                   wxYES_NO | wxCANCEL, this) != wxYES) {
    event.Veto();
    return;
  }
  // The result is wxID_OK whether or not anything was applied, so a caller cannot tell the two
  // apart by it.
  EndModal(wxID_OK);
}
