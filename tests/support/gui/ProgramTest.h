#pragma once

#include <wx/grid.h>
#include <wx/string.h>

#include "project/Project.h"
#include "support/TempFolder.h"
#include "support/gui/GuiTest.h"

/// The whole program, with files to open as its user would.
class ProgramTest : public GuiTest {
 protected:
  /// Each waits until the layer's first view is the active view, once a file has opened. An empty
  /// path cancels.
  void OpenShapefile(const wxString& path);
  /// For a DBF file.
  void OpenDbf(const wxString& path);

  static Project& OpenProject() { return *MyFrame::GetProject(); }
  static DbfGridTableBase& Table() { return *OpenProject().GetGridBase(); }

  /// Brings the table view to the front, and waits until it is the active view.
  static wxGrid& ShowTable();

  /// Of an item of the menu bar.
  static bool IsCommandEnabled(const char* name);

  TempFolder folder;
};
