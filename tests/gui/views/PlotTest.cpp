/*
 * Opens a grid project in the program, takes up the view that a command opens, and reads back what
 * it shows. OpenGrid closes the project's first view, so that the next one is the view under test.
 * OpenView queues the dialog's answers before it sends the command that needs them; TakeUpView
 * then waits for the view and gives its canvas a known place and size.
 */
#include "gui/views/PlotTest.h"

#include <wx/statusbr.h>

#include "support/Selection.h"
#include "ui/GeneralWxUtils.h"

namespace {

void GatherChecked(const wxMenu& menu, std::vector<std::string>& labels) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSubMenu()) GatherChecked(*item->GetSubMenu(), labels);
    if (item->IsCheckable() && item->IsChecked()) {
      labels.push_back(item->GetItemLabelText().utf8_string());
    }
  }
}

}  // namespace

void PlotTest::OpenGrid(int rows, int columns, const std::vector<GridColumn>& variables) {
  MainFrame().SetProjectOpen(GridProject(folder, rows, columns, variables));
  WaitForNewestView();
  Frame().Close();
  Pump();
}

void PlotTest::OpenView(const char* command, const wxString& title,
                        const std::vector<wxString>& items, const wxSize& size) {
  ExpectVariables(user, title, items);
  Command(command);
  TakeUpView(size);
}

void PlotTest::TakeUpView(const wxSize& size) {
  WaitForNewestView();
  Frame().Move(0, 300);
  TemplateCanvas& canvas = *Frame().GetTemplateCanvas();
  // The move may take effect late, so the canvas has to turn up near (0, 300) before it is
  // resized.
  WaitUntil([&] { return wxRect(0, 300, 200, 100).Contains(canvas.GetScreenPosition()); });
  ResizeCanvas(canvas, size);
}

wxString PlotTest::Status() { return Frame().GetStatusBar()->GetStatusText(); }

std::vector<int> PlotTest::Selection() { return Selected(*OpenProject().GetHighlightState()); }

std::vector<std::string> PlotTest::CheckedItems() {
  std::vector<std::string> labels;
  GatherChecked(*GeneralWxUtils::FindMenu(MainFrame().GetMenuBar(), "Options"), labels);
  return labels;
}
