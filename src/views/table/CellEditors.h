#pragma once

#include <wx/grid.h>

/// Gives the grid editors that start from a cell's text and hand the table just what was typed.
/// The toolkit's own would turn a missing number into 0 as soon as its cell is opened, and put what
/// is typed behind the blanks that fill a text's field, where it does not fit.
void InstallCellEditors(wxGrid& grid);
