#include "support/gui/GridCells.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/textentry.h>

#include "support/gui/Input.h"

namespace {

/// The attributes that the grid draws a cell with, which it keeps to itself.
struct CellAttrs : wxGrid {
  static wxGridCellAttrPtr Of(const wxGrid& grid, int row, int col) {
    const auto of =
        static_cast<wxGridCellAttrPtr (wxGrid::*)(int, int) const>(&CellAttrs::GetCellAttrPtr);
    return (grid.*of)(row, col);
  }
};

/// The pixels of a cell as the grid draws it.
wxImage Drawn(wxGrid& grid, int row, int col, const wxSize& size) {
  const wxGridCellAttrPtr attr = CellAttrs::Of(grid, row, col);
  wxBitmap bitmap(size);
  wxMemoryDC dc(bitmap);
  attr->GetRendererPtr(&grid, row, col)->Draw(grid, *attr, dc, wxRect(size), row, col, false);
  dc.SelectObject(wxNullBitmap);
  return bitmap.ConvertToImage();
}

}  // namespace

void TypeOver(wxGrid& grid, int row, int col, const wxString& text) {
  grid.SetGridCursor(row, col);
  grid.EnableCellEditControl();
  const wxGridCellEditorPtr editor(grid.GetCellEditor(row, col));
  dynamic_cast<wxTextEntry&>(*editor->GetWindow()).SetValue(text);
  PressKey(WXK_RETURN);
  WaitUntil("the editor to close", [&] { return !grid.IsCellEditControlEnabled(); });
}

bool IsDrawnAs(wxGrid& grid, int row, int col, const wxString& text, int alignment) {
  // A plain text cell of the same look stands for what the user must see.
  wxGrid expected(grid.GetParent(), wxID_ANY);
  expected.CreateGrid(1, 1);
  const wxGridCellAttrPtr attr = CellAttrs::Of(grid, row, col);
  expected.SetCellValue(0, 0, text);
  expected.SetCellAlignment(0, 0, alignment, wxALIGN_CENTRE);
  expected.SetCellFitMode(0, 0, attr->GetFitMode());
  expected.SetCellFont(0, 0, attr->GetFont());
  expected.SetCellTextColour(0, 0, attr->GetTextColour());
  expected.SetCellBackgroundColour(0, 0, attr->GetBackgroundColour());
  const wxSize size(grid.GetColSize(col), grid.GetRowSize(row));
  const wxImage shown = Drawn(grid, row, col, size);
  const wxImage wanted = Drawn(expected, 0, 0, size);
  return std::equal(shown.GetData(), shown.GetData() + 3 * size.x * size.y, wanted.GetData());
}
