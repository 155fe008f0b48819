#include <gmock/gmock.h>

#include "analysis/plots/ConditionalGrid.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;

TEST(ConditionalGrid, PutsEachObservationInTheCellOfItsTwoCategories) {
  CatClassifData vert;
  vert.CreateCategoriesAllCanvasTms(2, 1, 4);
  CatClassifData horiz;
  horiz.CreateCategoriesAllCanvasTms(3, 1, 4);
  // Rows 0, 0, 1, 1 and columns 2, 0, 1, 2.
  for (const auto& [id, row, col] : {std::tuple{0, 0, 2}, {1, 0, 0}, {2, 1, 1}, {3, 1, 2}}) {
    vert.AppendIdToCategory(0, row, id);
    horiz.AppendIdToCategory(0, col, id);
  }
  const ConditionalGrid grid = MakeConditionalGrid(vert, 0, horiz, 0, 4);
  EXPECT_EQ(grid.num_cells(), 6);
  EXPECT_THAT(grid.Members(std::vector{0, 1, 2, 3}),
              ElementsAre(ElementsAre(1), ElementsAre(), ElementsAre(0), ElementsAre(),
                          ElementsAre(2), ElementsAre(3)));

  // A side that has no categories, as after a failed classification, is one of all.
  CatClassifData failed;
  failed.CreateEmptyCategories(1, 4);
  const ConditionalGrid one_row = MakeConditionalGrid(failed, 0, horiz, 0, 4);
  EXPECT_EQ(one_row.num_rows, 1);
  EXPECT_THAT(one_row.row_of, ElementsAre(0, 0, 0, 0));
  EXPECT_EQ(one_row.CellOf(3), 2);
}

TEST(ConditionalGrid, LaysOutEqualCellsWithTheBottomRowFirst) {
  // A histogram of 700 by 500 with its axes: a gap of min(7, 5) + 48.
  const ScreenMargins outer{.top = 25, .bottom = 95, .left = 95, .right = 25};
  const double gap = PlotCellGap(700, 500, 48);
  EXPECT_EQ(gap, 53);
  const CellLayout layout = LayOutCells(700, 500, outer, 3, 3, gap);
  EXPECT_EQ(layout.cell_width, 158);
  EXPECT_THAT(layout.cell_height, DoubleNear(91.333, 1e-3));

  const ScreenMargins bottom_left = layout.MarginsOf(0, 0);
  EXPECT_EQ(bottom_left.left, 95);
  EXPECT_EQ(bottom_left.bottom, 95);
  EXPECT_THAT(bottom_left.top, DoubleNear(25 + 2 * (53 + 91.333), 1e-3));
  const ScreenMargins top_right = layout.MarginsOf(2, 2);
  EXPECT_EQ(top_right.top, 25);
  EXPECT_EQ(top_right.left, 95 + 2 * (53 + 158));

  // Below 100 pixels only the pad is left, and cells that cannot fit get no size.
  EXPECT_EQ(PlotCellGap(90, 500, 10), 10);
  EXPECT_EQ(LayOutCells(50, 30, outer, 3, 3, 10).cell_width, 0);
}

TEST(ConditionalGrid, APlotsSpacingShrinksWhereItWouldLeaveTheCellsLessThanAThird) {
  // The histogram's with its axes: 45 of each of the left and bottom margins beyond the pad of 50.
  const PlotSpacing spacing{
      .outer = {.top = 25, .bottom = 95, .left = 95, .right = 25}, .gap = 53, .pad = 50};
  // Where the cells have their third, as it is asked for.
  const CellLayout kept = FitPlotCells(700, 500, spacing, 3, 3);
  EXPECT_EQ(kept.cell_width, 158);
  EXPECT_THAT(kept.cell_height, DoubleNear(91.333, 1e-3));
  EXPECT_EQ(kept.gap_y, 53);
  EXPECT_EQ(kept.pad_x, 50);
  EXPECT_EQ(kept.outer.bottom, 95);

  // Across 300 the spacing may take 200 of the 220 asked: the 45 beyond the pad stay, and the
  // rest, 25 + 2 * 53 + 50, shrinks to 155. Down 150 it may take 100, and the rest shrinks to 55.
  const CellLayout shrunk = FitPlotCells(300, 150, spacing, 3, 3);
  const double across = 155.0 / 181;
  const double down = 55.0 / 181;
  EXPECT_THAT(shrunk.cell_width, DoubleNear(100.0 / 3, 1e-9));
  EXPECT_THAT(shrunk.cell_height, DoubleNear(50.0 / 3, 1e-9));
  EXPECT_THAT(shrunk.gap_x, DoubleNear(53 * across, 1e-9));
  EXPECT_THAT(shrunk.gap_y, DoubleNear(53 * down, 1e-9));
  EXPECT_THAT(shrunk.pad_x, DoubleNear(50 * across, 1e-9));
  EXPECT_THAT(shrunk.pad_y, DoubleNear(50 * down, 1e-9));
  EXPECT_THAT(shrunk.outer.left, DoubleNear(45 + 50 * across, 1e-9));
  EXPECT_THAT(shrunk.outer.right, DoubleNear(25 * across, 1e-9));
  EXPECT_THAT(shrunk.outer.bottom, DoubleNear(45 + 50 * down, 1e-9));
  EXPECT_THAT(shrunk.outer.top, DoubleNear(25 * down, 1e-9));

  // Down 60 even the 45 do not fit in 40: only the bottom margin is left.
  const CellLayout tiny = FitPlotCells(300, 60, spacing, 3, 3);
  EXPECT_THAT(tiny.cell_height, DoubleNear(20.0 / 3, 1e-9));
  EXPECT_EQ(tiny.gap_y, 0);
  EXPECT_EQ(tiny.pad_y, 0);
  EXPECT_EQ(tiny.outer.top, 0);
  EXPECT_THAT(tiny.outer.bottom, DoubleNear(40, 1e-9));
}

TEST(ConditionalGrid, AMapsCellsArePartedByAShareOfTheSmallerSide) {
  const struct {
    double width, height;
    int rows, cols;
    double gap;
  } cases[] = {
      {800, 600, 3, 3, 12},                     // the smaller of 16 and 12
      {800, 600, 4, 3, 9},                      // more than three rows: 1.5%
      {800, 600, 3, 5, 9},  {40, 30, 3, 3, 1},  // both below a pixel
      {2000, 30, 2, 2, 1},
  };
  for (const auto& [width, height, rows, cols, gap] : cases) {
    EXPECT_DOUBLE_EQ(MapCellGap(width, height, rows, cols), gap) << width << " by " << height;
  }
}

TEST(ConditionalGrid, ARegressionLineIsCutAtTheYScale) {
  SimpleLinearRegression regression;
  EXPECT_EQ(RegressionSegment(regression, 0, 10, 0, 10), std::nullopt);
  regression.valid = true;
  regression.alpha = -5;
  regression.beta = 2;
  // y = 2x - 5 leaves 0..10 at x = 2.5 and x = 7.5.
  const auto segment = RegressionSegment(regression, 0, 10, 0, 10);
  ASSERT_TRUE(segment);
  EXPECT_EQ(segment->first, Point(2.5, 0));
  EXPECT_EQ(segment->second, Point(7.5, 10));
  regression.alpha = 1;
  regression.beta = 0;
  EXPECT_EQ(RegressionSegment(regression, 0, 10, 0, 10)->second, Point(10, 1));
}

TEST(ConditionalGrid, ASlopeIsStarredByItsSignificance) {
  SimpleLinearRegression regression;
  regression.beta = 1;
  regression.valid_std_err = true;
  const struct {
    double p_value;
    int num_obs;
    const char* text;
  } cases[] = {{0.001, 4, "1**"}, {0.03, 4, "1*"}, {0.2, 4, "1"}, {0.001, 2, "1"}};
  for (const auto& [p_value, num_obs, text] : cases) {
    regression.p_value_beta = p_value;
    EXPECT_EQ(SlopeText(regression, num_obs), text) << p_value;
  }
}

}  // namespace
