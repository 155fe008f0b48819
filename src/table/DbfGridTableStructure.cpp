// Adding, deleting and copying columns.

#include <algorithm>
#include <optional>
#include <utility>

#include <wx/generic/gridctrl.h>

#include "table/DbfGridTableBase.h"
#include "util/NumberText.h"

namespace {

/// Draws the table's own text of a real, with no more decimals than the column shows. The toolkit's
/// float renderer would write the double again, digits that the field does not hold and all.
class RealTextRenderer : public wxGridCellStringRenderer {
 public:
  explicit RealTextRenderer(int shown_decimals) : shown_decimals_(shown_decimals) {}

  wxGridCellRenderer* Clone() const override { return new RealTextRenderer(shown_decimals_); }

  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool selected) override {
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, selected);
    SetTextColoursAndFont(grid, attr, dc, selected);
    // The toolkit leaves a pixel on every side.
    wxRect inside = rect;
    inside.Inflate(-1);
    grid.DrawTextRectangle(dc, Shown(grid.GetCellValue(row, col)), inside, attr);
  }

  wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override {
    return DoGetBestSize(attr, dc, Shown(grid.GetCellValue(row, col)));
  }

 private:
  wxString Shown(const wxString& text) const {
    const std::size_t point = text.find('.');
    const int decimals = point == wxString::npos ? 0 : static_cast<int>(text.length() - point - 1);
    if (decimals <= shown_decimals_) return text;
    // Rounded by the digits of the text, which may be more than a double holds.
    const std::string digits = text.utf8_string();
    if (!GenUtils::ParseDouble(digits)) return text;
    return GenUtils::FixedText(GenUtils::DigitsWritten(digits), shown_decimals_);
  }

  int shown_decimals_;
};

void SetFormat(wxGrid& grid, int col, ColType type, int shown_decimals) {
  constexpr int kDefaultWidth = -1;
  if (type == ColType::integer) grid.SetColFormatNumber(col);
  if (type != ColType::real) return;
  // For the editor; the renderer is replaced.
  grid.SetColFormatFloat(col, kDefaultWidth, shown_decimals);
  wxGridCellAttr* const attr = grid.GetTable()->GetAttr(-1, col, wxGridCellAttr::Col);
  if (!attr) return;
  attr->SetRenderer(new RealTextRenderer(shown_decimals));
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
  // A text field read from a file may be as wide as the dialects that allow more than 255 bytes
  // make it, and is taken whole, as opening the file takes it.
  const int max_length =
      column.Properties().type == ColType::string ? kDbfMaxTextFieldLength : kDbfMaxFieldLength;
  if (!Admits(pos, column.Properties(), max_length) || column.Size() != GetNumberRows()) {
    return false;
  }
  const int shown_decimals = column.Properties().displayed_decimals;
  Insert(pos, std::move(column), shown_decimals);
  return true;
}

bool DbfGridTableBase::Admits(int pos, const ColProperties& properties, int max_length) const {
  return pos >= 0 && pos <= GetNumberCols() && !IsSpaceTimeIdField(properties.name) &&
         properties.field_len >= 0 && properties.field_len <= max_length &&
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
