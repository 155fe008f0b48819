#pragma once

#include <wx/grid.h>
#include <wx/string.h>

/// Opens the cell's editor, puts `text` in place of what it shows, and presses Return, then waits
/// until the editor has closed.
void TypeOver(wxGrid& grid, int row, int col, const wxString& text);

/// Whether the grid draws the cell, pixel for pixel, as a plain cell of the same look that holds
/// `text` with that alignment: what the user reads in it.
bool IsDrawnAs(wxGrid& grid, int row, int col, const wxString& text, int alignment = wxALIGN_RIGHT);
