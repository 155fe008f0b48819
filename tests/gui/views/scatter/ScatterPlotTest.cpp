/*
 * Opens scatter plots of small tables and compares the fitted lines, axes, status text, menus and
 * pixels with values worked out by hand. Selections are made by pointer or sent straight to the
 * project's highlight state, and the plot is then asked for its regressions over the selected and
 * the excluded points. Time steps and menu commands act on the open view, so later checks in a
 * test depend on the state that earlier ones left.
 */
#include <gmock/gmock.h>

#include "gui/views/PlotTest.h"
#include "support/gui/Forms.h"
#include "ui/GeneralWxUtils.h"
#include "views/framework/ViewMenus.h"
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

  // The first list is switched on and the second off. The halves have slopes of their own: 6 / 10
  // = 0.6 for x from 1 to 5 and 20 / 10 = 2 for x from 6 to 10, against 178.5 / 82.5 = 2.1636 for
  // all.
  OpenProject().GetHighlightState()->SendDelta({0, 1, 2, 3, 4}, {});
  Command("ID_VIEW_REGRESSION_SELECTED");
  Command("ID_VIEW_REGRESSION_SELECTED_EXCLUDED");
  Command("ID_DISPLAY_STATISTICS");
  EXPECT_NEAR(Plot().subsets().selected.beta, 0.6, 1e-12);
  EXPECT_NEAR(Plot().subsets().excluded.beta, 2, 1e-12);
  // The squared residuals are 34.69 for the common line and 2.4 + 2.8 = 5.2 for the two apart.
  // With two coefficients a line and 10 - 4 = 6 degrees of freedom, the ratio is (29.49 / 2) /
  // (5.2 / 6) = 17.01.
  EXPECT_EQ(Plot().chow_test().text,
            "Chow test for sel/unsel regression subsets: distrib=F(2,6), ratio=17.01, "
            "p-val=0.003368");
  EXPECT_THAT(CheckedItems(), Contains("Show Regression of Selected Excluded"));

  // The lines follow a selection made anywhere.
  OpenProject().GetHighlightState()->SendDelta({5}, {});
  // A delta adds to what is selected: the sixth observation joins the five. With none selected
  // there is no line to compare, and the test says so in place of a ratio.
  EXPECT_EQ(Plot().subsets().x_selected.sample_size, 6);
  OpenProject().GetHighlightState()->UnhighlightAll();
  EXPECT_THAT(Plot().chow_test().text.utf8_string(), HasSubstr("need two valid regressions"));

  // The command is a toggle, so sending it again switches the statistics off.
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
  // The y axis runs from -10 to 110, which puts 100 at (110 - 100) / 120, a twelfth of the height
  // below the top.
  const wxPoint corner(left + (size.x - left - right) * 11 / 12,
                       top + (size.y - top - bottom) / 12);
  MoveMouse(Plot(), corner);
  // The status numbers observations from 1 and the selection from 0, so obs 2 and obs 3 are 1 and
  // 2 below. They share one point, and both must be named and selected.
  WaitUntil([] { return Status() == "obs 2 = (10, 100), obs 3 = (10, 100)"; });
  Drag(Plot(), corner - wxPoint(10, 10), corner + wxPoint(10, 10));
  EXPECT_EQ(Selection(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(Table().IsSelected(1));
}

TEST_F(ScatterPlot, FollowsTheTimeWithinItsRange) {
  OpenGrid(1, 2, {{"A", {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}}});
  user.ExpectDialog("Scatter Plot Variables", [](wxDialog& dialog) {
    ChooseItem(dialog, "ID_VARIABLE1", "A (2000)");
    // The period comes before the variable, since the entry picked next carries the year 2002.
    ChooseItem(dialog, "ID_TIME2", "2002");
    ChooseItem(dialog, "ID_VARIABLE2", "A (2002)");
    PressButton(dialog, "wxID_OK");
  });
  Command("IDM_SCATTERPLOT");
  TakeUpView({400, 300});
  EXPECT_EQ(Frame().GetTitle(), "Scatter Plot - x: A (2000), y: A (2002)");
  // Four steps would take y from 2002 to 2006, past the last period. The plot stops at 2004 and x,
  // two periods behind, at 2002.
  OpenProject().StepTime(4);
  EXPECT_EQ(Frame().GetTitle(), "Scatter Plot - x: A (2002), y: A (2004)");
  const auto menu = EnabledItems(*GeneralWxUtils::FindMenu(MainFrame().GetMenuBar(), "Options"));
  EXPECT_THAT(menu, Contains("Time Variable Options > Synchronize A with Time Control"));
  EXPECT_THAT(menu, Contains("Scale Options > Fixed y-axis scale over time"));

  // The variables come with the fixed scale: the axis stays as the points move.
  const AxisScale fixed = Plot().axis_scale_y();
  OpenProject().StepTime(-4);
  EXPECT_EQ(Frame().GetTitle(), "Scatter Plot - x: A (2000), y: A (2002)");
  EXPECT_EQ(Plot().axis_scale_y().scale_max, fixed.scale_max);
  EXPECT_EQ(Plot().axis_scale_y().scale_min, fixed.scale_min);
  // Without it, the axis spans the values of the period: 5 and 6.
  EXPECT_TRUE(MainFrame().ProcessCommand(MenuIds::kFixedScale.first + 1));
  Pump();
  // A tenth of the range is added at either end: 6 + 0.1 = 6.1 above and 4.9 below. The bound also
  // shows that the greatest value is not cut off.
  EXPECT_GE(Plot().axis_scale_y().scale_max, 6.1);
  EXPECT_LT(Plot().axis_scale_y().scale_max, fixed.scale_max);
  EXPECT_GT(Plot().axis_scale_y().scale_min, fixed.scale_min);
  EXPECT_THAT(EnabledItems(*GeneralWxUtils::FindMenu(MainFrame().GetMenuBar(), "Options")),
              Contains("Scale Options > Fixed y-axis scale over time"));
}

TEST_F(ScatterPlot, StandardizesAConstantToZero) {
  OpenGrid(1, 3, {{"X", {{1, 2, 3}}}, {"C", {{4, 4, 4}}}});
  OpenView("IDM_SCATTERPLOT", "Scatter Plot Variables", {"X", "C"});
  Command("ID_VIEW_STANDARDIZED_DATA");
  // A constant has no spread to divide by, so its z-values are set to 0. The axis still needs some
  // length and reaches 0.1 below, and no correlation is defined.
  EXPECT_EQ(Plot().axis_scale_y().scale_min, -0.1);
  EXPECT_FALSE(Plot().regression_all().valid_correlation);
  EXPECT_THAT(CheckedItems(), Contains("View Standardized Data"));
}

}  // namespace

namespace {

/// Pixels near that colour: lines are smoothed into their surroundings.
int CountOf(const wxImage& image, const wxColour& colour) {
  constexpr int kTolerance = 60;
  int count = 0;
  // The bytes of a wxImage are red, green and blue in turn with no padding between rows, so one
  // pointer can walk the whole picture. For (0, 200, 0), a pixel of (50, 180, 50) counts and one
  // of (100, 228, 100) does not.
  const unsigned char* rgb = image.GetData();
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, rgb += 3) {
    count += std::abs(rgb[0] - colour.Red()) < kTolerance &&
             std::abs(rgb[1] - colour.Green()) < kTolerance &&
             std::abs(rgb[2] - colour.Blue()) < kTolerance;
  }
  return count;
}

TEST_F(ScatterPlot, KeepsItsColoursAndItsHiddenLines) {
  OpenGrid(2, 3, {{"A", {{1, 2, 3, 4, 5, 6}, {2, 1, 4, 3, 6, 5}}}, {"B", {{1, 3, 2, 5, 4, 6}}}});
  OpenView("IDM_SCATTERPLOT", "Scatter Plot Variables", {"A (2000)", "B"});
  OpenProject().GetHighlightState()->SendDelta({0, 1, 2}, {});

  // A new highlight colour brings back no hidden line of the selected.
  const wxColour green(0, 200, 0);
  user.ExpectColour("Highlight Color", green);
  Command("ID_HIGHLIGHT_COLOR");
  // The selected points alone, as their line is hidden. Showing the line must raise this count,
  // and hiding it must bring back exactly the same one.
  const int shown = CountOf(Plot().GetPicture().ConvertToImage(), green);
  Command("ID_VIEW_REGRESSION_SELECTED");
  EXPECT_GT(CountOf(Plot().GetPicture().ConvertToImage(), green), shown);
  Command("ID_VIEW_REGRESSION_SELECTED");
  EXPECT_EQ(CountOf(Plot().GetPicture().ConvertToImage(), green), shown);

  // The point colour outlives a change of the variables' periods.
  const wxColour brown(120, 60, 0);
  user.ExpectColour("Fill Color", brown);
  Command("ID_SELECTABLE_FILL_COLOR");
  EXPECT_TRUE(MainFrame().ProcessCommand(MenuIds::kTimeSync.first));
  Pump();
  // Observations 3 to 5 are not selected and so wear the point colour, which must be both kept in
  // the categories and painted.
  EXPECT_EQ(Plot().cat_data.GetCategoryColor(0, 0), brown);
  EXPECT_GT(CountOf(Plot().GetPicture().ConvertToImage(), brown), 0);
}

}  // namespace
