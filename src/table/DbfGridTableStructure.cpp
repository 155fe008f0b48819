// Adding, deleting and copying columns.

#include <algorithm>
#include <utility>

#include "table/DbfGridTableBase.h"

namespace {

void SetFormat(wxGrid& grid, int col, ColType type, int shown_decimals) {
  constexpr int kDefaultWidth = -1;
  if (type == ColType::integer) grid.SetColFormatNumber(col);
  if (type != ColType::real) return;
  grid.SetColFormatFloat(col, kDefaultWidth, shown_decimals);
  // For the editor only. Its renderer would write the double again, digits that the field does not
  // hold and all, where the table's own text is what the user must see, right-aligned as a number.
  wxGridCellAttr* const attr = grid.GetTable()->GetAttr(-1, col, wxGridCellAttr::Col);
  if (!attr) return;
  attr->SetRenderer(new wxGridCellStringRenderer);
  attr->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
  grid.SetColAttr(col, attr);
}

void ShowInserted(wxGrid& grid, int col, ColType type, int shown_decimals) {
  wxGridTableMessage message(grid.GetTable(), wxGRIDTABLE_NOTIFY_COLS_INSERTED, col, 1);
  grid.ProcessTableMessage(message);
  SetFormat(grid, col, type, shown_decimals);
}

void ShowDeleted(wxGrid& grid, int col) {
  // Left to itself the grid takes `col` for a place as well, and shuffles columns that were moved.
  wxArrayInt order;
  for (int place = 0; place < grid.GetNumberCols(); ++place) {
    const int id = grid.GetColAt(place);
    if (id != col) order.push_back(id > col ? id - 1 : id);
  }
  wxGridTableMessage message(grid.GetTable(), wxGRIDTABLE_NOTIFY_COLS_DELETED, col, 1);
  grid.ProcessTableMessage(message);
  grid.SetColumnsOrder(order);
}

}  // namespace

void DbfGridTableBase::FormatViewCol(int col) const {
  if (wxGrid* const grid = GetView()) {
    SetFormat(*grid, col, GetColType(col), Column(col).Properties().displayed_decimals);
  }
}

bool DbfGridTableBase::InsertCol(int pos, const ColProperties& properties) {
  if (!Admits(pos, properties)) return false;
  ColProperties stored = properties;
  // With decimals, a field of integers would be read back as reals.
  if (stored.type != ColType::real) stored.decimals = 0;
  stored.displayed_decimals = stored.decimals;
  Insert(pos, DbfColContainer(GetNumberRows(), stored),
         std::min(properties.decimals, properties.displayed_decimals));
  return true;
}

bool DbfGridTableBase::AdoptCol(int pos, DbfColContainer column) {
  if (!Admits(pos, column.Properties()) || column.Size() != GetNumberRows()) return false;
  const int shown_decimals = column.Properties().displayed_decimals;
  Insert(pos, std::move(column), shown_decimals);
  return true;
}

bool DbfGridTableBase::Admits(int pos, const ColProperties& properties) const {
  return pos >= 0 && pos <= GetNumberCols() && !IsSpaceTimeIdField(properties.name) &&
         properties.field_len >= 0 && properties.field_len <= kDbfMaxFieldLength &&
         (properties.time_steps == 1 || properties.time_steps == GetTimeSteps());
}

void DbfGridTableBase::Insert(int pos, DbfColContainer column, int shown_decimals) {
  FinishEditing();
  column.table_ = this;
  columns_.insert(columns_.begin() + pos, std::make_unique<DbfColContainer>(std::move(column)));
  if (sorting_col_ >= pos) ++sorting_col_;
  if (time_table_ && time_table_->space_id_col >= pos) ++time_table_->space_id_col;

  if (wxGrid* const grid = GetView()) {
    ShowInserted(*grid, pos, GetColType(pos), shown_decimals);
    if (fit_inserted_col_) fit_inserted_col_(pos);
  }
  AnnounceStructure();
}

bool DbfGridTableBase::DeleteCol(int pos) {
  if (!HasCol(pos) || IsSpaceTimeIdField(GetColName(pos))) return false;
  FinishEditing();
  columns_.erase(columns_.begin() + pos);
  if (sorting_col_ == pos) {
    sorting_col_ = kNoColumn;
    sorting_ascending_ = true;
  } else if (sorting_col_ > pos) {
    --sorting_col_;
  }
  if (time_table_ && time_table_->space_id_col > pos) --time_table_->space_id_col;

  if (wxGrid* const grid = GetView()) ShowDeleted(*grid, pos);
  AnnounceStructure();
  return true;
}

bool DbfGridTableBase::CopyColRawData(int source, int target, int period) {
  return Column(target).CopyFrom(Column(source), period);
}

void DbfGridTableBase::notifyColMove() { table_state_->notifyObservers(); }

void DbfGridTableBase::AnnounceStructure() {
  changed_since_last_save_ = true;
  table_state_->notifyObservers();
}
