/*
 * Opens box plots on small grids and checks their statistics, mouse selection, colours, time
 * window and image export. The mouse tests compute their pixels from the canvas size, the margins
 * and the axis scale of their data, so a change to any of these moves the targets. Selections are
 * compared as indices from 0.
 */
#include <gmock/gmock.h>

#include "gui/views/PlotTest.h"
#include "ui/GeneralWxUtils.h"
#include "views/boxplot/BoxNewPlotCanvas.h"
#include "views/framework/ViewMenus.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class BoxPlot : public PlotTest {
 protected:
  static BoxNewPlotCanvas& Boxes() { return CanvasOf<BoxNewPlotCanvas>(); }
  /// The pixel of a value in the only plot, with the axis shown.
  static wxPoint At(double value) {
    // In a canvas 420 high, 360 pixels carry the axis. The value 5.25 has a share of 10.25 / 34,
    // about 0.301, and lands near 25 + 0.699 * 360, so at y = 276.
    const wxSize size = Boxes().GetSize();
    const int top = 25, bottom = 35, left = 75, right = 25;
    // The axis scale runs from -5 to 29.
    const double share = (value + 5) / 34;
    return {left + (size.x - left - right) / 2,
            static_cast<int>(std::lround(top + (1 - share) * (size.y - top - bottom)))};
  }
};

TEST_F(BoxPlot, ShowsTheHingesAndSelectsFromMarksAndSlices) {
  OpenGrid(2, 5, {{"V", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 29}}}});
  OpenView("IDM_BOX", "Variable Settings", {"V"}, {200, 420});
  EXPECT_EQ(Frame().GetTitle(), "Box Plot (Hinge=1.5): V");
  const HingeStats& hs = Boxes().Hinges(0);
  const SampleStatistics& stats = Boxes().Stats(0);
  EXPECT_EQ(hs.min_value, 1);
  EXPECT_EQ(hs.max_value, 29);
  EXPECT_EQ(hs.q1, 3);
  EXPECT_EQ(hs.q2, 5.5);
  EXPECT_EQ(hs.q3, 8);
  EXPECT_EQ(hs.iqr, 5);
  EXPECT_NEAR(stats.mean, 7.4, 1e-12);
  EXPECT_NEAR(stats.sd_with_bessel, 8.017, 5e-4);
  // The fences lie 1.5 times the IQR beyond the hinges, at 3 - 7.5 and 8 + 7.5, which leaves 29
  // outside.
  EXPECT_EQ(Boxes().Fences(0), std::pair(-4.5, 15.5));

  // 29 is a mark above the whisker, 5 a slice of the box.
  Click(Boxes(), At(29));
  EXPECT_THAT(Selection(), ElementsAre(9));
  Click(Boxes(), At(5.25));
  EXPECT_THAT(Selection(), ElementsAre(4));
  EXPECT_TRUE(Table().IsSelected(4));
  Click(Boxes(), At(-3));
  EXPECT_THAT(Selection(), IsEmpty());
  // The rectangle reaches from 9.5 down to 0 and 30 pixels to either side of the middle, so it
  // takes in 1 to 9 but not 29.
  Drag(Boxes(), At(9.5) - wxPoint(30, 0), At(0) + wxPoint(30, 0));
  EXPECT_THAT(Selection(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));

  MoveMouse(Boxes(), At(29));
  // The status numbers observations from 1, so index 9 shows as 10.
  WaitUntil([] { return Status() == "obs 10"; });

  Command("ID_OPTIONS_HINGE_30");
  EXPECT_EQ(Boxes().Fences(0), std::pair(-12.0, 23.0));
  EXPECT_THAT(Frame().GetTitle().utf8_string(), HasSubstr("Box Plot (Hinge=3.0): "));
  EXPECT_THAT(CheckedItems(), Contains("3.0"));
  EXPECT_THAT(CheckedItems(), Not(Contains("1.5")));
}

TEST_F(BoxPlot, HighlightsMarksAndSlicesInSolidColour) {
  OpenGrid(2, 5, {{"V", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 29}}}});
  OpenView("IDM_BOX", "Variable Settings", {"V"}, {200, 420});
  Click(Boxes(), At(5.25));
  ASSERT_THAT(Selection(), ElementsAre(4));
  // Every pixel around the middle of the slice: a hatch would let the box colour show between.
  const PixelBuffer pixels = PixelsOf(Boxes());
  const wxPoint middle = At(5.25);
  // One unit of value is about 10.6 pixels high here, and 5.25 is a quarter unit below 5.5, the
  // middle between 5 and 6, so one pixel up or down stays inside the slice.
  for (int dx = -6; dx <= 6; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      EXPECT_EQ(ColourAt(pixels, middle + wxPoint(dx, dy)), PlexaConst::highlight_color)
          << dx << ", " << dy;
    }
  }
}

TEST_F(BoxPlot, ASliceIsHitAnywhereInside) {
  // Both values are inside the box, which they split at 5. The axis runs from -15 to 25.
  OpenGrid(1, 2, {{"V", {{0, 10}}}});
  OpenView("IDM_BOX", "Variable Settings", {"V"}, {200, 440});
  const auto at = [](double value) {
    return wxPoint(75 + (200 - 100) / 2, static_cast<int>(25 + (25 - value) / 40 * 380));
  };
  // Both clicks fall half a unit from an end of the box, far from the split at 5.
  Click(Boxes(), at(9.5));
  EXPECT_THAT(Selection(), ElementsAre(1));
  Click(Boxes(), at(0.5));
  EXPECT_THAT(Selection(), ElementsAre(0));
}

TEST_F(BoxPlot, ShowsAWindowOfPeriodsThatFollowsTheTime) {
  std::vector<std::vector<double>> periods;
  for (int t = 0; t < 20; ++t) periods.push_back({1.0 * t, 2.0 * t, 3.0 + t});
  OpenGrid(1, 3, {{"A", periods}});
  OpenView("IDM_BOX", "Variable Settings", {"A (2000)"}, {600, 400});
  EXPECT_EQ(Boxes().NumPlots(), 20);
  EXPECT_EQ(Frame().GetTitle(), "Box Plot (Hinge=1.5): A (2000-2019)");

  const auto menu = EnabledItems(*GeneralWxUtils::FindMenu(MainFrame().GetMenuBar(), "Options"));
  EXPECT_THAT(menu, Contains("Number of Box Plots > 9"));
  EXPECT_THAT(menu, Not(Contains("Number of Box Plots > 10")));
  EXPECT_THAT(menu, Contains("Number of Box Plots > Other..."));
  EXPECT_THAT(menu, Contains("Number of Box Plots > All"));
  EXPECT_THAT(menu, Contains("Scale Options > Fixed scale over time"));

  // The ids run on from one plot per view, so the first plus 3 asks for four.
  EXPECT_TRUE(MainFrame().ProcessCommand(MenuIds::kPlotsPerView.first + 3));
  Pump();
  EXPECT_EQ(Boxes().NumPlots(), 4);
  EXPECT_EQ(Frame().GetTitle(), "Box Plot (Hinge=1.5): A (2000-2003)");
  OpenProject().StepTime(5);
  // Windows start at multiples of four: period 5 falls in 4 to 7, and period 19 in 16 to 19. One
  // more step wraps round to period 0.
  EXPECT_EQ(Boxes().FirstShownPeriod(), 4);
  OpenProject().StepTime(14);
  EXPECT_EQ(Boxes().FirstShownPeriod(), 16);
  OpenProject().StepTime(1);
  EXPECT_EQ(Boxes().FirstShownPeriod(), 0);
}

TEST_F(BoxPlot, AConstantVariableWithoutAnAxisIsStillDrawn) {
  OpenGrid(1, 3, {{"C", {{4, 4, 4}}}});
  OpenView("IDM_BOX", "Variable Settings", {"C"}, {200, 400});
  Command("ID_SHOW_AXES");
  // The median bar across the middle of the plot.
  const PixelBuffer pixels = PixelsOf(Boxes());
  // Equal values have a range of zero, which gives the scale nothing to spread. One matching row
  // among these eleven is enough to show that the bar is drawn.
  int rows = 0;
  for (int y = 190; y <= 200; ++y)
    rows += ColourAt(pixels, {140, y}) == PlexaConst::boxplot_dot_color;
  EXPECT_GE(rows, 1);
}

TEST_F(BoxPlot, SavesItsMarksAndBoxesAsSvg) {
  OpenGrid(2, 5, {{"V", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 29}}}});
  OpenView("IDM_BOX", "Variable Settings", {"V"}, {200, 420});
  user.ExpectFile("Save Image to File", folder.Path("box.svg"));
  Command("ID_SAVE_CANVAS_IMAGE_AS");
  const std::string svg = folder.Read("box.svg");
  EXPECT_THAT(svg, HasSubstr("fill:#800040"));
}

}  // namespace
