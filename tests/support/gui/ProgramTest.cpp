/*
 * Opens files and the table through the program's own menu commands, with the scripted user
 * answering the file prompts. The answer is queued before the command, since the prompt takes it
 * while the command runs.
 */
#include "support/gui/ProgramTest.h"

#include <wx/xrc/xmlres.h>

#include "views/table/NewTableViewerFrame.h"

void ProgramTest::OpenShapefile(const wxString& path) {
  user.ExpectFile("Choose a Shapefile to open", path);
  Command("ID_OPEN_SHAPE_FILE");
  if (!path.empty() && MyFrame::GetProject()) WaitForNewestView();
}

void ProgramTest::OpenDbf(const wxString& path) {
  user.ExpectFile("Choose a Table file to open", path);
  Command("ID_OPEN_TABLE_ONLY");
  if (!path.empty() && MyFrame::GetProject()) WaitForNewestView();
}

wxGrid& ProgramTest::ShowTable() {
  Command("IDM_NEW_TABLE");
  NewTableViewerFrame* view = NewTableViewerFrame::Of(OpenProject());
  WaitUntil(
      "the table to be the active view",
      [&] { return TemplateFrame::GetActiveFrame() == view && view->IsActive(); },
      [] { return ActiveViewText(); });
  return view->GetGrid();
}

// Pumping first lets idle work bring the menu's state up to date.
bool ProgramTest::IsCommandEnabled(const char* name) {
  Pump();
  return MainFrame().GetMenuBar()->IsEnabled(XRCID(name));
}
