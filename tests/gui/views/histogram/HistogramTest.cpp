/*
 * Drives the histogram of one variable through its menu and the mouse, and checks the bars, the
 * status text, the selection shared with the table, and the saved image. Most tests use OpenV,
 * whose ten values make bars that can be counted by hand. The mouse positions of InBar hold only
 * for seven bars with the axes shown, so they are used before any option is changed.
 */
#include <gmock/gmock.h>

#include "gui/views/PlotTest.h"
#include "support/gui/Forms.h"
#include "views/histogram/HistogramCanvas.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Histogram : public PlotTest {
 protected:
  void OpenV() {
    OpenGrid(2, 5, {{"V", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 29}}}});
    OpenView("IDM_HIST", "Variable Settings", {"V"}, {420, 300});
  }
  static HistogramCanvas& Bars() { return CanvasOf<HistogramCanvas>(); }
  static std::vector<int> Counts() {
    std::vector<int> counts;
    for (int j = 0; j < Bars().num_ivals(); ++j) counts.push_back(Bars().bins().Count(0, j));
    return counts;
  }
  /// Somewhere in the lower half of bar j of seven, with the axes shown.
  static wxPoint InBar(int j) {
    const wxSize size = Bars().GetSize();
    const int left = 60, right = 25, bottom = 57;
    // The middle of bar j lies at (2j + 1) / 14 of the plot's width. At 420 pixels the plot is 335
    // wide, which puts bar 0 at 83 and bar 6 at 371. Multiplying first matters, as the integer
    // quotient (2j + 1) / 14 alone would be 0 for all seven.
    return {left + (size.x - left - right) * (2 * j + 1) / 14, size.y - bottom - 5};
  }
};

TEST_F(Histogram, CountsHoversAndSelectsInEveryView) {
  OpenV();
  EXPECT_EQ(Frame().GetTitle(), "Histogram: V");
  // Seven intervals of (29 - 1) / 7 = 4: 1 to 4, 5 to 8, then 9 alone, three empty bars, and 29 in
  // the last, which includes its upper end.
  EXPECT_THAT(Counts(), ElementsAre(4, 4, 1, 0, 0, 0, 1));

  MoveMouse(Bars(), InBar(0));
  // The distance is taken from the edge nearer the mean. With a mean of 7.4 and a deviation of
  // 8.017, bar 1 gives (5 - 7.4) / 8.017 = -0.299, and bar 7 gives (25 - 7.4) / 8.017 = 2.2.
  WaitUntil([] {
    return Status() == "bin: 1, range: [1, 5), #obs: 4, %tot: 40.0%, #sel: 0, sd from mean: -0.299";
  });
  MoveMouse(Bars(), InBar(6));
  WaitUntil([] {
    return Status().StartsWith("bin: 7, range: [25, 29], #obs: 1") &&
           Status().EndsWith("sd from mean: 2.2");
  });

  const PixelBuffer before = PixelsOf(Bars());
  Click(Bars(), InBar(0));
  EXPECT_THAT(Selection(), ElementsAre(0, 1, 2, 3));
  EXPECT_TRUE(Table().IsSelected(0) && Table().IsSelected(3) && !Table().IsSelected(4));
  EXPECT_FALSE(PixelsOf(Bars()) == before);
  // Apart from the first, or it would be a double click.
  Click(Bars(), InBar(0) - wxPoint(0, 20));
  // A click on a bar that is wholly selected clears it.
  EXPECT_THAT(Selection(), IsEmpty());
  EXPECT_TRUE(PixelsOf(Bars()) == before);

  // A selection made elsewhere is hatched in its share of the bar.
  OpenProject().GetHighlightState()->SendDelta({9, 4, 5}, {});
  EXPECT_EQ(Bars().bins().Selected(0, 1), 2);
  EXPECT_EQ(Bars().bins().Selected(0, 6), 1);
}

TEST_F(Histogram, ItsOptionsChangeTheBarsAndTheMenu) {
  OpenV();
  Command("ID_DISPLAY_STATISTICS");
  EXPECT_THAT(CheckedItems(), Contains("Display Statistics"));
  Command("ID_SHOW_AXES");
  EXPECT_THAT(CheckedItems(), Not(Contains("Show Axes")));

  // The answer is set up before the command that opens the dialog.
  user.ExpectDialog("Intervals in the Histogram", [](wxDialog& dialog) {
    TypeText(dialog, "IDC_EDIT_INTERVAL", "3");
    PressButton(dialog, "wxID_OK");
  });
  Command("ID_HISTOGRAM_INTERVALS");
  // Of width 28/3: 1 to 10.33, to 19.67, to 29.
  EXPECT_THAT(Counts(), ElementsAre(9, 0, 1));
}

TEST_F(Histogram, FollowsTheTimeWithTheSameBars) {
  OpenGrid(1, 4, {{"A", {{1, 2, 3, 4}, {4, 4, 4, 8}}}});
  ExpectVariables(user, "Variable Settings", {"A (2000)"});
  Command("IDM_HIST");
  TakeUpView({400, 300});
  EXPECT_EQ(Frame().GetTitle(), "Histogram: A (2000)");
  // The scale spans both years, though 2000 itself ends at 4.
  EXPECT_EQ(Bars().bins().max(), 8);
  OpenProject().StepTime(1);
  EXPECT_EQ(Frame().GetTitle(), "Histogram: A (2001)");
  // The three fours of 2001 are in the second bar because the scale still starts at 1; on a scale
  // of that year alone, 4 would be the minimum and fall in the first.
  EXPECT_EQ(Bars().bins().Count(1, 1), 3);
}

TEST_F(Histogram, SavesTheBarsAsAnImage) {
  OpenV();
  OpenProject().GetHighlightState()->SendDelta({0, 1}, {});
  user.ExpectFile("Save Image to File", folder.Path("bars.svg"));
  Command("ID_SAVE_CANVAS_IMAGE_AS");
  // The bars in their colours, and the highlight.
  const std::string svg = folder.Read("bars.svg");
  EXPECT_THAT(svg, HasSubstr("fill:#A6CEE3"));
  EXPECT_THAT(svg, HasSubstr("fill:#FFFF00"));
}

}  // namespace
