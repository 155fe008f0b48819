/*
 * Draws observations as points in a grid of cells, with a fitted line for each cell that has one.
 * PopulateCanvas sorts the observations into cells, places the points in a square of 100 by 100
 * that the cells share, and fits the regressions. LayOutShapes then moves each point by the
 * transform of its cell and makes lines, axes and slope texts afresh. Both rely on a current grid
 * and on points standing in observation order. The display options set a flag and populate again.
 */
#include "views/conditional/ConditionalScatterPlotCanvas.h"

#include <utility>

#include "analysis/plots/ScatterStatistics.h"
#include "drawing/MyAxis.h"
#include "drawing/MyPoint.h"
#include "drawing/MyPolyLine.h"
#include "drawing/MyText.h"
#include "views/framework/ViewMenus.h"

namespace {

constexpr double kCellSide = 100;

/// Over every period the view can show, and a tenth of the range more on either side.
AxisScale ScaleOf(const Plexa::VarInfo& var) {
  // Values from 0 to 50 give a margin of 5, so the scale is asked to cover -5 to 55. A variable
  // with a single value gets no margin.
  const double margin = (var.max_over_time - var.min_over_time) * 0.1;
  AxisScale scale(var.min_over_time - margin, var.max_over_time + margin, 4);
  scale.SkipEvenTics();
  return scale;
}

}  // namespace

// The scales are read from `this->variables`, because the parameter of the same name has already
// been moved into the base. Rebuild comes last, since building the categories needs the fill
// colour and the layout needs the margins.
ConditionalScatterPlotCanvas::ConditionalScatterPlotCanvas(TemplateFrame& frame, Project& project,
                                                           ViewVariables variables)
    : ConditionalNewCanvas(frame, project, AspectRatio::free, std::move(variables)),
      axis_scale_x_(ScaleOf(this->variables[kXVar])),
      axis_scale_y_(ScaleOf(this->variables[kYVar])) {
  selectable_shps_type = ShpsType::points;
  highlight_color = wxColour(204, 41, 44);
  selectable_fill_color = wxColour(0, 79, 241);
  selectable_outline_color = wxColour(100, 0, 110);
  SetMargins(75, 25, 25, 75);
  Rebuild();
}

wxString ConditionalScatterPlotCanvas::GetCanvasTitle() const {
  return "Cond. Scatter Plot - x: " + variables.GetNameWithTime(kHorizVar) +
         ", y: " + variables.GetNameWithTime(kVertVar) +
         ", x (ind.): " + variables.GetNameWithTime(kXVar) +
         ", y (dep.): " + variables.GetNameWithTime(kYVar);
}

// Maps the scale's minimum to 0 and its maximum to 100: on a scale from 0 to 50, the value 20
// lands at 40. A scale without range is divided by 1 instead of 0.
Point ConditionalScatterPlotCanvas::CellPoint(double x, double y) const {
  const double range_x = axis_scale_x_.scale_range == 0 ? 1 : axis_scale_x_.scale_range;
  const double range_y = axis_scale_y_.scale_range == 0 ? 1 : axis_scale_y_.scale_range;
  return {(x - axis_scale_x_.scale_min) * kCellSide / range_x,
          (y - axis_scale_y_.scale_min) * kCellSide / range_y};
}

void ConditionalScatterPlotCanvas::BuildCategories() {
  ConditionalNewCanvas::BuildCategories();
  // The points have one category, which has the point colour.
  cat_data.SetCategoryColors(std::vector{selectable_fill_color});
}

// Recolours the one category in place. Positions and regressions don't depend on this colour, so
// the layers are invalidated without populating again.
void ConditionalScatterPlotCanvas::SetSelectableFillColor(const wxColour& color) {
  ConditionalNewCanvas::SetSelectableFillColor(color);
  cat_data.SetCategoryColors(std::vector{color});
  InvalidateLayers();
}

void ConditionalScatterPlotCanvas::PopulateCanvas() {
  // Must come first: the regressions and the layout both ask the grid for the cell of each
  // observation.
  UpdateGrid();
  ClearShapes();
  shps_orig = {{0, 0}, {kCellSide, kCellSide}};
  const std::span<const double> x = variables.Values(kXVar);
  const std::span<const double> y = variables.Values(kYVar);
  // One point for every observation, in order of id, so that the index of a shape is its
  // observation. LayOutShapes looks up the cell by that index.
  for (int id = 0; id < num_obs; ++id) AddShape(selectable_shps, MyPoint(CellPoint(x[id], y[id])));
  // Fitted before the shapes are resized, as the layout reads `regressions_` and `cell_counts_`.
  CalcCellsRegression();
  ResizeSelectableShps();
}

// Splits the values by cell and fits each cell on its own. Both variables are appended in the same
// pass, which keeps the pairs aligned. A cell without observations keeps its entry, with a count
// of 0, so that the results can be indexed by cell.
void ConditionalScatterPlotCanvas::CalcCellsRegression() {
  const ConditionalGrid& cells = grid();
  std::vector<std::vector<double>> xs(cells.num_cells());
  std::vector<std::vector<double>> ys(cells.num_cells());
  const std::span<const double> x = variables.Values(kXVar);
  const std::span<const double> y = variables.Values(kYVar);
  for (int id = 0; id < num_obs; ++id) {
    xs[cells.CellOf(id)].push_back(x[id]);
    ys[cells.CellOf(id)].push_back(y[id]);
  }
  regressions_.assign(cells.num_cells(), {});
  cell_counts_.assign(cells.num_cells(), 0);
  for (int cell = 0; cell < cells.num_cells(); ++cell) {
    cell_counts_[cell] = static_cast<int>(xs[cell].size());
    const SampleStatistics stats_x = SubsetStatistics(xs[cell]);
    const SampleStatistics stats_y = SubsetStatistics(ys[cell]);
    regressions_[cell].CalculateRegression(xs[cell], ys[cell], stats_x.mean, stats_y.mean,
                                           stats_x.var_without_bessel, stats_y.var_without_bessel);
  }
}

// A cell without a valid regression gives an empty text rather than none, so the index of a text
// stays that of its cell.
std::vector<wxString> ConditionalScatterPlotCanvas::SlopeTexts() const {
  std::vector<wxString> texts;
  for (int cell = 0; cell < std::ssize(regressions_); ++cell) {
    texts.push_back(regressions_[cell].valid ? SlopeText(regressions_[cell], cell_counts_[cell])
                                             : wxString());
  }
  return texts;
}

// The transform passed in goes unused, because every cell has its own. Lines, axes and slope texts
// are made anew at each layout, while the points are kept and only transformed.
void ConditionalScatterPlotCanvas::LayOutShapes(const MyScaleTrans&, const wxSize& size) {
  const ConditionalGrid& cells = grid();
  // Scale values need the widest gap between cells, and slope texts above the cells need a little
  // more than bare plots. With both on, the 30 for the scale values holds.
  const double gap_pad = display_axes_scale_values_ ? 30 : (display_slope_values_ ? 14 : 10);
  const PlotSpacing spacing{
      .outer = {1.0 * top_margin, 1.0 * bottom_margin, 1.0 * left_margin, 1.0 * right_margin},
      .gap = PlotCellGap(size.x, size.y, gap_pad),
      .pad = display_axes_scale_values_ ? 27.0 : 12.0};
  const CellLayout layout = FitPlotCells(size.x, size.y, spacing, cells.num_rows, cells.num_cols);
  // Cleared before LayOutPlotCells, which puts the labels of the grid into this list.
  background_shps.clear();
  const CellLabelStyle style{.title_offset = 18,
                             .vert_extra = "dep. var: " + variables.GetNameWithTime(kYVar),
                             .horiz_extra = "ind. var: " + variables.GetNameWithTime(kXVar)};
  const PlotCells laid_out = LayOutPlotCells(layout, size, style);
  const std::vector<MyScaleTrans>& transforms = laid_out.transforms;
  for (int id = 0; id < std::ssize(selectable_shps); ++id) {
    selectable_shps[id]->applyScaleTrans(transforms[cells.CellOf(id)]);
  }

  foreground_shps.clear();
  const std::vector<wxString> slopes = SlopeTexts();
  for (int cell = 0; cell < cells.num_cells(); ++cell) {
    const MyScaleTrans& trans = transforms[cell];
    const auto add = [&](auto shape) {
      AddShape(foreground_shps, std::move(shape)).applyScaleTrans(trans);
    };
    // The segment comes in data values, so its ends go through CellPoint like the points do.
    // Without a segment the cell gets no line.
    if (const auto segment =
            RegressionSegment(regressions_[cell], axis_scale_x_.scale_min, axis_scale_x_.scale_max,
                              axis_scale_y_.scale_min, axis_scale_y_.scale_max)) {
      MyPolyLine line(std::vector{CellPoint(segment->first.x, segment->first.y),
                                  CellPoint(segment->second.x, segment->second.y)});
      line.setPen(wxPen(selectable_outline_color));
      add(std::move(line));
    }
    for (const bool horizontal : {true, false}) {
      MyAxis axis("", horizontal ? axis_scale_x_ : axis_scale_y_, {0, 0},
                  horizontal ? Point{kCellSide, 0} : Point{0, kCellSide});
      axis.hideScaleLabels(!display_axes_scale_values_);
      // Confines the labels of the axis to the room that the layout set aside for this cell, so
      // that they don't run into its neighbours.
      axis.own_room = (horizontal ? laid_out.x_axis_rooms : laid_out.y_axis_rooms)[cell];
      add(std::move(axis));
    }
    if (display_slope_values_ && !slopes[cell].empty()) {
      add(MyText(slopes[cell], PlexaConst::small_font, {kCellSide / 2, kCellSide}));
    }
  }
}

// The left and bottom margins shrink from 75 to 60 without the scale values. They are set before
// populating, since the layout works from them.
void ConditionalScatterPlotCanvas::DisplayAxesScaleValues(bool display) {
  if (display == display_axes_scale_values_) return;
  display_axes_scale_values_ = display;
  SetMargins(display ? 75 : 60, right_margin, top_margin, display ? 75 : 60);
  PopulateCanvas();
}

void ConditionalScatterPlotCanvas::DisplaySlopeValues(bool display) {
  if (display == display_slope_values_) return;
  display_slope_values_ = display;
  PopulateCanvas();
}

void ConditionalScatterPlotCanvas::SetSelectableOutlineColor(const wxColour& color) {
  ConditionalNewCanvas::SetSelectableOutlineColor(color);
  // The regression lines take their pen from this colour when they are laid out, so they have to
  // be made again.
  PopulateCanvas();
}

void ConditionalScatterPlotCanvas::SetCheckMarks(wxMenu& menu) const {
  ConditionalNewCanvas::SetCheckMarks(menu);
  CheckMenuItems(menu, {{"ID_DISPLAY_AXES_SCALE_VALUES", display_axes_scale_values_},
                        {"ID_DISPLAY_SLOPE_VALUES", display_slope_values_}});
}

wxString ConditionalScatterPlotCanvas::HoverText() const {
  const std::span<const double> x = variables.Values(kXVar);
  const std::span<const double> y = variables.Values(kYVar);
  return ListHoveredObs([&](int id) { return wxString::Format(" = (%g,%g)", x[id], y[id]); });
}
