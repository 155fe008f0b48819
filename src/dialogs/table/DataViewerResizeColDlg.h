#pragma once

#include <wx/grid.h>

#include "ui/BaseDlg.h"

/// "Manual Resize Column": asks for the number of a column of the grid, from 0, and a width in
/// pixels. After `wxID_OK` the caller gives the column that width.
class DataViewerResizeColDlg : public BaseDlg {
 public:
  DataViewerResizeColDlg(wxWindow* parent, const wxGrid& grid);

  int GetColId() const { return id_; }
  /// -1 fits the column to its contents; anything outside -1..999 became 20.
  int GetWidth() const { return width_; }

 private:
  void OnOkClick();

  const wxGrid& grid_;
  int id_ = 0;
  int width_ = 0;
};
