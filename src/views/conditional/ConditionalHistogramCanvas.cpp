/*
 * Draws one histogram for each cell of a conditional grid, over shared intervals and up to a
 * shared height. BuildCategories lets the base class classify the two sides, after which
 * InitIntervals bins the histogram variable over the range of all periods and finds the tallest
 * bar. PopulateCanvas regroups those intervals by cell for the current step and makes a rectangle
 * per bar, which LayOutShapes then moves into its cell. The shapes, bars_, the hover text and the
 * selection share one bar number, cell * num_ivals_ + interval, so shapes and counts must be
 * rebuilt together.
 */
#include "views/conditional/ConditionalHistogramCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "dialogs/variables/NumberEntryDlgs.h"
#include "drawing/MyRectangle.h"
#include "views/framework/BarCanvas.h"
#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewMenus.h"

namespace {

// In the units of shps_orig, not in pixels: 7 intervals make a plot 70 units wide, which the
// transform of a cell then scales to the room it has.
constexpr double kBarWidth = 10;

}  // namespace

ConditionalHistogramCanvas::ConditionalHistogramCanvas(TemplateFrame& frame, Project& project,
                                                       ViewVariables variables)
    : ConditionalNewCanvas(frame, project, AspectRatio::free, std::move(variables)) {
  use_category_brushes = false;
  selectable_shps_type = ShpsType::rectangles;
  max_num_ivals_ = std::max(BinModel::MaxNumIntervals(num_obs), 1);
  // Starts with 7 intervals, or one per observation when there are fewer: 5 observations give at
  // most 5, and none still gives 1. This must be settled before Rebuild, since InitIntervals and
  // PopulateCanvas both work from it.
  num_ivals_ = std::clamp(std::min(7, num_obs), 1, max_num_ivals_);
  Rebuild();
}

wxString ConditionalHistogramCanvas::GetCanvasTitle() const {
  return "Cond. Histogram - x: " + variables.GetNameWithTime(kHorizVar) +
         ", y: " + variables.GetNameWithTime(kVertVar) +
         ", histogram: " + variables.GetNameWithTime(kHistVar);
}

// The sides are classified first because InitIntervals asks GridAt for the cell of each
// observation in every period.
void ConditionalHistogramCanvas::BuildCategories() {
  ConditionalNewCanvas::BuildCategories();
  InitIntervals();
}

// Needs the categories of both sides, and must run again whenever they or num_ivals_ change, since
// most_in_bar_ depends on both. PopulateCanvas relies on its results.
void ConditionalHistogramCanvas::InitIntervals() {
  const std::vector<SortedSample> samples = variables.SortedSamples(kHistVar);
  double min = samples[0].empty() ? 0 : samples[0].front().first;
  double max = min;
  for (const SortedSample& sample : samples) {
    // The samples are sorted by value, so the first and last entries are the extremes; an empty
    // period has neither and is passed over.
    if (sample.empty()) continue;
    min = std::min(min, sample.front().first);
    max = std::max(max, sample.back().first);
  }
  const auto [from, to] = BinModel::WidenedRange(min, max);
  intervals_ = BinModel(samples, from, to, num_ivals_, highlight_state.GetHighlight());
  // One height for every cell and every step.
  most_in_bar_ = 0;
  for (int t = 0; t < intervals_.num_periods(); ++t) {
    // Uses the grid of period t and not grid(), which holds one step and is not refreshed until
    // PopulateCanvas runs.
    const ConditionalGrid cells = GridAt(t);
    std::vector<int> cell_of(num_obs);
    for (int id = 0; id < num_obs; ++id) cell_of[id] = cells.CellOf(id);
    const BinModel grouped = BinModel::Grouped(intervals_, t, cell_of, cells.num_cells(),
                                               highlight_state.GetHighlight());
    // The grouped model has a single period, 0, in which the intervals of all cells stand side by
    // side, so its maximum is the tallest bar of any cell at t.
    most_in_bar_ = std::max(most_in_bar_, grouped.MaxCount(0));
  }
}

void ConditionalHistogramCanvas::PopulateCanvas() {
  UpdateGrid();
  const ConditionalGrid& cells = grid();
  // A step beyond the last period of the histogram variable shows that last period: with one
  // period, every step shows period 0.
  const int t = std::min(variables.Step(), intervals_.num_periods() - 1);
  std::vector<int> cell_of(num_obs);
  for (int id = 0; id < num_obs; ++id) cell_of[id] = cells.CellOf(id);
  bars_ =
      BinModel::Grouped(intervals_, t, cell_of, cells.num_cells(), highlight_state.GetHighlight());

  ClearShapes();
  // The height is at least 1, so that the box keeps an extent when no bar holds an observation.
  shps_orig = {{0, 0}, {kBarWidth * num_ivals_, std::max(1.0 * most_in_bar_, 1.0)}};
  x_axis_.reset();
  y_axis_.reset();
  if (show_axes_) {
    const AxisScale scale_y(0, shps_orig.Bmax.y, 3);
    // The box grows to the end of the scale, so that the top of the axis and the top of the plot
    // coincide in every cell.
    shps_orig.Bmax.y = scale_y.scale_max;
    y_axis_ = std::make_unique<MyAxis>("Frequency", scale_y, Point{0, 0},
                                       Point{0, shps_orig.Bmax.y}, -9, 0);
    // A tick at every bound, labelled at most six times.
    constexpr int kBoundDigits = 2;
    // The step between labels is num_ivals_ / 5 rounded up: 7 and 10 intervals give 2, and 11 give
    // 3. With 10 intervals, bounds 0, 2, 4, 6, 8 and 10 make the six labels.
    const AxisScale scale_x = BarCanvas::IntervalScale(
        intervals_.min(), intervals_.max(), num_ivals_, (num_ivals_ + 4) / 5, kBoundDigits);
    x_axis_ = std::make_unique<MyAxis>(variables.GetNameWithTime(kHistVar), scale_x, Point{0, 0},
                                       Point{shps_orig.Bmax.x, 0}, 0, 9);
  }
  const int side = show_axes_ ? 95 : 70;
  SetMargins(side, 25, 25, side);

  // The order of these loops sets the bar number. A bar with no observations still gets its flat
  // rectangle, since leaving it out would shift the numbers of those after it.
  for (int cell = 0; cell < cells.num_cells(); ++cell) {
    for (int k = 0; k < num_ivals_; ++k) {
      const wxColour& colour =
          PlexaConst::qualitative_colors[k % PlexaConst::qualitative_colors.size()];
      const int count = bars_.Count(0, cell * num_ivals_ + k);
      MyRectangle& bar = AddShape(
          selectable_shps, MyRectangle({kBarWidth * k, 0}, {kBarWidth * (k + 1), 1.0 * count}));
      bar.setPen(wxPen(colour));
      bar.setBrush(wxBrush(colour));
    }
  }
  ResizeSelectableShps();
}

void ConditionalHistogramCanvas::LayOutShapes(const MyScaleTrans&, const wxSize& size) {
  const ConditionalGrid& cells = grid();
  const PlotSpacing spacing{
      .outer = {1.0 * top_margin, 1.0 * bottom_margin, 1.0 * left_margin, 1.0 * right_margin},
      .gap = PlotCellGap(size.x, size.y, show_axes_ ? 48 : 10),
      .pad = show_axes_ ? 50.0 : 25.0};
  const CellLayout layout = FitPlotCells(size.x, size.y, spacing, cells.num_rows, cells.num_cols);
  background_shps.clear();
  const PlotCells laid_out =
      LayOutPlotCells(layout, size, {.title_offset = 15, .vert_extra = {}, .horiz_extra = {}});
  const std::vector<MyScaleTrans>& transforms = laid_out.transforms;
  // Integer division recovers the cell: with 7 intervals, bar 16 lies in cell 2.
  for (int bar = 0; bar < std::ssize(selectable_shps); ++bar) {
    selectable_shps[bar]->applyScaleTrans(transforms[bar / num_ivals_]);
  }
  // Without axes both pointers are null, as PopulateCanvas leaves them, so the loop below must not
  // be reached.
  if (!show_axes_) return;
  for (int cell = 0; cell < cells.num_cells(); ++cell) {
    for (const MyAxis* axis : {x_axis_.get(), y_axis_.get()}) {
      // The stored axes stay in the units of shps_orig; each cell transforms a copy of its own.
      auto copy = std::make_unique<MyAxis>(*axis);
      copy->applyScaleTrans(transforms[cell]);
      copy->own_room =
          (axis == x_axis_.get() ? laid_out.x_axis_rooms : laid_out.y_axis_rooms)[cell];
      background_shps.push_back(std::move(copy));
    }
  }
}

// The counts do not depend on the axes, so the intervals stay as they are; the box, the margins
// and the shapes are made anew.
void ConditionalHistogramCanvas::ShowAxes(bool show) {
  if (show == show_axes_) return;
  show_axes_ = show;
  PopulateCanvas();
}

void ConditionalHistogramCanvas::HistogramIntervals() {
  const std::optional<int> chosen =
      HistIntervalDlg(&template_frame, 1, num_ivals_, max_num_ivals_).Ask();
  // A cancelled dialog gives no value, and an unchanged number needs no work.
  if (!chosen || *chosen == num_ivals_) return;
  num_ivals_ = *chosen;
  // The intervals and the common height must be renewed before PopulateCanvas builds the bars from
  // them.
  InitIntervals();
  PopulateCanvas();
}

void ConditionalHistogramCanvas::SetCheckMarks(wxMenu& menu) const {
  ConditionalNewCanvas::SetCheckMarks(menu);
  CheckMenuItems(menu, {{"ID_SHOW_AXES", show_axes_}});
}

void ConditionalHistogramCanvas::update(HighlightState* state) {
  // The selected counts are renewed first, so that anything the base class draws from them in
  // response is current.
  bars_.UpdateSelectedCounts(*state);
  ConditionalNewCanvas::update(state);
}

void ConditionalHistogramCanvas::UpdateSelection(const Brush& brush, SelectMode mode) {
  // Toggling is passed on as adding; any other mode gives false.
  const bool add = mode == SelectMode::add || mode == SelectMode::toggle;
  bars_.Select(highlight_state, 0, BarCanvas::HitBars(selectable_shps, brush, bars_.num_ivals()),
               brush.type == BrushType::click, add);
}

// Returns the number of a bar, not of an observation, so hover_obs holds bar numbers in this view.
// The first bar under the pointer is taken.
std::vector<int> ConditionalHistogramCanvas::DetermineMouseHoverObjects(
    const wxPoint& pointer) const {
  for (int bar = 0; bar < std::ssize(selectable_shps); ++bar) {
    if (selectable_shps[bar]->pointWithin(pointer)) return {bar};
  }
  return {};
}

wxString ConditionalHistogramCanvas::HoverText() const {
  if (hover_obs.empty()) return {};
  const int bar = hover_obs.front();
  // With 7 intervals, bar 16 has k = 2 and reads "bin: 3". The bounds come from k, as the cells
  // share them, while the counts need the full bar number. The last interval alone includes its
  // upper bound, hence its "]".
  const int k = bar % num_ivals_;
  return wxString::Format("bin: %d, range: [%g, %g%s, #obs: %d, #sel: %d", k + 1,
                          intervals_.From(k), intervals_.To(k), k == num_ivals_ - 1 ? "]" : ")",
                          bars_.Count(0, bar), bars_.Selected(0, bar));
}

void ConditionalHistogramCanvas::DrawSelectableShapes(ShapePainter& painter) {
  BarCanvas::DrawBars(painter, selectable_shps, bars_, 0);
}

void ConditionalHistogramCanvas::DrawHighlightedShapes(ShapePainter& painter, const ShapeStyle&,
                                                       const DirtyArea&) {
  BarCanvas::DrawBarHighlights(painter, selectable_shps, bars_, 0);
}
