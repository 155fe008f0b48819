#include <gmock/gmock.h>

#include "gui/views/PlotTest.h"
#include "support/gui/Forms.h"
#include "views/scatter/ScatterNewPlotCanvas.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class ScatterPlot : public PlotTest {
 protected:
  static ScatterNewPlotCanvas& Plot() { return CanvasOf<ScatterNewPlotCanvas>(); }
};

TEST_F(ScatterPlot, FitsTheSelectedAndTheOthersApart) {
  OpenGrid(
      2, 5,
      {{"X", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}, {"Y", {{2, 4, 5, 4, 5, 12, 15, 15, 19, 20}}}});
  OpenView("IDM_SCATTERPLOT", "Scatter Plot Variables", {"X", "Y"});
  EXPECT_EQ(Frame().GetTitle(), "Scatter Plot - x: X, y: Y");
  EXPECT_NEAR(Plot().regression_all().beta, 2.1636, 1e-4);

  OpenProject().GetHighlightState()->SendDelta({0, 1, 2, 3, 4}, {});
  Command("ID_VIEW_REGRESSION_SELECTED");
  Command("ID_VIEW_REGRESSION_SELECTED_EXCLUDED");
  Command("ID_DISPLAY_STATISTICS");
  EXPECT_NEAR(Plot().subsets().selected.beta, 0.6, 1e-12);
  EXPECT_NEAR(Plot().subsets().excluded.beta, 2, 1e-12);
  EXPECT_EQ(Plot().chow_test().text,
            "Chow test for sel/unsel regression subsets: distrib=F(2,6), ratio=17.01, "
            "p-val=0.003368");
  EXPECT_THAT(CheckedItems(), Contains("Show Regression of Selected Excluded"));

  // The lines follow a selection made anywhere.
  OpenProject().GetHighlightState()->SendDelta({5}, {});
  EXPECT_EQ(Plot().subsets().x_selected.sample_size, 6);
  OpenProject().GetHighlightState()->UnhighlightAll();
  EXPECT_THAT(Plot().chow_test().text.utf8_string(), HasSubstr("need two valid regressions"));

  Command("ID_DISPLAY_STATISTICS");
  EXPECT_THAT(CheckedItems(), Not(Contains("Display Statistics")));
}

TEST_F(ScatterPlot, SelectsAndDescribesWhatIsUnderThePointer) {
  OpenGrid(1, 4, {{"X", {{0, 10, 10, 5}}}, {"Y", {{0, 100, 100, 50}}}});
  OpenView("IDM_SCATTERPLOT", "Scatter Plot Variables", {"X", "Y"});
  // The extreme points lie a tenth of the range inside the axes.
  EXPECT_EQ(Plot().axis_scale_x().scale_min, -1);
  EXPECT_EQ(Plot().axis_scale_x().scale_max, 11);
  EXPECT_EQ(Plot().axis_scale_y().scale_max, 110);

  // (10, 100) sits at 11/12 of the plot's width.
  const wxSize size = Plot().GetSize();
  const int left = 50, right = 25, top = 25, bottom = 50;
  const wxPoint corner(left + (size.x - left - right) * 11 / 12,
                       top + (size.y - top - bottom) / 12);
  MoveMouse(Plot(), corner);
  WaitUntil([] { return Status() == "obs 2 = (10, 100), obs 3 = (10, 100)"; });
  Drag(Plot(), corner - wxPoint(10, 10), corner + wxPoint(10, 10));
  EXPECT_EQ(Selection(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(Table().IsSelected(1));
}

TEST_F(ScatterPlot, FollowsTheTimeWithinItsRange) {
  OpenGrid(1, 2, {{"A", {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}}});
  user.ExpectDialog("Scatter Plot Variables", [](wxDialog& dialog) {
    ChooseItem(dialog, "ID_VARIABLE1", "A (2000)");
    ChooseItem(dialog, "ID_TIME2", "2002");
    ChooseItem(dialog, "ID_VARIABLE2", "A (2002)");
    PressButton(dialog, "wxID_OK");
  });
  Command("IDM_SCATTERPLOT");
  TakeUpView({400, 300});
  EXPECT_EQ(Frame().GetTitle(), "Scatter Plot - x: A (2000), y: A (2002)");
  OpenProject().StepTime(4);
  EXPECT_EQ(Frame().GetTitle(), "Scatter Plot - x: A (2002), y: A (2004)");
}

TEST_F(ScatterPlot, StandardizesAConstantToZero) {
  OpenGrid(1, 3, {{"X", {{1, 2, 3}}}, {"C", {{4, 4, 4}}}});
  OpenView("IDM_SCATTERPLOT", "Scatter Plot Variables", {"X", "C"});
  Command("ID_VIEW_STANDARDIZED_DATA");
  EXPECT_EQ(Plot().axis_scale_y().scale_min, -0.1);
  EXPECT_FALSE(Plot().regression_all().valid_correlation);
  EXPECT_THAT(CheckedItems(), Contains("View Standardized Data"));
}

}  // namespace
