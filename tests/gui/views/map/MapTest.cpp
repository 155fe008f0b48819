/*
 * Puts a map in front of a test and reads back what it shows. The opening methods end in
 * TakeUpMap, which gives the canvas a fixed size, so that tests may name pixel positions. The
 * Expect methods only queue an answer, which is given when a later command raises the dialog. The
 * others look at the active map, the Options menu or the project's selection.
 */
#include "gui/views/map/MapTest.h"

#include <algorithm>

#include <wx/statusbr.h>

#include "support/Selection.h"
#include "ui/GeneralWxUtils.h"

namespace {

// Submenus are walked where they stand, so labels come in menu order. A label in kAtStart is
// skipped wherever it occurs, and the match is exact.
void GatherChecked(const wxMenu& menu, std::vector<std::string>& labels) {
  constexpr std::string_view kAtStart[] = {"Rectangle",          "Selection Mode",
                                           "Fit-To-Window Mode", "Fixed Aspect Ratio Mode",
                                           "Outlines Visible",   "Show Status Bar"};
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    const std::string label = item->GetItemLabelText().utf8_string();
    if (item->IsSubMenu()) GatherChecked(*item->GetSubMenu(), labels);
    if (item->IsCheckable() && item->IsChecked() && std::ranges::count(kAtStart, label) == 0) {
      labels.push_back(label);
    }
  }
}

}  // namespace

void MapTest::OpenGrid(int rows, int columns, const std::vector<GridColumn>& variables) {
  MainFrame().SetProjectOpen(GridProject(folder, rows, columns, variables));
  TakeUpMap();
}

void MapTest::OpenLayer(const wxString& path) {
  OpenShapefile(path);
  TakeUpMap();
}

void MapTest::OpenMap(const char* command) {
  Frame().Close();
  Command(command);
  TakeUpMap();
}

void MapTest::TakeUpMap() {
  WaitForNewestView();
  // At the edge of the screen, the window manager would move it some time after it has grown.
  Frame().Move(0, 300);
  // The canvas sits inside the frame, offset by its borders and bars, so its position is awaited
  // within a range and not at one point.
  WaitUntil([] { return wxRect(0, 300, 200, 100).Contains(Map().GetScreenPosition()); });
  ResizeCanvas(Map(), {450, 250});
}

void MapTest::ExpectNumClasses(const wxString& title, std::optional<int> answer) {
  // `answer` is captured by value because the dialog comes up after this call has returned.
  // Without an answer, 2 is typed before Cancel, so a test can tell whether a cancelled number is
  // ignored.
  user.ExpectDialog(title, [answer](wxDialog& dialog) {
    EXPECT_TRUE(dialog.GetParent()->IsShownOnScreen());
    TypeText(dialog, "IDC_EDIT_QUANTILE", std::to_string(answer.value_or(2)));
    PressButton(dialog, answer ? "wxID_OK" : "wxID_CANCEL");
  });
}

void MapTest::ExpectCancel(const wxString& title) {
  user.ExpectDialog(title, [](wxDialog& dialog) {
    EXPECT_TRUE(dialog.GetParent()->IsShownOnScreen());
    dialog.Close();
  });
}

std::vector<std::string> MapTest::Legend() {
  const CatClassifData& categories = Map().cat_data;
  const int step = categories.GetCurrentCanvasTmStep();
  std::vector<std::string> rows;
  for (int c = 0; c < categories.GetNumCategories(step); ++c) {
    rows.push_back(categories.GetCatLblWithCnt(step, c).utf8_string());
  }
  return rows;
}

wxPoint MapTest::CellMiddle(int id, int rows, int columns) {
  const PixelBuffer pixels = PixelsOf(Map());
  const wxSize size = Map().GetClientSize();
  wxRect drawn;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      if (ColourAt(pixels, {x, y}) == Map().canvas_background_color) continue;
      drawn = drawn.IsEmpty() ? wxRect(x, y, 1, 1) : drawn.Union(wxRect(x, y, 1, 1));
    }
  }
  // A box from 125 to 325 over two columns puts the middle of the second at 125 + 3 * 200 / 4 =
  // 275. The box takes in whatever is not background, so nothing may be drawn outside the grid.
  return {drawn.x + (2 * (id % columns) + 1) * drawn.width / (2 * columns),
          drawn.y + (2 * (id / columns) + 1) * drawn.height / (2 * rows)};
}

wxString MapTest::Status() { return Frame().GetStatusBar()->GetStatusText(); }

std::vector<std::string> MapTest::CheckedItems() {
  std::vector<std::string> labels;
  GatherChecked(*GeneralWxUtils::FindMenu(MainFrame().GetMenuBar(), "Options"), labels);
  return labels;
}

void MapTest::ChooseItemOf(int id) {
  EXPECT_TRUE(MainFrame().ProcessCommand(id));
  Pump();
}

std::vector<int> MapTest::Selection() { return Selected(*OpenProject().GetHighlightState()); }
