/*
 * Opens conditional histograms by their menu command and checks that the cells share one set of
 * intervals, in the counts, under the pointer, and after a change of the conditions or the time.
 * The first test takes its grid and dialog answers from OpenView, while the second builds a small
 * grid with two years. Bins are numbered in one sequence, cell after cell, so the first cell holds
 * the first bins.
 */
#include <gmock/gmock.h>

#include "gui/views/conditional/ConditionalTest.h"
#include "support/gui/Input.h"
#include "views/conditional/ConditionalHistogramCanvas.h"

namespace {

using testing::ElementsAre;
using testing::Optional;

class ConditionalHistogram : public ConditionalTest {};

TEST_F(ConditionalHistogram, CountsEachCellOverTheSameIntervals) {
  ConditionalHistogramCanvas& hist = OpenView<ConditionalHistogramCanvas>(
      "ID_SHOW_CONDITIONAL_HIST_VIEW", "Conditional Histogram Variables",
      {"COLNUM", "ROWNUM", "POLYID"}, {700, 500});
  EXPECT_EQ(Frame().GetTitle(), "Cond. Histogram - x: COLNUM, y: ROWNUM, histogram: POLYID");
  EXPECT_THAT(hist.BreakLabels(Side::vert), ElementsAre(Optional(2.5), Optional(4.5)));
  ASSERT_EQ(hist.num_ivals(), 7);
  // The bottom left cell holds POLYID 1, 2, 7 and 8; the intervals are 5 wide from 1.
  std::vector<int> bottom_left;
  for (int k = 0; k < 7; ++k) bottom_left.push_back(hist.bars().Count(0, k));
  EXPECT_THAT(bottom_left, ElementsAre(2, 2, 0, 0, 0, 0, 0));

  // Its first bar, with the axes shown: a gap of min(7, 5) + 48 pixels, margins of 95 and 25.
  const CellLayout layout = LayOutCells(700, 500, {25, 95, 95, 25}, 3, 3, 53);
  // Seven bars share the cell's width, so a fourteenth of it is the middle of the first bar.
  const int x = 95 + static_cast<int>(layout.cell_width / 14);
  Click(hist, {x, 500 - 95 - 3});
  EXPECT_THAT(Selection(), ElementsAre(0, 1));
  EXPECT_EQ(hist.bars().Selected(0, 0), 2);
  MoveMouse(hist, {x, 500 - 95 - 3});
  EXPECT_EQ(Status(), "bin: 1, range: [1, 6), #obs: 2, #sel: 2");

  Command("ID_SHOW_AXES");
  Command("ID_COND_HORIZ_THEMELESS");
  EXPECT_EQ(hist.grid().num_cols, 1);
  // Without a theme across, three cells remain, one per row, with seven intervals each: 21 bins.
  EXPECT_EQ(hist.bars().num_ivals(), 3 * 7);
}

TEST_F(ConditionalHistogram, FollowsTheTimeOnOneScale) {
  OpenGrid(2, 2,
           {{"A", {{1, 2, 3, 4}}}, {"B", {{4, 3, 2, 1}}}, {"POP", {{1, 2, 3, 40}, {40, 3, 2, 1}}}});
  Frame().Close();
  ExpectVariables(user, "Conditional Histogram Variables", {"A", "B", "POP (2000)"});
  Command("ID_SHOW_CONDITIONAL_HIST_VIEW");
  WaitUntil([] { return Active<ConditionalHistogramCanvas>() != nullptr; });
  ConditionalHistogramCanvas& hist = *Active<ConditionalHistogramCanvas>();
  // The remainders below rely on this count: bin % 4 is the interval within a cell, whichever cell
  // it is. Each is (40 - 1) / 4 = 9.75 wide, so the last starts at 30.25.
  ASSERT_EQ(hist.num_ivals(), 4);
  // The intervals span 1 to 40 in both years: 40 is in the last, the rest in the first.
  EXPECT_EQ(hist.bars().BinOf(0, 3) % 4, 3);
  EXPECT_EQ(hist.bars().BinOf(0, 0) % 4, 0);
  OpenProject().StepTime(1);
  WaitUntil([&] { return Frame().GetTitle().Contains("POP (2001)"); });
  EXPECT_EQ(hist.bars().BinOf(0, 0) % 4, 3);
  EXPECT_EQ(hist.bars().BinOf(0, 3) % 4, 0);
}

}  // namespace
