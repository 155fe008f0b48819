#include "table/DbfGridCellAttrProvider.h"

#include <wx/colour.h>

#include "table/DbfGridTableBase.h"

wxGridCellAttr* DbfGridCellAttrProvider::GetAttr(int row, int col,
                                                 wxGridCellAttr::wxAttrKind kind) const {
  wxGridCellAttr* const stored = wxGridCellAttrProvider::GetAttr(row, col, kind);
  // The grid asks for the other kinds in order to change what is stored.
  if (kind != wxGridCellAttr::Any) return stored;

  // What is stored may serve a whole column, and so cannot take the colour of one row.
  wxGridCellAttr* const attr = stored ? wxGridCellAttrPtr(stored)->Clone() : new wxGridCellAttr;
  attr->SetBackgroundColour(table_.IsSelected(row) ? wxColour(230, 220, 40)
                                                   : wxColour(255, 255, 255));
  // A dark theme's light text could not be read on either.
  if (!attr->HasTextColour()) attr->SetTextColour(wxColour(0, 0, 0));
  // A number that is cut off without a sign of it reads as another.
  if (col >= 0 && col < table_.GetNumberCols() && table_.IsColNumeric(col)) {
    attr->SetFitMode(wxGridFitMode::Ellipsize());
  }
  return attr;
}
