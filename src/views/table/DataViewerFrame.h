#pragma once

#include <wx/grid.h>

#include "table/DbfGridTableBase.h"

/// What a grid over the project's table does about its columns and its labels.
namespace DataViewerFrame {

/// Fits each column to its label and to a few of its cells, so that a large table costs no more
/// than a small one.
void FitColumns(wxGrid& grid, const DbfGridTableBase& table);
/// One of them, as a new column is when it is shown.
void FitColumn(wxGrid& grid, const DbfGridTableBase& table, int col);

/// A click on a row label selects that observation alone, or with Shift toggles it.
void LabelLeftClickEvent(wxGridEvent& event, wxGrid& grid, DbfGridTableBase& table);

/// Double clicks on a column label go round ascending, descending and record order, and those on
/// the corner round reversed and record order.
void LabelLeftDClickEvent(wxGridEvent& event, wxGrid& grid, DbfGridTableBase& table);

/// Asks for a column and its width in pixels, and gives it that width.
void OnColResize(wxWindow* parent, wxGrid& grid);

}  // namespace DataViewerFrame
