#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "project/Project.h"
#include "support/FileBytes.h"
#include "support/TableCells.h"
#include "support/TempFolder.h"
#include "support/gui/Answers.h"
#include "support/gui/Forms.h"
#include "support/gui/GuiTest.h"

/// A dialog on a small project.
class DialogTest : public GuiTest {
 protected:
  using Cells = TableCells;

  void Open(const std::vector<FieldBytes>& fields, const std::vector<RowBytes>& rows);
  /// The columns ID (integers), NAME, RATE (0.5, undefined, 2.5) and AREA (10, 20, 30).
  void OpenTable();
  /// The id field ID, AREA (10, 20, 30), and POP for 2001 (1, 2, 3) and 2002 (4, 5, 6).
  void OpenSpaceTime();

  DbfGridTableBase& Table() const { return *project->GetGridBase(); }
  std::vector<std::string> ColumnNames() const;
  Cells CellsOf(const wxString& column, int period = 0) const;

  /// Shows the dialog, lets `act` work and close it, and returns what it ended with.
  int Run(wxDialog&& dialog, std::function<void(wxDialog&)> act) { return Run(dialog, act); }
  int Run(wxDialog& dialog, std::function<void(wxDialog&)> act);

  TempFolder folder;
  std::unique_ptr<Project> project;
};
