/*
 * Collects the name, type, place and format of one new column and inserts it into the table when
 * OK is clicked. A change of name, type, length or decimals ends in UpdateOkButton, which rereads
 * the entries, enables or disables OK and renews the range shown. Another type goes through
 * SetType, which also resets the length and decimals. Two conditions are left to the click on OK,
 * where a message explains them: a name already in use, and a real format that the DBF rules would
 * correct.
 */
#include "dialogs/table/DataViewerAddColDlg.h"

#include <algorithm>

#include "io/DbfFieldRules.h"
#include "table/NumberField.h"
#include "util/UserMessages.h"

namespace {

constexpr int kMostDecimals = DbfColContainer::kMaxDecimals;
constexpr int kDateLength = DbfColContainer::kDateLength;

struct TypeRow {
  ColType type;
  const char* label;
  int min_length;
  int max_length;
  int length;
  int decimals;
};

// The choice control lists these rows in this order, so the index of a row is also its item
// number.
constexpr TypeRow kTypes[] = {
    {ColType::real, "real (eg 1.03, 45.7)", 2, DbfColContainer::kMaxNumberLength, 18, 7},
    {ColType::integer, "integer (eg -1, 0, 23)", 1, DbfColContainer::kMaxNumberLength,
     DbfColContainer::kWidestIntegerLength, 0},
    {ColType::string, "string (eg New York)", 1, DbfColContainer::kMaxTextLength, 40, 0},
    {ColType::date, "date (eg 20110131)", kDateLength, kDateLength, kDateLength, 0},
};

// The type must have a row in kTypes. The reference points into the array itself, from which
// SetType works out the item number.
const TypeRow& RowOf(ColType type) { return *std::ranges::find(kTypes, type, &TypeRow::type); }

/// The nearest format that a real field can have; nothing when that is the column's own.
std::optional<DbfRealFormat> RecommendedFormat(const ColProperties& column) {
  const DbfRealFormat entered{column.field_len, column.decimals};
  const DbfRealFormat nearest = CorrectDbfFieldLengthDecimals(entered.length, entered.decimals);
  if (column.type != ColType::real || nearest == entered) return std::nullopt;
  return nearest;
}

/// Empty when the table can take the column.
wxString ReasonToRefuse(const DbfGridTableBase& table, const ColProperties& column) {
  if (table.ColNameExists(column.name)) {
    return "Error: \"" + column.name +
           "\" already exists in Table, please specify a different name.";
  }
  if (const std::optional<DbfRealFormat> format = RecommendedFormat(column)) {
    return wxString::Format(
        "Error: Due to restrictions on the DBF file format, the particular combination of length "
        "and decimals entered is not valid.  Based on your current choices, we recommend "
        "length = %d and decimals = %d",
        format->length, format->decimals);
  }
  return {};
}

}  // namespace

DataViewerAddColDlg::DataViewerAddColDlg(wxWindow* parent, DbfGridTableBase& table,
                                         const ColumnProposal& proposal)
    : BaseDlg(parent, "ID_DATA_VIEWER_ADD_COL_DLG"), table_(table) {
  const TypeRow& real = RowOf(ColType::real);
  real_format_ = {real.length, real.decimals};
  if (proposal.values) {
    // The flags count only when there is one for each value. Otherwise a vector of the same size
    // filled with false takes their place, and no value is treated as undefined.
    const bool flagged =
        proposal.undefined && proposal.undefined->size() == proposal.values->size();
    real_format_ = HoldingRealFormat(
        real_format_, *proposal.values,
        flagged ? *proposal.undefined : std::vector<bool>(proposal.values->size()));
  }
  Find<wxRadioButton>(proposal.time_variant ? "ID_TIME_INV_NO" : "ID_TIME_INV_YES").SetValue(true);
  // Hidden buttons keep their setting, and ReadEntries still reads it.
  for (const char* name : {"ID_STATIC_TIME_INV", "ID_TIME_INV_NO", "ID_TIME_INV_YES"}) {
    Find(name).Show(table_.IsTimeVariant());
  }

  for (const TypeRow& row : kTypes) types_.Append(row.label);
  // Item numbers double as insert positions. With three columns, items 0 to 2 are the places of
  // those columns and item 3 is the end of the table.
  for (const int col : table_.FillColIdMap()) insert_pos_.Append(table_.GetColName(col).Upper());
  insert_pos_.Append("end of table");
  insert_pos_.SetSelection(0);

  AllowOnly(name_, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789");
  BindChange(name_, [this] { OnNameChange(); });
  BindChange(types_, [this] { OnChoiceType(); });
  for (wxTextCtrl* entry : {&length_, &decimals_, &displayed_decimals_}) {
    AllowDigits(*entry);
    BindChange(*entry, [this] { UpdateOkButton(); });
  }
  BindButton(*this, "wxID_OK", [this] { OnOkClick(); });

  SetType(proposal.type);
  // SetValue sends a text event, unlike ChangeValue, so the handler bound above checks a proposed
  // name as if it had been typed.
  name_.SetValue(proposal.name);
}

void DataViewerAddColDlg::SetType(ColType type) {
  type_ = type;
  const TypeRow& row = RowOf(type);
  const bool is_real = type == ColType::real;
  const bool is_number = is_real || type == ColType::integer;
  // The limits of a date are equal, which locks its length entry.
  const bool is_length_free = row.min_length < row.max_length;

  types_.SetSelection(&row - kTypes);
  Find("ID_STATIC_LENGTH")
      .SetLabel(is_length_free ? wxString::Format("Length (max %d)", row.max_length) : "Length");
  Find("ID_STATIC_DECIMALS").SetLabel(is_real ? "Decimals (max 15)" : "Decimals");
  Find("ID_STATIC_MAX_LABEL").SetLabel(is_number ? "maximum" : "");
  Find("ID_STATIC_MIN_LABEL").SetLabel(is_number ? "minimum" : "");

  // ChangeValue sends no event, so nothing is checked while only some of the entries fit the new
  // type. The call at the end checks them together.
  length_.ChangeValue(wxString() << (is_real ? real_format_.length : row.length));
  length_.Enable(is_length_free);
  for (wxTextCtrl* entry : {&decimals_, &displayed_decimals_}) {
    entry->ChangeValue(wxString() << (is_real ? real_format_.decimals : row.decimals));
    entry->Enable(is_real);
  }
  UpdateOkButton();
}

void DataViewerAddColDlg::OnChoiceType() {
  const ColType type = kTypes[types_.GetSelection()].type;
  // Picking the current type again keeps the length and decimals that the user has typed.
  if (type != type_) SetType(type);
}

void DataViewerAddColDlg::OnNameChange() {
  const wxString name = name_.GetValue();
  if (!name.empty() && (name[0] == '_' || IsDigitChar(name[0]))) name_.ChangeValue(name.Mid(1));
  MarkValidity(name_, IsValidDbfFieldName(name_.GetValue()));
  UpdateOkButton();
}

std::optional<ColProperties> DataViewerAddColDlg::ReadEntries() {
  const TypeRow& row = RowOf(type_);
  // All three entries are checked before the test below, so that each gets its marking even when
  // an earlier one is invalid.
  const auto length = CheckedInteger(length_, row.min_length, row.max_length);
  const auto decimals = CheckedInteger(decimals_, type_ == ColType::real ? 1 : 0, kMostDecimals);
  const auto displayed = CheckedInteger(displayed_decimals_, 0, kMostDecimals);
  // The length has to exceed the decimals: 18 with 7 passes, 7 with 7 does not. The other types
  // have 0 decimals and pass with any length in their range.
  if (!length || !decimals || !displayed || *length <= *decimals) return std::nullopt;

  return ColProperties{.name = name_.GetValue().Upper(),
                       .type = type_,
                       .field_len = *length,
                       .decimals = *decimals,
                       .displayed_decimals = *displayed,
                       .time_steps = time_variant_.GetValue() ? table_.GetTimeSteps() : 1};
}

void DataViewerAddColDlg::UpdateOkButton() {
  const std::optional<ColProperties> column = ReadEntries();
  const wxString name = name_.GetValue();
  // A name that the table already has leaves OK enabled.
  ok_.Enable(column && IsValidDbfFieldName(name) && !table_.IsSpaceTimeIdField(name));
  UpdateMinMaxValues(column);
}

// Both values stay blank for a string or date, for invalid entries, and for a real format that
// would be corrected.
void DataViewerAddColDlg::UpdateMinMaxValues(const std::optional<ColProperties>& column) {
  wxString max;
  wxString min;
  if (column && type_ == ColType::integer) {
    max = GetMaxDbfIntString(column->field_len);
    min = GetMinDbfIntString(column->field_len);
  } else if (column && type_ == ColType::real && !RecommendedFormat(*column)) {
    max = GetMaxDbfDoubleString(column->field_len, column->decimals);
    min = GetMinDbfDoubleString(column->field_len, column->decimals);
  }
  Find("ID_STATIC_MAX_VAL").SetLabel(max);
  Find("ID_STATIC_MIN_VAL").SetLabel(min);
}

void DataViewerAddColDlg::OnOkClick() {
  // OK is enabled only while ReadEntries returns a column, so value() has one to give here.
  const ColProperties column = ReadEntries().value();
  if (const wxString reason = ReasonToRefuse(table_, column); !reason.empty()) {
    UserMessages::Error(reason);
    return;
  }
  // The new column takes this place among the ids as well as in the grid.
  col_id_ = insert_pos_.GetSelection();
  table_.InsertCol(col_id_, column);
  EndModal(wxID_OK);
}
