// The table's making, its answers to the grid, and the queries of its periods and columns. The
// files named DbfGridTable* hold the rest: its rows, its structure and its writers.

#include "table/DbfGridTableBase.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <utility>

#include <wx/filename.h>

#include "table/DbfGridCellAttrProvider.h"

namespace {

// Blanks are stripped from `wanted` alone, so the order of the arguments matters: a wanted " pop "
// matches the name "POP".
bool IsSameName(const wxString& wanted, const wxString& name) {
  return wanted.Strip(wxString::both).IsSameAs(name, /*caseSensitive=*/false);
}

}  // namespace

// `row_order_` fixes the number of rows. `changed_since_last_save_` reads `file_`, since
// `contents.file` has been moved from by then; that holds only while `file_` is declared before it
// in the class.
DbfGridTableBase::DbfGridTableBase(TableContents contents, HighlightState* highlight_state,
                                   TableState* table_state)
    : highlight_state_(highlight_state),
      table_state_(table_state),
      row_order_(contents.rows),
      file_(std::move(contents.file)),
      deleted_(std::move(contents.deleted)),
      time_table_(std::move(contents.time_table)),
      changed_since_last_save_(file_.format == TableFile::csv) {
  for (DbfColContainer& column : contents.columns) {
    // The back pointer is set on the object that stays in `columns_`, after the move. Held by
    // pointer, a column keeps its address when others are inserted.
    columns_.emplace_back(std::make_unique<DbfColContainer>(std::move(column)))->table_ = this;
  }
  SortByDefaultDecending();
  // The base class owns the provider and deletes it.
  SetAttrProvider(new DbfGridCellAttrProvider(*this));
  // Registered last, for `update` reads the rows and columns.
  highlight_state_->registerObserver(this);
  table_state_->registerObserver(this);
}

// Both states are plain pointers that are used here, so they must outlive the table.
DbfGridTableBase::~DbfGridTableBase() {
  highlight_state_->removeObserver(this);
  table_state_->removeObserver(this);
}

// `std::as_const` picks the const overload of the header; without it this would call itself
// without end.
int DbfGridTableBase::GetNumberRows() { return std::as_const(*this).GetNumberRows(); }

int DbfGridTableBase::GetNumberCols() { return std::as_const(*this).GetNumberCols(); }

// Or the text of a cell would spill over its empty neighbour.
bool DbfGridTableBase::IsEmptyCell(int, int) { return false; }

// With a `row_order_` of 2, 0, 1, row 0 shows observation 2. A cell outside the table reads as
// empty text.
wxString DbfGridTableBase::GetValue(int row, int col) {
  if (!HasRow(row) || !HasCol(col)) return {};
  return Column(col).GetCellText(row_order_[row], curr_time_step);
}

void DbfGridTableBase::SetValue(int row, int col, const wxString& text) {
  if (HasRow(row) && HasCol(col)) Column(col).SetCellText(row_order_[row], curr_time_step, text);
}

// The label is the record's number in the file, counted from 1, and so moves with the row:
// observation 4 is "5" wherever it is sorted.
wxString DbfGridTableBase::GetRowLabelValue(int row) {
  return HasRow(row) ? std::to_string(row_order_[row] + 1) : "";
}

// A column POP of several periods, sorted ascending, reads "POP (1990) >" while the period 1990 is
// on show.
wxString DbfGridTableBase::GetColLabelValue(int col) {
  if (!HasCol(col)) return {};
  wxString label = GetColName(col);
  if (IsColTimeVariant(col)) label += " (" + GetTimeString(curr_time_step) + ")";
  if (col == sorting_col_) label += sorting_ascending_ ? " >" : " <";
  return label;
}

void DbfGridTableBase::RefreshView() const {
  if (wxGrid* const grid = GetView()) grid->Refresh();
}

// Replacing the provider deletes the old one with the formats stored in it. The new one still
// colours the selected rows.
void DbfGridTableBase::ForgetViewFormats() { SetAttrProvider(new DbfGridCellAttrProvider(*this)); }

// Closing the editor makes the grid save its text through `SetValue`, which looks up the
// observation and period at that moment.
void DbfGridTableBase::FinishEditing() {
  if (wxGrid* const grid = GetView()) grid->DisableCellEditControl();
}

void DbfGridTableBase::update(HighlightState* state) {
  // Brushing sends a change with every move of the mouse. The grid is mostly hidden, and otherwise
  // shows few of the rows that flip.
  wxGrid* const grid = GetView();
  // `CellToRect` below needs a column 0. A hidden grid misses nothing, as it reads the selection
  // anew when it is painted.
  if (!grid || !grid->IsShownOnScreen() || columns_.empty()) return;
  if (state->GetEventType() != HighlightState::delta) return RefreshView();

  wxWindow& cells = *grid->GetGridWindow();
  // In the coordinates of the whole scrolled grid, which `YToRow` and `CellToRect` use too.
  const wxRect shown(grid->CalcUnscrolledPosition({}), cells.GetClientSize());
  const int last = grid->YToRow(shown.GetBottom(), /*clipToMinMax=*/true);
  // Clipping keeps both ends on rows that exist, even where the window reaches below the last one.
  // `HasRow` ends the loop at once for a table without rows.
  for (int row = grid->YToRow(shown.y, /*clipToMinMax=*/true); HasRow(row) && row <= last; ++row) {
    // The flags are taken to be the new ones already, so a selected row can have flipped only by
    // being newly highlighted, and one list is enough to search.
    const std::vector<int>& flipped =
        IsSelected(row) ? state->GetNewlyHighlighted() : state->GetNewlyUnhighlighted();
    if (std::ranges::find(flipped, row_order_[row]) == flipped.end()) continue;
    const wxRect cell = grid->CellToRect(row, 0);
    // Back to the window's coordinates: scrolled down by 200, a row at 260 is repainted at 60. The
    // strip spans the whole width, for the colour covers every cell of the row.
    cells.RefreshRect({0, cell.y - shown.y, shown.width, cell.height});
  }
}

void DbfGridTableBase::update(TableState*) {}

// Without folder and extension: "data/city.dbf" gives "city".
wxString DbfGridTableBase::GetTableName() const { return wxFileName(file_.path).GetName(); }

int DbfGridTableBase::GetTimeSteps() const {
  return time_table_ ? static_cast<int>(time_table_->time_ids.size()) : 1;
}

// The one period of a table without a time table is shown as "0".
wxString DbfGridTableBase::GetTimeString(int period) const {
  if (period < 0 || period >= GetTimeSteps()) return {};
  return std::to_string(time_table_ ? time_table_->time_ids[period] : 0);
}

std::vector<wxString> DbfGridTableBase::GetTimeStrings() const {
  std::vector<wxString> texts;
  for (int period = 0; period < GetTimeSteps(); ++period) texts.push_back(GetTimeString(period));
  return texts;
}

wxString DbfGridTableBase::GetSpaceIdFieldName() const {
  return time_table_ ? GetColName(time_table_->space_id_col) : wxString();
}

// The time field must be tested by itself, because it is written from `time_table_` and not from a
// column. Without a time table no name is refused.
bool DbfGridTableBase::IsSpaceTimeIdField(const wxString& name) const {
  return time_table_ && (IsSameName(name, GetSpaceIdFieldName()) ||
                         IsSameName(name, time_table_->space_id_field) ||
                         IsSameName(name, time_table_->time_field.name));
}

bool DbfGridTableBase::IsColTimeVariantByName(const wxString& name) const {
  const int col = FindColId(name);
  return col != kNoColumn && IsColTimeVariant(col);
}

int DbfGridTableBase::FindColId(const wxString& name) const {
  for (int col = 0; col < GetNumberCols(); ++col) {
    if (IsSameName(name, Column(col).Properties().name)) return col;
  }
  return kNoColumn;
}

// Blanks count here, unlike in `FindColId`. The names Pop, AREA, POP give "POP".
std::optional<wxString> DbfGridTableBase::FindDuplicateColName() const {
  std::set<wxString> seen;
  for (int col = 0; col < GetNumberCols(); ++col) {
    if (const auto [name, is_new] = seen.insert(GetColName(col).Upper()); !is_new) return *name;
  }
  return std::nullopt;
}

std::vector<int> DbfGridTableBase::FillColIdMap() const {
  std::vector<int> ids(columns_.size());
  std::iota(ids.begin(), ids.end(), 0);
  if (const wxGrid* const grid = GetView()) {
    // Each element goes in as a place in the grid and comes out as the id shown there: with column
    // 2 dragged to the front, 0, 1, 2 becomes 2, 0, 1. The grid must already know of every column,
    // so `Insert` and `DeleteCol` tell it before they notify observers.
    for (int& id : ids) id = grid->GetColAt(id);
  }
  return ids;
}

std::vector<int> DbfGridTableBase::FillNumericColIdMap() const {
  std::vector<int> ids = FillColIdMap();
  std::erase_if(ids, [this](int col) { return !IsColNumeric(col); });
  return ids;
}

std::vector<int> DbfGridTableBase::FillIntegerColIdMap() const {
  std::vector<int> ids = FillColIdMap();
  std::erase_if(ids, [this](int col) { return GetColType(col) != ColType::integer; });
  return ids;
}

std::vector<wxString> DbfGridTableBase::FillNumericNameList() const {
  std::vector<wxString> names;
  for (const int col : FillNumericColIdMap()) names.push_back(GetColName(col));
  return names;
}

// Goes by the column's own periods: one that does not vary gives a single vector, even in a table
// of many periods.
ByPeriod<double> DbfGridTableBase::GetColData(int col) const {
  ByPeriod<double> values(IsColNumeric(col) ? Column(col).Properties().time_steps : 0);
  for (int period = 0; period < std::ssize(values); ++period) {
    values[period] = GetColDataForTime(col, period);
  }
  return values;
}

// The values 5, undefined, 7 come back as 5, 0, 7. Only `GetColUndefined` tells such a 0 from a
// real one.
std::vector<double> DbfGridTableBase::GetColDataForTime(int col, int period) const {
  std::vector<double> values = Column(col).GetDoubleVec(period);
  const std::vector<bool> undefined = GetColUndefined(col, period);
  for (std::size_t obs = 0; obs < values.size(); ++obs) {
    if (undefined[obs]) values[obs] = 0;
  }
  return values;
}

// Undefined values take part as 0, so 5, undefined, 7 has the minimum 0. A numeric column without
// observations gives 0 for both in each period, and a column of texts leaves both vectors empty.
void DbfGridTableBase::GetMinMaxVals(int col, std::vector<double>& min,
                                     std::vector<double>& max) const {
  min.clear();
  max.clear();
  for (const std::vector<double>& values : GetColData(col)) {
    min.push_back(values.empty() ? 0 : std::ranges::min(values));
    max.push_back(values.empty() ? 0 : std::ranges::max(values));
  }
}

std::vector<bool> DbfGridTableBase::GetColUndefined(int col, int period) const {
  return Column(col).GetUndefined(period);
}
