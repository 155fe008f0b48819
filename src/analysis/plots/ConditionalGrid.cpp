/*
 * Sorts observations into the cells of a grid by two classifications and works out where those
 * cells lie in a picture. `MakeConditionalGrid` fixes a row and a column for each observation,
 * from which `CellOf` and `Members` derive the cell. For the picture, `FitPlotCells` first reduces
 * the spacing of each side with `FitSide` and then divides what is left, while `LayOutCells`
 * divides at once. `MarginsOf` reads the sizes stored by either. The functions at the end give gap
 * sizes, the clipped regression line and the slope label.
 */
#include "analysis/plots/ConditionalGrid.h"

#include <algorithm>

#include "util/NumberText.h"

namespace {

/// The category of each observation, or all in one.
std::vector<int> CategoriesOf(const CatClassifData& categories, int t, int num_obs, int& count) {
  // A step outside the range counts as having no categories, and the range is tested first so that
  // `GetNumCategories` is asked only about an existing step. `count` is an output and never stays
  // 0.
  count = t >= 0 && t < categories.GetCanvasTmSteps() ? categories.GetNumCategories(t) : 0;
  if (count == 0) {
    count = 1;
    return std::vector<int>(num_obs, 0);
  }
  std::vector<int> of = categories.GetIdToCat(t);
  // Observations beyond the end of the list fall into category 0. The clamp then brings stray
  // categories to the nearest valid one, so that `CellOf` stays below `num_cells()`.
  of.resize(num_obs, 0);
  for (int& c : of) c = std::clamp(c, 0, count - 1);
  return of;
}

/// The spacing along one side: the margin where the break values are, the one across, the gaps and
/// the pad.
struct SideSpacing {
  double near = 0;
  double far = 0;
  double gap = 0;
  double pad = 0;
};

/// The cells' least share of a side.
constexpr double kLeastCellShare = 1.0 / 3;

/// `asked`, shrunk where it would leave the cells less than their share of the side.
SideSpacing FitSide(double length, int count, const SideSpacing& asked) {
  const double room = length * (1 - kLeastCellShare);
  const double shrinking = asked.far + (count - 1) * asked.gap + asked.pad;
  // The part of the near margin beyond the pad, where the titles are. It is given up last.
  const double kept = asked.near - asked.pad;
  if (kept + shrinking <= room) return asked;
  if (kept <= room) {
    // For a length of 300 the room is 200. With 3 cells, near 60, far 40, gap 125 and pad 10,
    // `kept` is 50 and `shrinking` 300, so the share is 150 / 300 = 0.5. The result is near 55,
    // far 20, gap 62.5 and pad 5, which add up to 200 with both gaps.
    const double share = shrinking > 0 ? (room - kept) / shrinking : 0;
    return {kept + asked.pad * share, asked.far * share, asked.gap * share, asked.pad * share};
  }
  // The titles alone exceed the room, so they get all of it and the rest goes to 0. A negative
  // length gives 0 here too.
  return {std::max(room, 0.0), 0, 0, 0};
}

// There is one gap fewer than there are cells. Both counts must be at least 1, because they divide
// the remaining length. The pads are left at 0 for the caller to set.
CellLayout LayOutGaps(double width, double height, const ScreenMargins& outer, int num_rows,
                      int num_cols, double gap_x, double gap_y) {
  CellLayout layout{
      .gap_x = gap_x, .gap_y = gap_y, .num_rows = num_rows, .num_cols = num_cols, .outer = outer};
  layout.cell_width =
      std::max(0.0, (width - (num_cols - 1) * gap_x - outer.left - outer.right) / num_cols);
  layout.cell_height =
      std::max(0.0, (height - (num_rows - 1) * gap_y - outer.top - outer.bottom) / num_rows);
  return layout;
}

}  // namespace

std::vector<std::vector<int>> ConditionalGrid::Members(std::span<const int> ids) const {
  std::vector<std::vector<int>> members(num_cells());
  // With 3 columns, an observation in row 1 and column 2 goes to cell 1 * 3 + 2 = 5. Each id must
  // be an index into `row_of` and `col_of`; cells without observations keep an empty list.
  for (const int id : ids) members[CellOf(id)].push_back(id);
  return members;
}

ConditionalGrid MakeConditionalGrid(const CatClassifData& vert, int vert_t,
                                    const CatClassifData& horiz, int horiz_t, int num_obs) {
  ConditionalGrid grid;
  grid.row_of = CategoriesOf(vert, vert_t, num_obs, grid.num_rows);
  grid.col_of = CategoriesOf(horiz, horiz_t, num_obs, grid.num_cols);
  return grid;
}

ScreenMargins CellLayout::MarginsOf(int row, int col) const {
  // Grid rows count from the bottom, screen rows from the top. Of 3 rows, row 0 is screen row 2:
  // two cells and two gaps lie above it, and only the outer margin below.
  const int screen_row = num_rows - 1 - row;
  return {.top = screen_row * (gap_y + cell_height) + outer.top,
          .bottom = (num_rows - 1 - screen_row) * (gap_y + cell_height) + outer.bottom,
          .left = col * (gap_x + cell_width) + outer.left,
          .right = (num_cols - 1 - col) * (gap_x + cell_width) + outer.right};
}

CellLayout LayOutCells(double width, double height, const ScreenMargins& outer, int num_rows,
                       int num_cols, double gap) {
  return LayOutGaps(width, height, outer, num_rows, num_cols, gap, gap);
}

CellLayout FitPlotCells(double width, double height, const PlotSpacing& spacing, int num_rows,
                        int num_cols) {
  const ScreenMargins& outer = spacing.outer;
  const SideSpacing across =
      FitSide(width, num_cols, {outer.left, outer.right, spacing.gap, spacing.pad});
  // The break values are below the columns, so the bottom margin is the near one here, as the left
  // one is across.
  const SideSpacing down =
      FitSide(height, num_rows, {outer.bottom, outer.top, spacing.gap, spacing.pad});
  CellLayout layout =
      LayOutGaps(width, height,
                 {.top = down.far, .bottom = down.near, .left = across.near, .right = across.far},
                 num_rows, num_cols, across.gap, down.gap);
  layout.pad_x = across.pad;
  layout.pad_y = down.pad;
  return layout;
}

double PlotCellGap(double width, double height, double pad) {
  // At 800 by 600 the gap is 6 plus the pad. At 800 by 90 the height gives 0.9, which counts as 0,
  // so only the pad is left.
  const double a = width * 0.01 < 1 ? 0 : width * 0.01;
  const double b = height * 0.01 < 1 ? 0 : height * 0.01;
  return std::min(a, b) + pad;
}

double MapCellGap(double width, double height, int num_rows, int num_cols) {
  const double fraction = num_rows > 3 || num_cols > 3 ? 0.015 : 0.02;
  // Each side is raised to a pixel before the smaller one is taken, so the result can't fall below
  // 1. Four rows at 400 by 300 give 300 * 0.015 = 4.5.
  return std::min(std::max(width * fraction, 1.0), std::max(height * fraction, 1.0));
}

std::optional<std::pair<Point, Point>> RegressionSegment(const SimpleLinearRegression& regression,
                                                         double x_min, double x_max, double y_min,
                                                         double y_max) {
  if (!regression.valid) return std::nullopt;
  const double a = regression.alpha;
  const double b = regression.beta;
  // Each end is moved along the line to the bound it crosses, solving y = a + b * x for x. With a
  // = 0, b = 2 and a y range of 0 to 10, the end at x = 10 would have y = 20 and becomes (5, 10).
  const auto end = [&](double x) {
    Point point{x, a + b * x};
    // Only a sloping line can leave the y range.
    if (point.y < y_min) point = {(y_min - a) / b, y_min};
    if (point.y > y_max) point = {(y_max - a) / b, y_max};
    return point;
  };
  return std::pair{end(x_min), end(x_max)};
}

wxString SlopeText(const SimpleLinearRegression& regression, int num_obs) {
  wxString text = GenUtils::DblToStr(regression.beta, 3);
  if (num_obs >= 3 && regression.valid_std_err) {
    // The stricter level comes first, since a p-value of 0.004 would pass the 5% test as well.
    if (regression.p_value_beta <= 0.01) {
      text << "**";
    } else if (regression.p_value_beta <= 0.05) {
      text << "*";
    }
  }
  return text;
}
