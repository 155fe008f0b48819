#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "classification/CatClassifData.h"
#include "drawing/MyScaleTrans.h"
#include "util/SimpleLinearRegression.h"

/// The cells of a conditional view: a row for each category of the vertical conditioning
/// variable, lowest at the bottom, and a column for each category of the horizontal one.
struct ConditionalGrid {
  int num_rows = 1;
  int num_cols = 1;
  std::vector<int> row_of;  ///< By observation.
  std::vector<int> col_of;

  int num_cells() const { return num_rows * num_cols; }
  /// Row by row from the bottom, column by column within a row.
  int CellOf(int id) const { return row_of[id] * num_cols + col_of[id]; }
  /// The observations of each cell, in the order of `ids`.
  std::vector<std::vector<int>> Members(std::span<const int> ids) const;
};

/// The categories of step `vert_t` of `vert` and of step `horiz_t` of `horiz`. A side without
/// categories there, as when its classification failed, is one category of all observations.
ConditionalGrid MakeConditionalGrid(const CatClassifData& vert, int vert_t,
                                    const CatClassifData& horiz, int horiz_t, int num_obs);

/// Where the cells of a grid lie in a picture: each is given as the margins that leave it.
struct CellLayout {
  double gap_x = 0;  ///< Between the columns.
  double gap_y = 0;  ///< Between the rows.
  double cell_width = 0;
  double cell_height = 0;
  int num_rows = 1;
  int num_cols = 1;
  ScreenMargins outer;
  /// Pixels from the cells to the break values: left of the rows and below the columns.
  double pad_x = 0;
  double pad_y = 0;

  /// Of the cell in grid row `row` (0 at the bottom) and column `col`.
  ScreenMargins MarginsOf(int row, int col) const;
};

/// Equal cells with `gap` between them, inside `outer` of a picture of `width` by `height`.
/// Cells too small for their gaps are given no size.
CellLayout LayOutCells(double width, double height, const ScreenMargins& outer, int num_rows,
                       int num_cols, double gap);

/// Of the histogram and the scatter plot: a hundredth of the smaller side, left out below one
/// pixel, and `pad` on top.
double PlotCellGap(double width, double height, double pad);

/// What a plot of cells asks for around and between them.
struct PlotSpacing {
  ScreenMargins outer;
  double gap = 0;
  /// Pixels from the cells to the break values, within the left and bottom margins.
  double pad = 0;
};

/// As `LayOutCells`, with `spacing` where it leaves the cells a third of the width and of the
/// height. Where it does not, the gaps, the pad and the top and right margins shrink along that
/// side in proportion until the cells have their third, and should that not do, so do the left and
/// bottom margins: the break values come closer to the cells, and the titles beyond them keep
/// their room longest.
CellLayout FitPlotCells(double width, double height, const PlotSpacing& spacing, int num_rows,
                        int num_cols);

/// Of the map: 2% of the smaller side, or 1.5% with more than three rows or columns, and at least a
/// pixel.
double MapCellGap(double width, double height, int num_rows, int num_cols);

/// The regression line across the x range, cut where it leaves the y range; none without a line.
std::optional<std::pair<Point, Point>> RegressionSegment(const SimpleLinearRegression& regression,
                                                         double x_min, double x_max, double y_min,
                                                         double y_max);

/// "0.87", with "**" when the slope differs from 0 at the 1% level, and "*" at 5%; the stars need
/// three observations.
wxString SlopeText(const SimpleLinearRegression& regression, int num_obs);
