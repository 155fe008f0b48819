#include "views/table/DataViewerFrame.h"

#include <algorithm>

#include "dialogs/table/DataViewerResizeColDlg.h"

namespace DataViewerFrame {
namespace {

constexpr int kSampleRows = 10;
constexpr int kPadding = 6;

/// Of the first rows, and of the last with its fill.
double MeanTextLength(const wxGrid& grid, int col) {
  const int rows = grid.GetNumberRows();
  const int sample = std::min(rows, kSampleRows);
  if (sample == 0) return 0;

  double sum = grid.GetCellValue(rows - 1, col).length();
  for (int row = 0; row < sample - 1; ++row) {
    sum += grid.GetCellValue(row, col).Strip(wxString::both).length();
  }
  return sum / sample;
}

int WidthForContents(const wxGrid& grid, int col) {
  const int label_width = grid.GetColSize(col);
  const double label_length = grid.GetColLabelValue(col).length();
  const double text_length = MeanTextLength(grid, col);
  if (label_length < 1 || text_length <= label_length) return label_width + kPadding;
  return static_cast<int>(label_width * std::clamp(text_length / label_length * 1.2, 1.5, 5.0));
}

int TextWidth(const wxGrid& grid, const wxString& text) {
  int width = 0;
  int height = 0;
  const wxFont font = grid.GetDefaultCellFont();
  grid.GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
  return width;
}

/// For numbers under a short label, with a digit to spare: the widest that the field holds, and
/// the widest of the cells sampled, which may be wider when a value has outgrown its field.
int WidthForNumbers(const wxGrid& grid, const DbfGridTableBase& table, int col) {
  int width = TextWidth(grid, wxString('0', table.GetColLength(col) + 1)) + kPadding;
  for (int row = 0; row < std::min(grid.GetNumberRows(), kSampleRows); ++row) {
    width = std::max(width, TextWidth(grid, grid.GetCellValue(row, col) + "0") + kPadding);
  }
  return width;
}

void SortEvent(int col, DbfGridTableBase& table) {
  if (table.GetSortingCol() != col) {
    table.SortByCol(col, true);
  } else if (table.IsSortingAscending()) {
    table.SortByCol(col, false);
  } else {
    table.SortByDefaultDecending();
  }
}

void CornerEvent(DbfGridTableBase& table) {
  if (table.GetSortingCol() != DbfGridTableBase::kNoColumn || table.IsSortingAscending()) {
    table.SortByDefaultDecending();
  } else {
    table.SortByDefaultAscending();
  }
}

}  // namespace

void FitColumns(wxGrid& grid, const DbfGridTableBase& table) {
  const wxGridUpdateLocker batch(&grid);
  for (int col = 0; col < grid.GetNumberCols(); ++col) FitColumn(grid, table, col);
}

void FitColumn(wxGrid& grid, const DbfGridTableBase& table, int col) {
  grid.SetColSize(col, wxGRID_AUTOSIZE);  // To the label alone.
  int least = 0;
  if (table.IsColNumeric(col)) least = WidthForNumbers(grid, table, col);
  // A date cut short reads as another, and every date is as wide as this one.
  if (table.GetColType(col) == ColType::date) least = TextWidth(grid, "0000 00 00") + kPadding;
  grid.SetColSize(col, std::max(WidthForContents(grid, col), least));
}

void LabelLeftClickEvent(wxGridEvent& event, wxGrid& grid, DbfGridTableBase& table) {
  const int row = event.GetRow();
  if (row < 0 || event.GetCol() >= 0) {
    event.Skip();
    return;
  }
  if (!event.ShiftDown()) {
    table.SelectOnlyRow(row);
  } else if (table.IsSelected(row)) {
    table.Deselect(row);
  } else {
    table.Select(row);
  }
  grid.ClearSelection();
}

void LabelLeftDClickEvent(wxGridEvent& event, wxGrid& grid, DbfGridTableBase& table) {
  if (event.GetRow() >= 0) {
    event.Skip();
    return;
  }
  if (event.GetCol() >= 0) {
    SortEvent(event.GetCol(), table);
  } else {
    CornerEvent(table);
    grid.ClearSelection();
  }
  table.RefreshView();
}

void OnColResize(wxWindow* parent, wxGrid& grid) {
  DataViewerResizeColDlg dialog(parent, grid);
  if (dialog.ShowModal() == wxID_OK) grid.SetColSize(dialog.GetColId(), dialog.GetWidth());
}

}  // namespace DataViewerFrame
