#pragma once

#include <wx/grid.h>

class DbfGridTableBase;

/// Colours the rows of selected observations, wherever sorting has put them.
class DbfGridCellAttrProvider : public wxGridCellAttrProvider {
 public:
  explicit DbfGridCellAttrProvider(const DbfGridTableBase& table) : table_(table) {}

  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) const override;

 private:
  const DbfGridTableBase& table_;
};
