/*
 * Draws x against y as points, or as circles when a third variable gives their size, together with
 * axes, regression lines and a statistics table. PopulateCanvas does the main work: it fetches and
 * perhaps standardizes the values, fits the regression, builds the scales and then makes the
 * shapes in model coordinates from 0 to 100. Option changes either call it again or alter single
 * shapes through the raw pointers kept in the class, which last only until the next ClearShapes.
 * Where the table is involved the order matters: subset regressions first, then the table, then
 * the bottom margin, which is measured from the table.
 */
#include "views/scatter/ScatterNewPlotCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <wx/dcclient.h>

#include "drawing/MyAxis.h"
#include "drawing/MyCircle.h"
#include "drawing/MyPoint.h"
#include "drawing/MyRectangle.h"
#include "util/NumberText.h"
#include "views/framework/ViewMenus.h"

namespace {

constexpr double kSide = 100;  // Of the model square.
constexpr int kBaseBottomMargin = 50;
// The observation count and the nine figures that AppendRegressionCells adds; the header row in
// UpdateStatsTable has as many labels.
constexpr int kTableColumns = 10;

// Six significant digits at most, so 1234567 is shown as 1.23457e+06.
wxString G(double value) { return wxString::Format("%g", value); }

/// Where `value` lies along an axis of the square.
double Along(const AxisScale& scale, double value) {
  // On a scale from 10 to 30, the value 15 gives (15 - 10) * 100 / 20 = 25. Values outside the
  // scale are not clamped and land outside the square.
  return (value - scale.scale_min) * kSide / scale.scale_range;
}

/// Z-scores with divisor n - 1; a variable without spread is 0 throughout.
void Standardize(std::vector<double>& values, const SampleStatistics& stats) {
  for (double& value : values) {
    // The test is also false for a NaN deviation, so such a variable becomes 0 as well instead of
    // spreading NaN to the shapes.
    value = stats.sd_with_bessel > 0 ? (value - stats.mean) / stats.sd_with_bessel : 0;
  }
}

// The same formula as in Standardize, for a single number. The two must agree, or the bounds of
// the axes would no longer match the points.
double StandardValue(double value, const SampleStatistics& stats) {
  return stats.sd_with_bessel > 0 ? (value - stats.mean) / stats.sd_with_bessel : 0;
}

// Adds one full table row. The order of the figures has to follow the header labels in
// UpdateStatsTable, since nothing but position ties a number to its column.
void AppendRegressionCells(std::vector<wxString>& cells, int count,
                           const SimpleLinearRegression& r) {
  cells.push_back(wxString() << count);
  for (const double value :
       {r.r_squared, r.alpha, r.std_err_of_alpha, r.t_score_alpha, r.p_value_alpha, r.beta,
        r.std_err_of_beta, r.t_score_beta, r.p_value_beta}) {
    cells.push_back(GenUtils::DblToStr(value, 3));
  }
}

}  // namespace

ScatterNewPlotCanvas::ScatterNewPlotCanvas(TemplateFrame& frame, Project& project,
                                           ViewVariables variables, bool is_bubble_chart)
    : ThemedCanvas(frame, project, AspectRatio::free, std::move(variables)),
      is_bubble_chart_(is_bubble_chart) {
  asks_under_theme_name = true;
  SetMargins(50, 25, 25, kBaseBottomMargin);
  UpdateDisplayLinesAndMargins();
  if (is_bubble_chart_) {
    // Bubbles are drawn in the order of z_val_order, which OrderBubbles fills from the ranks.
    draw_sel_shps_by_z_val = true;
    // Index of the colour variable; 0, 1 and 2 are x, y and size.
    theme_var = 3;
    // The ranks have to exist before categories are built, because OrderBubbles reads them for
    // each time step.
    RankSizes();
    theme.Set({CatClassifType::std_dev});
  } else {
    selectable_outline_color = PlexaConst::scatterplot_outline_color;
    selectable_fill_color = PlexaConst::scatterplot_fill_color;
    highlight_color = PlexaConst::scatterplot_highlight_color;
  }
  // Comes last, as building the categories and shapes uses the colours, theme and ranks set above.
  Rebuild();
}

// Does not call Rebuild: while a base constructor runs, virtual calls such as PlotValues would
// reach the versions of this class and not those of the derived view.
ScatterNewPlotCanvas::ScatterNewPlotCanvas(TemplateFrame& frame, Project& project,
                                           ViewVariables variables)
    : ThemedCanvas(frame, project, AspectRatio::free, std::move(variables)),
      is_bubble_chart_(false) {
  SetMargins(50, 25, 25, kBaseBottomMargin);
  UpdateDisplayLinesAndMargins();
  selectable_outline_color = PlexaConst::scatterplot_outline_color;
  selectable_fill_color = PlexaConst::scatterplot_fill_color;
  highlight_color = PlexaConst::scatterplot_highlight_color;
}

// Categories.

void ScatterNewPlotCanvas::RankSizes() {
  // Sizes of 5, 9 and 7 for observations 0, 1 and 2 give them the ranks 2, 0 and 1. Ranks depend
  // on the raw sizes, so standardizing, which keeps the order, does not require new ones.
  const ByPeriod<double>& sizes = variables.Data(2);
  size_rank_.assign(sizes.size(), std::vector<int>(num_obs));
  for (std::size_t p = 0; p < sizes.size(); ++p) {
    SortedSample sample = GenUtils::SortSample(sizes[p]);
    std::ranges::reverse(sample);
    // Reversing puts ties in descending order of id; the order among equals is free.
    for (int rank = 0; rank < num_obs; ++rank) size_rank_[p][sample[rank].second] = rank;
  }
}

// A bubble chart takes its categories from the theme and then orders its circles. A scatter plot
// puts all observations into one category per time step, coloured with the fill colour;
// SetSelectableFillColor relies on that category having index 0.
void ScatterNewPlotCanvas::BuildCategories() {
  if (is_bubble_chart_) {
    ThemedCanvas::BuildCategories();
    return OrderBubbles();
  }
  const int steps = variables.NumSteps();
  CatClassifData categories;
  categories.CreateCategoriesAllCanvasTms(1, steps, num_obs);
  for (int t = 0; t < steps; ++t) {
    categories.SetCategoryColor(t, 0, selectable_fill_color);
    for (int id = 0; id < num_obs; ++id) categories.AppendIdToCategory(t, 0, id);
    categories.SetCategoryCount(t, 0, num_obs);
  }
  theme.SetOwnCategories(CatClassifType::themeless, std::move(categories), {});
}

void ScatterNewPlotCanvas::OrderBubbles() {
  const int steps = cat_data.GetCanvasTmSteps();
  ResizeZValOrder(steps, num_obs);
  for (int t = 0; t < steps; ++t) {
    // Ranks are stored by period of the size variable, while the loop runs over time steps of the
    // canvas, hence the translation through PeriodAt.
    const std::vector<int>& rank = size_rank_[variables.PeriodAt(2, t)];
    const std::vector<int>& category = cat_data.GetIdToCat(t);
    // The rank is the position in the drawing order, so the largest bubble gets entry 0. Ranks are
    // a permutation of 0 to num_obs - 1, which fills each entry exactly once.
    for (int id = 0; id < num_obs; ++id) z_val_order[t][rank[id]] = {id, category[id]};
  }
}

// The shapes.

void ScatterNewPlotCanvas::PlotValues(std::vector<double>& x, std::vector<double>& y,
                                      std::vector<double>& z) const {
  // Copies are needed because PopulateCanvas standardizes the vectors in place. For a scatter plot
  // z is left untouched and stays empty, which later steps test for.
  const auto copy = [this](int var, std::vector<double>& values) {
    const std::span<const double> shown = variables.Values(var);
    values.assign(shown.begin(), shown.end());
  };
  copy(0, x);
  copy(1, y);
  if (is_bubble_chart_) copy(2, z);
}

std::pair<double, double> ScatterNewPlotCanvas::DataRange(int axis) const {
  const Plexa::VarInfo& info = variables[axis];
  // A fixed scale spans all periods, so the axis stays put while time moves; otherwise the range
  // is that of the period on show.
  if (info.fixed_scale) return {info.min_over_time, info.max_over_time};
  return {info.min[info.time], info.max[info.time]};
}

void ScatterNewPlotCanvas::PopulateCanvas() {
  ClearShapes();
  // ClearShapes destroys the shapes these point to. Helpers such as UpdateStatsTable and
  // FitSubsetLine take null to mean that there is nothing to update yet.
  x_axis_through_origin_ = y_axis_through_origin_ = nullptr;
  reg_line_ = reg_line_selected_ = reg_line_excluded_ = nullptr;
  chow_test_text_ = nullptr;
  stats_table_ = nullptr;

  PlotValues(X, Y, Z);
  stats_x = SampleStatistics(X);
  stats_y = SampleStatistics(Y);
  if (is_bubble_chart_) stats_z = SampleStatistics(Z);

  // The zeros are placeholders that the next block replaces; DataRange describes raw data and is
  // not asked when standardizing.
  auto [x_min, x_max] = standardized_ ? std::pair(0.0, 0.0) : DataRange(0);
  auto [y_min, y_max] = standardized_ ? std::pair(0.0, 0.0) : DataRange(1);
  if (standardized_) {
    // The bounds must be taken before the statistics are replaced below. With mean 10, deviation
    // 2, minimum 6 and maximum 16, the axis runs from -2 to 3 before padding.
    x_min = StandardValue(stats_x.min, stats_x);
    x_max = StandardValue(stats_x.max, stats_x);
    y_min = StandardValue(stats_y.min, stats_y);
    y_max = StandardValue(stats_y.max, stats_y);
    Standardize(X, stats_x);
    Standardize(Y, stats_y);
    if (is_bubble_chart_) Standardize(Z, stats_z);
    for (auto [values, stats] : {std::pair(&X, &stats_x), {&Y, &stats_y}, {&Z, &stats_z}}) {
      // Z is empty in a scatter plot.
      if (values->empty()) continue;
      *stats = SampleStatistics(*values);
      // Rounding leaves a tiny remainder where the mean of z-scores should be 0, and it would
      // carry over into the regression.
      if (std::abs(stats->mean) < 1e-6) stats->mean = 0;
    }
  }
  // Fitted to the values as plotted, so the line and the table follow the standardized data when
  // those are on show.
  regression_all_ = SimpleLinearRegression(X, Y, stats_x.mean, stats_y.mean,
                                           stats_x.var_without_bessel, stats_y.var_without_bessel);

  // A tenth of the range on either side keeps extreme points off the edges: 0 to 50 becomes -5 to
  // 55 before AxisScale sets its ticks.
  const double pad_x = (x_max - x_min) * 0.1;
  const double pad_y = (y_max - y_min) * 0.1;
  axis_scale_x_ = AxisScale(x_min - pad_x, x_max + pad_x, 5);
  axis_scale_y_ = AxisScale(y_min - pad_y, y_max + pad_y, 5);
  shps_orig = {{0, 0}, {kSide, kSide}};
  data_scale = {{axis_scale_x_.scale_min, axis_scale_y_.scale_min},
                {axis_scale_x_.scale_max, axis_scale_y_.scale_max}};

  selectable_shps_type = is_bubble_chart_ ? ShpsType::circles : ShpsType::points;
  // A step whose bubbles have no categories shows why instead.
  if (theme.status().valid) {
    const std::vector<double> radii = is_bubble_chart_ ? BubbleRadii(Z) : std::vector<double>();
    selectable_shps.reserve(num_obs);
    for (int i = 0; i < num_obs; ++i) {
      const Point at(Along(axis_scale_x_, X[i]), Along(axis_scale_y_, Y[i]));
      if (is_bubble_chart_) {
        selectable_shps.push_back(std::make_unique<MyCircle>(at, radii[i]));
      } else {
        selectable_shps.push_back(std::make_unique<MyPoint>(at));
      }
    }
  }

  // Bubbles keep their size in pixels, and so reach into the margins: there they are covered, and
  // the axes are drawn over them.
  ShapeList& axes = is_bubble_chart_ ? foreground_shps : background_shps;
  if (is_bubble_chart_) CoverMargins();
  AddShape(axes, MyAxis(AxisCaption(0), axis_scale_x_, {0, 0}, {kSide, 0}));
  AddShape(axes, MyAxis(AxisCaption(1), axis_scale_y_, {0, 0}, {0, kSide}));
  // The position in the middle is provisional; UpdateAxesThroughOrigin moves each line to its zero
  // or makes it transparent.
  x_axis_through_origin_ = &AddShape(background_shps, MyPolyLine(0, 50, kSide, 50));
  y_axis_through_origin_ = &AddShape(background_shps, MyPolyLine(50, 0, 50, kSide));
  UpdateAxesThroughOrigin();

  // Starts as a single point. CalcRegressionLine gives it its real ends, or hides it if there is
  // nothing to draw.
  reg_line_ = &AddShape(foreground_shps, MyPolyLine(0, kSide, 0, kSide));
  CalcRegressionLine(*reg_line_, axis_scale_x_, axis_scale_y_, regression_all_,
                     wxPen(selectable_outline_color));
  reg_line_selected_ = &AddShape(foreground_shps, MyPolyLine(0, kSide, 0, kSide));
  reg_line_excluded_ = &AddShape(foreground_shps, MyPolyLine(0, kSide, 0, kSide));
  for (MyPolyLine* line : {reg_line_selected_, reg_line_excluded_}) {
    line->setPen(*wxTRANSPARENT_PEN);
    line->setBrush(*wxTRANSPARENT_BRUSH);
  }
  // A bubble chart draws no line of all observations.
  if (is_bubble_chart_) reg_line_->setPen(*wxTRANSPARENT_PEN);
  // X, Y and the overall regression may have just changed, so the subset results are computed anew
  // before the lines and the table use them.
  if (show_reg_selected_ || show_reg_excluded_) {
    CalcStatsFromSelected();
    if (show_reg_selected_) UpdateRegSelectedLine();
    if (show_reg_excluded_) UpdateRegExcludedLine();
  }

  // UpdateStatsTable checks stats_table_ alone and then uses both shapes, so this text must exist
  // whenever the table does.
  chow_test_text_ = &AddShape(foreground_shps, MyText());
  chow_test_text_->hidden = true;
  stats_table_ = &AddShape(foreground_shps, MyTable());
  stats_table_->hidden = true;
  if (!is_bubble_chart_) UpdateStatsTable();

  PopulateCanvasExtras();
  // The shapes above are in model coordinates and get their place on the screen here.
  ResizeSelectableShps();
}

void ScatterNewPlotCanvas::CalcRegressionLine(MyPolyLine& line, const AxisScale& ax,
                                              const AxisScale& ay,
                                              const SimpleLinearRegression& regression,
                                              const wxPen& pen) {
  line.setBrush(*wxTRANSPARENT_BRUSH);
  if (!regression.valid) return line.setPen(*wxTRANSPARENT_PEN);
  const double alpha = regression.alpha;
  const double beta = regression.beta;
  Point ends[] = {{ax.scale_min, beta * ax.scale_min + alpha},
                  {ax.scale_max, beta * ax.scale_max + alpha}};
  // An end above or below the y scale slides along the line to the bound it passed. With both
  // scales from 0 to 10, alpha -5 and beta 2, the ends (0, -5) and (10, 15) become (2.5, 0) and
  // (7.5, 10), drawn from (25, 0) to (75, 100).
  for (Point& end : ends) {
    const double bound = ay.scale_min > end.y ? ay.scale_min : ay.scale_max;
    if (ay.scale_min <= end.y && end.y <= ay.scale_max) continue;
    // A level line outside the scale crosses no bound, and is not in sight.
    if (beta == 0) return line.setPen(*wxTRANSPARENT_PEN);
    end = {(bound - alpha) / beta, bound};
  }
  line = MyPolyLine(Along(ax, ends[0].x), Along(ay, ends[0].y), Along(ax, ends[1].x),
                    Along(ay, ends[1].y));
  line.setPen(pen);
}

void ScatterNewPlotCanvas::ApplyTrans(MyShape* shape) const {
  if (shape) ApplyScaleTransToShape(*shape);
}

// Regressions.

void ScatterNewPlotCanvas::CalcStatsFromSelected() {
  // Needs stats_x, stats_y and regression_all_ to belong to the present X and Y, so it may run
  // only after PopulateCanvas has set them.
  subsets_ = CalcSubsetRegressions(X, Y, highlight_state.GetHighlight(), stats_x, stats_y,
                                   regression_all_);
}

void ScatterNewPlotCanvas::UpdateRegSelectedLine() {
  FitSubsetLine(reg_line_selected_, subsets_.selected, highlight_color);
}

void ScatterNewPlotCanvas::UpdateRegExcludedLine() {
  FitSubsetLine(reg_line_excluded_, subsets_.excluded, selectable_fill_color);
}

void ScatterNewPlotCanvas::FitSubsetLine(MyPolyLine* line, const SimpleLinearRegression& regression,
                                         const wxColour& colour) {
  if (!line) return;
  // The fitted line is in model coordinates again, so it has to be transformed before it is drawn.
  CalcRegressionLine(*line, axis_scale_x_, axis_scale_y_, regression, wxPen(colour));
  ApplyTrans(line);
  InvalidateLayer(Layer::foreground);
}

void ScatterNewPlotCanvas::UpdateAxesThroughOrigin() {
  if (!x_axis_through_origin_) return;
  // Both lines start hidden, and each one shows only if zero lies strictly inside its scale; at
  // the very edge it would coincide with the border of the square.
  x_axis_through_origin_->setPen(*wxTRANSPARENT_PEN);
  y_axis_through_origin_->setPen(*wxTRANSPARENT_PEN);
  if (show_axes_through_origin_) {
    const AxisScale& ay = axis_scale_y_;
    const AxisScale& ax = axis_scale_x_;
    if (ay.scale_min < 0 && 0 < ay.scale_max) {
      // A scale from -20 to 80 puts zero at 20 / 100 * 100 = 20.
      const double h = -ay.scale_min / (ay.scale_max - ay.scale_min) * kSide;
      *x_axis_through_origin_ = MyPolyLine(0, h, kSide, h);
      x_axis_through_origin_->setPen(PlexaConst::dashed_line_pen);
    }
    if (ax.scale_min < 0 && 0 < ax.scale_max) {
      const double v = -ax.scale_min / (ax.scale_max - ax.scale_min) * kSide;
      *y_axis_through_origin_ = MyPolyLine(v, 0, v, kSide);
      y_axis_through_origin_->setPen(PlexaConst::dashed_line_pen);
    }
  }
  ApplyTrans(x_axis_through_origin_);
  ApplyTrans(y_axis_through_origin_);
  InvalidateLayer(Layer::shapes);
}

void ScatterNewPlotCanvas::ViewStandardizedData() {
  standardized_ = true;
  PopulateCanvas();
}

void ScatterNewPlotCanvas::ViewOriginalData() {
  standardized_ = false;
  PopulateCanvas();
}

void ScatterNewPlotCanvas::ViewRegressionSelected(bool display) {
  ViewSubsetRegression(display, show_reg_selected_, reg_line_selected_,
                       &ScatterNewPlotCanvas::UpdateRegSelectedLine);
}

void ScatterNewPlotCanvas::ViewRegressionSelectedExcluded(bool display) {
  ViewSubsetRegression(display, show_reg_excluded_, reg_line_excluded_,
                       &ScatterNewPlotCanvas::UpdateRegExcludedLine);
}

// `shown` refers to the member flag, so setting it affects the table and margin calls that follow.
// `line` is the pointer from before the call, and PopulateCanvas replaces that shape, so it must
// not be used after that; `update_line` reads the current member instead.
void ScatterNewPlotCanvas::ViewSubsetRegression(bool display, bool& shown, MyPolyLine* line,
                                                void (ScatterNewPlotCanvas::*update_line)()) {
  if (!display) {
    if (line) line->setPen(*wxTRANSPARENT_PEN);
    shown = false;
    UpdateStatsTable();
    if (UpdateDisplayLinesAndMargins()) ResizeSelectableShps();
  } else if (!show_reg_selected_ && !show_reg_excluded_ && display_stats_) {
    // The table gains its first subset row, and the bottom margin grows.
    shown = true;
    // The table gets its row first so that the margin is measured with it. PopulateCanvas then
    // computes the subsets, which it does only because the flag is already set.
    UpdateStatsTable();
    UpdateDisplayLinesAndMargins();
    PopulateCanvas();
  } else {
    // Both the line and the table row read subsets_, which is not kept up to date while neither
    // subset is shown.
    CalcStatsFromSelected();
    shown = true;
    (this->*update_line)();
    UpdateStatsTable();
    if (UpdateDisplayLinesAndMargins()) ResizeSelectableShps();
  }
  Redraw(Layer::foreground);
}

void ScatterNewPlotCanvas::DisplayStatistics(bool display) {
  display_stats_ = display;
  // The margin depends on the height of the table, so the table is updated first and the shapes
  // are fitted to the new margin last.
  UpdateStatsTable();
  UpdateDisplayLinesAndMargins();
  ResizeSelectableShps();
}

void ScatterNewPlotCanvas::ShowAxesThroughOrigin(bool show) {
  show_axes_through_origin_ = show;
  UpdateAxesThroughOrigin();
  Refresh();
}

// The table under the plot.

int ScatterNewPlotCanvas::TableHeight() const {
  int width = 0;
  int height = 0;
  // Measuring text needs a device context, and wxClientDC takes a non-const window. Without a
  // table the height is 0.
  wxClientDC dc(const_cast<ScatterNewPlotCanvas*>(this));
  if (stats_table_) stats_table_->getSize(dc, width, height);
  return height;
}

void ScatterNewPlotCanvas::UpdateStatsTable() {
  if (!stats_table_) return;
  if (!display_stats_) {
    chow_test_text_->text = "";
    chow_test_text_->hidden = true;
    stats_table_->hidden = true;
    return InvalidateLayer(Layer::foreground);
  }
  // The header, the row of all observations and one row for each subset shown: 2 to 4 rows. The
  // cells and colours added below must come to rows * kTableColumns.
  const int rows = 2 + show_reg_selected_ + show_reg_excluded_;
  std::vector<wxString> cells = {"#obs",      "R^2",     "const a",   "std-err a", "t-stat a",
                                 "p-value a", "slope b", "std-err b", "t-stat b",  "p-value b"};
  std::vector<wxColour> colors(kTableColumns, *wxBLACK);
  const auto add_row = [&](int count, const SimpleLinearRegression& r, const wxColour& colour) {
    AppendRegressionCells(cells, count, r);
    colors.insert(colors.end(), kTableColumns, colour);
  };
  const int selected = highlight_state.GetTotalHighlighted();
  add_row(num_obs, regression_all_, selectable_outline_color);
  if (show_reg_selected_) add_row(selected, subsets_.selected, highlight_color);
  // The excluded are the rest: of 49 observations with 12 selected, this row counts 37.
  if (show_reg_excluded_) add_row(num_obs - selected, subsets_.excluded, selectable_fill_color);

  // The wider left margin puts the centre of the plot right of the centre of the window by half
  // the difference. Margins of 50 and 25 give 12 in whole numbers, and the table and the text are
  // shifted back by that much.
  const int d = (left_margin - right_margin) / 2;
  *stats_table_ = MyTable(std::move(cells), std::move(colors), rows, kTableColumns,
                          PlexaConst::small_font, {kSide / 2, 0}, MyText::h_center, MyText::v_top,
                          MyText::h_center, MyText::v_center, 3, 8, -d, 45);
  stats_table_->setPen(*wxBLACK_PEN);
  stats_table_->hidden = false;

  if (show_reg_selected_ && show_reg_excluded_) {
    // Measured after the new table is in place, so the Chow text lands below its last row.
    const int h = TableHeight();
    chow_ = ComputeChowTest(num_obs, subsets_, regression_all_.error_sum_squares);
    *chow_test_text_ = MyText(chow_.text, PlexaConst::small_font, {kSide / 2, 0}, 0,
                              MyText::h_center, MyText::v_center, -d, h + 62);
    chow_test_text_->setPen(*wxBLACK_PEN);
    chow_test_text_->hidden = false;
  } else {
    chow_test_text_->text = "";
    chow_test_text_->hidden = true;
  }
  ApplyTrans(chow_test_text_);
  ApplyTrans(stats_table_);
  InvalidateLayer(Layer::foreground);
}

bool ScatterNewPlotCanvas::UpdateDisplayLinesAndMargins() {
  // Reads the table as it stands, so UpdateStatsTable has to run before this whenever rows come or
  // go.
  const int h = display_stats_ && stats_table_ ? TableHeight() : 0;
  int lines = 0;
  int bottom = kBaseBottomMargin;
  if (display_stats_) {
    if (show_reg_selected_ && show_reg_excluded_) {
      lines = 3;
      bottom += 30;
    } else {
      lines = show_reg_selected_ || show_reg_excluded_ ? 2 : 1;
      bottom += 10;
    }
  }
  // With both subsets shown and a table 60 high, this is 50 + 30 + 60 = 140; the larger extra
  // leaves room for the Chow text. It is set even when the function returns false.
  bottom_margin = bottom + h;
  const bool changed = lines != stats_display_lines_;
  if (changed) InvalidateLayers();
  stats_display_lines_ = lines;
  return changed;
}

// The selection and the colours.

void ScatterNewPlotCanvas::update(HighlightState* state) {
  if (show_reg_selected_ || show_reg_excluded_) {
    // A new selection moves observations between the subsets, so they are fitted again before the
    // lines, and the table is filled after that.
    CalcStatsFromSelected();
    if (show_reg_selected_) UpdateRegSelectedLine();
    if (show_reg_excluded_) UpdateRegExcludedLine();
  }
  if (display_stats_) UpdateStatsTable();
  ThemedCanvas::update(state);
}

void ScatterNewPlotCanvas::SetHighlightColor(const wxColour& color) {
  // Set before the line and the table are updated, as both read it.
  highlight_color = color;
  // A line that is hidden stays so.
  if (show_reg_selected_) UpdateRegSelectedLine();
  UpdateStatsTable();
  ThemedCanvas::SetHighlightColor(color);
}

void ScatterNewPlotCanvas::SetSelectableFillColor(const wxColour& color) {
  if (!is_bubble_chart_) {
    selectable_fill_color = color;
    // Recolours the single category of a scatter plot in each time step, so the colour holds when
    // time moves.
    for (int t = 0; t < cat_data.GetCanvasTmSteps(); ++t) cat_data.SetCategoryColor(t, 0, color);
    if (show_reg_excluded_) UpdateRegExcludedLine();
    UpdateStatsTable();
  }
  ThemedCanvas::SetSelectableFillColor(color);
}

void ScatterNewPlotCanvas::CoverMargins() {
  // Far enough out for any window.
  constexpr double kFar = 1e4;
  // Left and right bands run the full height, and the lower and upper ones fill the gap between
  // them, so the bands meet without overlapping.
  const Box bands[] = {{{-kFar, -kFar}, {0, kSide + kFar}},
                       {{kSide, -kFar}, {kSide + kFar, kSide + kFar}},
                       {{0, -kFar}, {kSide, 0}},
                       {{0, kSide}, {kSide, kSide + kFar}}};
  for (const Box& band : bands) {
    MyRectangle& cover = AddShape(foreground_shps, MyRectangle(band.Bmin, band.Bmax));
    cover.setPen(*wxTRANSPARENT_PEN);
    cover.setBrush(wxBrush(canvas_background_color));
  }
}

void ScatterNewPlotCanvas::SetCanvasBackgroundColor(const wxColour& color) {
  ThemedCanvas::SetCanvasBackgroundColor(color);
  // The covers hold the background colour they were made with, so they are built again once the
  // base class has taken the new one.
  if (is_bubble_chart_) PopulateCanvas();
}

void ScatterNewPlotCanvas::SetSelectableOutlineColor(const wxColour& color) {
  if (!is_bubble_chart_) {
    selectable_outline_color = color;
    // An invalid regression has a transparent pen, and a coloured one would make its meaningless
    // line visible.
    if (reg_line_ && regression_all_.valid) reg_line_->setPen(wxPen(color));
    UpdateStatsTable();
  }
  ThemedCanvas::SetSelectableOutlineColor(color);
}

// Titles, menus and the status bar.

wxString ScatterNewPlotCanvas::GetCanvasTitle() const {
  wxString title = is_bubble_chart_ ? "Bubble Chart" : "Scatter Plot";
  title << " - x: " << variables.GetNameWithTime(0) << ", y: " << variables.GetNameWithTime(1);
  if (is_bubble_chart_) {
    title << ", size: " << variables.GetNameWithTime(2) << ", " << GetCategoriesTitle();
  }
  return title;
}

void ScatterNewPlotCanvas::AddTimeVariantOptionsToMenu(wxMenu& menu) const {
  const bool any = std::ranges::any_of(variables.var_info(),
                                       [](const auto& info) { return info.is_time_variant; });
  if (!any) return;
  std::vector<CheckItem> scales;
  const char* labels[] = {"Fixed x-axis scale over time", "Fixed y-axis scale over time"};
  // Just x and y have a scale to fix. The size check allows for a derived view with a single
  // variable, and the menu id is the first of its range plus the variable index.
  for (int var = 0; var < 2 && var < variables.size(); ++var) {
    if (!variables[var].is_time_variant) continue;
    scales.push_back({MenuIds::kFixedScale.first + var, labels[var], variables[var].fixed_scale});
  }
  PrependCheckItems(menu, "Scale Options", scales);
  ThemedCanvas::AddTimeVariantOptionsToMenu(menu);
}

void ScatterNewPlotCanvas::SetCheckMarks(wxMenu& menu) const {
  // The base class marks are applied for bubble charts alone, the kind that is coloured by a
  // theme.
  if (is_bubble_chart_) ThemedCanvas::SetCheckMarks(menu);
  CheckMenuItems(menu, {{"ID_VIEW_STANDARDIZED_DATA", standardized_},
                        {"ID_VIEW_ORIGINAL_DATA", !standardized_},
                        {"ID_VIEW_REGRESSION_SELECTED", show_reg_selected_},
                        {"ID_VIEW_REGRESSION_SELECTED_EXCLUDED", show_reg_excluded_},
                        {"ID_DISPLAY_STATISTICS", display_stats_},
                        {"ID_SHOW_AXES_THROUGH_ORIGIN", show_axes_through_origin_}});
}

wxString ScatterNewPlotCanvas::HoverText() const {
  return ListHoveredObs([this](int id) {
    wxString values = " = (" + G(X[id]) + ", " + G(Y[id]);
    // X, Y and Z hold what is plotted, so these are z-scores in the standardized view, while the
    // colour variable is read directly and stays in its own units.
    if (is_bubble_chart_) values << ", " << G(Z[id]) << ", " << G(variables.Values(3)[id]);
    return values + ")";
  });
}

wxString ScatterNewPlotCanvas::BrushText() const {
  wxString text = SelectedCountText();
  const Brush& brush = gesture().brush();
  if (brush.type != BrushType::rectangle) return text;
  const Point a = ScreenToModel(brush.sel1);
  const Point b = ScreenToModel(brush.sel2);
  // The corners come in the order of the drag, so they are sorted: a drag from 8 back to 3 still
  // reads from 3 to 8.
  const auto bounds = [](double u, double v) {
    return "=[" + GenUtils::DblToStr(std::min(u, v), 3) + "," +
           GenUtils::DblToStr(std::max(u, v), 3) + "]";
  };
  return text << ", select rect: " << AxisCaption(0) << bounds(a.x, b.x) << " and "
              << AxisCaption(1) << bounds(a.y, b.y);
}
