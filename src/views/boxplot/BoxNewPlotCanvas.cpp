/*
 * Draws one box plot per period for a window of consecutive periods, and lets the user select
 * observations in them. The constructor sorts each period once and derives its statistics;
 * everything later works with positions in those sorted samples. PopulateCanvas fixes the value
 * range and builds the static shapes in model units, and LayOutShapes converts a mark or box slice
 * per observation into pixels. Painting, selecting and hovering all read these pixel layouts, so
 * they agree on where an observation is. The window is given by cur_first_ind_ and cur_num_plots_,
 * which must stay within the available periods.
 */
#include "views/boxplot/BoxNewPlotCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <wx/dcclient.h>

#include "dialogs/variables/NumberEntryDlgs.h"
#include "drawing/MyAxis.h"
#include "drawing/MyCircle.h"
#include "drawing/MyPolyLine.h"
#include "drawing/MyRectangle.h"
#include "drawing/MyTable.h"
#include "drawing/MyText.h"
#include "util/NumberText.h"
#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewMenus.h"

namespace {

constexpr int kMostPlots = 100;
// Heights and widths from here to kCapHalfWidth are in model units, which are scaled with the
// window; the radii of the marks are passed to the painter beside pixel positions.
constexpr double kHeight = 100;
constexpr double kPlotWidth = 10;
constexpr double kPlotGap = 20;
constexpr double kBoxHalfWidth = kPlotWidth / 2.2;
constexpr double kMedianHalfWidth = kPlotWidth / 2;
constexpr double kMedianHalfHeight = 0.2;
constexpr double kCapHalfWidth = kPlotWidth / 3;
constexpr int kMeanRadius = 5;
constexpr int kMarkRadius = 2;
constexpr int kHighlightedMarkRadius = 3;
constexpr int kMarkReach = 2;  // Pixels around a mark that a click hits.
/// Beyond this many marks and slices, drawing them smoothly would make the user wait.
constexpr int kMostSmoothShapes = 16'000;

// The horizontal model centre of a plot, counted from the first one on show: 5, 35, 65 and so on.
// Three plots take 3 * 10 + 2 * 20 = 70 units, so the last one, centred at 65, ends exactly at the
// edge.
double PlotCentre(int position) { return kPlotWidth / 2 + position * (kPlotWidth + kPlotGap); }

}  // namespace

BoxNewPlotCanvas::BoxNewPlotCanvas(TemplateFrame& frame, Project& project, ViewVariables variables)
    : VariablesCanvas(frame, project, AspectRatio::free, std::move(variables)) {
  // The three vectors grow together, so one period index serves them all. The statistics are
  // calculated from the sorted sample, hence the order of these lines.
  for (const std::vector<double>& values : this->variables.Data(0)) {
    sorted_data_.push_back(GenUtils::SortSample(values));
    hinge_stats_.emplace_back().CalculateHingeStats(sorted_data_.back());
    data_stats_.emplace_back().CalculateFromSortedSample(sorted_data_.back());
  }
  // A variable without time gets a single plot. Otherwise the number is limited by the constant,
  // by the time steps of the table and by the periods that have data.
  max_plots_ = IsTimeVariant() ? std::min<int>({kMostPlots, project.GetGridBase()->GetTimeSteps(),
                                                static_cast<int>(sorted_data_.size())})
                               : 1;
  cur_num_plots_ = max_plots_;
  // Starts at the variable's first period, moved back if the window would run past the end. With
  // 120 periods, 100 plots and time_min 30, the upper limit is 20, so periods 20 to 119 are shown.
  cur_first_ind_ = std::clamp(this->variables[0].time_min, 0,
                              static_cast<int>(sorted_data_.size()) - cur_num_plots_);
  selectable_fill_color = PlexaConst::selectable_fill_color;
  highlight_color = PlexaConst::highlight_color;
  // Has to come last, since drawing needs the statistics, the window and the colours set above.
  Rebuild();
}

// Options.

void BoxNewPlotCanvas::ShowAxes(bool show) {
  if (show == show_axes_) return;
  show_axes_ = show;
  PopulateCanvas();
}

void BoxNewPlotCanvas::DisplayStatistics(bool display) {
  display_stats_ = display;
  PopulateCanvas();
}

void BoxNewPlotCanvas::Hinge15() {
  if (hinge_15_) return;
  hinge_15_ = true;
  PopulateCanvas();
}

void BoxNewPlotCanvas::Hinge30() {
  if (!hinge_15_) return;
  hinge_15_ = false;
  PopulateCanvas();
}

// The one place where the hinge option is turned into values. The whisker ends and the value range
// both come from here, so they change together.
std::pair<double, double> BoxNewPlotCanvas::Fences(int period) const {
  const HingeStats& hs = hinge_stats_[period];
  return hinge_15_ ? std::pair(hs.lower_fence_15, hs.upper_fence_15)
                   : std::pair(hs.lower_fence_30, hs.upper_fence_30);
}

// Periods.

wxString BoxNewPlotCanvas::TimeLabel(int period) const {
  return project.GetGridBase()->GetTimeString(period);
}

wxString BoxNewPlotCanvas::GetCanvasTitle() const {
  wxString title = hinge_15_ ? "Box Plot (Hinge=1.5): " : "Box Plot (Hinge=3.0): ";
  // A single plot is named with its time; several are named by the first and last period of the
  // window, both included.
  if (cur_num_plots_ == 1) return title + variables.GetNameWithTime(0);
  return title << variables[0].name << " (" << TimeLabel(cur_first_ind_) << "-"
               << TimeLabel(cur_first_ind_ + cur_num_plots_ - 1) << ")";
}

// Places the window around the variable's current time, then shifts it to stay within the data. An
// even window has one more period after the current time than before it: time 6 with 4 plots gives
// 6 - 2 + 1 = 5, so 5 to 8. With only 7 periods the result is cut to 7 - 4 = 3. num_plots must not
// exceed the number of periods, or the result would be negative.
int BoxNewPlotCanvas::CentredFirst(int num_plots) const {
  const int periods = static_cast<int>(sorted_data_.size());
  int first = variables[0].time - num_plots / 2 + (num_plots % 2 == 0 ? 1 : 0);
  first = std::max(first, 0);
  return std::min(first, periods - num_plots);
}

void BoxNewPlotCanvas::TitleOrTimeChange() {
  if (!variables[0].sync_with_global_time) return;
  // Must precede CentredFirst, which reads the updated time. The return value is not needed,
  // because whether to redraw depends on the window having moved.
  std::ignore = variables.FollowGlobalTime();
  const int first = CentredFirst(cur_num_plots_);
  // When all periods are on show the first is 0 at any time, so a change of time redraws nothing.
  if (first == cur_first_ind_) return;
  cur_first_ind_ = first;
  PopulateCanvas();
}

void BoxNewPlotCanvas::PlotsPerView(int plots_per_view) {
  // Clamping here keeps menu commands and the dialog within the same limits, and keeps the
  // precondition of CentredFirst.
  plots_per_view = std::clamp(plots_per_view, 1, max_plots_);
  if (plots_per_view == cur_num_plots_) return;
  cur_num_plots_ = plots_per_view;
  cur_first_ind_ = CentredFirst(cur_num_plots_);
  PopulateCanvas();
}

void BoxNewPlotCanvas::PlotsPerViewOther() {
  const CatClassification::NumClassesQuestion question{.title = "Plots Per View",
                                                       .prompt = "Plots Per View",
                                                       .min = 1,
                                                       .max = max_plots_,
                                                       .initial = std::min(11, max_plots_)};
  // No answer leaves the number of plots as it was.
  if (const std::optional<int> chosen = MapQuantileDlg(&template_frame, question).Ask()) {
    PlotsPerView(*chosen);
  }
}

void BoxNewPlotCanvas::TimeSyncVariableToggle(int var_index) {
  // Synchronisation also decides whether a fixed scale spans all periods, so the range has to be
  // worked out again.
  variables.ToggleSync(var_index);
  PopulateCanvas();
}

void BoxNewPlotCanvas::FixedScaleVariableToggle(int var_index) {
  variables.ToggleFixedScale(var_index);
  PopulateCanvas();
}

void BoxNewPlotCanvas::AddTimeVariantOptionsToMenu(wxMenu& menu) const {
  if (!IsTimeVariant()) return;
  std::vector<CheckItem> plots;
  // Stops one short of the maximum, which the "All" item below offers: with 5 possible plots the
  // numbers are 1 to 4. The first id plus k stands for k + 1 plots.
  for (int k = 0; k + 1 < std::min(max_plots_, MenuIds::kPlotsPerView.count); ++k) {
    plots.push_back(
        {MenuIds::kPlotsPerView.first + k, wxString() << k + 1, k + 1 == cur_num_plots_});
  }
  // Needed once the numbered ids cannot reach all the choices below the maximum.
  if (max_plots_ > MenuIds::kPlotsPerView.count) {
    plots.push_back({MenuIds::kPlotsPerViewOther.first, "Other...", false});
  }
  // If the table has more time steps than plots allowed, the last item names the limit, as "All"
  // would be untrue.
  const bool capped = project.GetGridBase()->GetTimeSteps() > kMostPlots;
  plots.push_back({MenuIds::kPlotsPerViewAll.first,
                   capped ? wxString() << kMostPlots << " (max plots allowed)" : "All",
                   cur_num_plots_ == max_plots_});
  PrependCheckItems(menu, "Number of Box Plots", plots);
  PrependCheckItems(
      menu, "Scale Options",
      {{MenuIds::kFixedScale.first, "Fixed scale over time", variables[0].fixed_scale}});
  VariablesCanvas::AddTimeVariantOptionsToMenu(menu);
}

void BoxNewPlotCanvas::SetCheckMarks(wxMenu& menu) const {
  CheckMenuItems(menu, {{"ID_DISPLAY_STATISTICS", display_stats_},
                        {"ID_SHOW_AXES", show_axes_},
                        {"ID_OPTIONS_HINGE_15", hinge_15_},
                        {"ID_OPTIONS_HINGE_30", !hinge_15_}});
}

// The shapes.

void BoxNewPlotCanvas::PopulateCanvas() {
  // The shapes are built from nothing on each call, so an option only has to change its flag and
  // call this method. The order inside matters: the table is measured before the margins are set,
  // and the range is fixed before anything is placed by value.
  ClearShapes();
  const int n = cur_num_plots_;
  const int last = cur_first_ind_ + n - 1;
  shps_orig = {{0, 0}, {n * kPlotWidth + (n - 1) * kPlotGap, kHeight}};

  int table_height = 0;
  if (display_stats_) {
    // The row labels are added once, left of the plots, and measured with a device context because
    // the bottom margin depends on the height of the text. Without statistics the height stays 0.
    MyTable& labels = AddShape(
        background_shps, MyTable({"min", "max", "Q1", "median", "Q3", "IQR", "mean", "s.d."}, {}, 8,
                                 1, PlexaConst::small_font, {0, 0}, MyText::h_center, MyText::v_top,
                                 MyText::h_right, MyText::v_center, 3, 10, -45, 30));
    int width = 0;
    wxClientDC dc(this);
    labels.getSize(dc, width, table_height);
  }
  SetMargins(display_stats_ || show_axes_ ? 75 : 25, 25, 25,
             display_stats_ ? table_height + 42 : 35);

  // The range holds both whiskers and every value; with the fixed scale, of every period.
  const Plexa::VarInfo& var = variables[0];
  // All three conditions are needed for the range to span every period; otherwise it covers just
  // the plots on show.
  const bool all_periods = var.is_time_variant && var.sync_with_global_time && var.fixed_scale;
  const int from = all_periods ? 0 : cur_first_ind_;
  const int to = all_periods ? static_cast<int>(sorted_data_.size()) - 1 : last;
  double low = Fences(from).first;
  double high = Fences(from).second;
  for (int t = from; t <= to; ++t) {
    // Fences and extremes are both compared because either may lie further out: a fence can go
    // beyond the data, and an outlier lies beyond its fence.
    low = std::min({low, Fences(t).first, hinge_stats_[t].min_value});
    high = std::max({high, Fences(t).second, hinge_stats_[t].max_value});
  }
  if (show_axes_) {
    const AxisScale scale(low, high, 5);
    // The axis rounds the range to its own ends. Taking those over keeps the shapes aligned with
    // its ticks.
    low = scale.scale_min;
    high = scale.scale_max;
    AddShape(background_shps, MyAxis(var.name, scale, {0, 0}, {0, kHeight}, -20, 0));
  } else if (high - low <= 0x1p-1021) {
    // Equal values: widen the range as an axis would.
    high = std::ceil((high + 0.05) * 10) / 10;
    // If all values are 5, high becomes ceil(50.5) / 10 = 5.1 and low floor(49.5) / 10 = 4.9.
    // Without this the scale below would be divided by zero.
    low = std::floor((low - 0.05) * 10) / 10;
  }
  range_min_ = low;
  // Model units per unit of value: a range from 20 to 70 gives 2. LayOutShapes uses the same
  // mapping later, so marks and whiskers share one scale.
  scale_ = kHeight / (high - low);

  for (int t = cur_first_ind_; t <= last; ++t) {
    const double x = PlotCentre(t - cur_first_ind_);
    const HingeStats& hs = hinge_stats_[t];
    const SampleStatistics& stats = data_stats_[t];
    if (display_stats_) {
      std::vector<wxString> cells;
      // The order must match the row labels of the table above, from "min" to "s.d.".
      for (const double value : {hs.min_value, hs.max_value, hs.q1, hs.q2, hs.q3, hs.iqr,
                                 stats.mean, stats.sd_with_bessel}) {
        cells.push_back(GenUtils::DblToStr(value, 4));
      }
      AddShape(background_shps,
               MyTable(std::move(cells), {}, 8, 1, PlexaConst::small_font, {x, 0}, MyText::h_center,
                       MyText::v_top, MyText::h_center, MyText::v_center, 3, 10, 0, 30));
    }
    const auto [lower, upper] = Fences(t);
    // The caps stand at the fences, even where no observation lies there, and the vertical line
    // joins them.
    AddShape(background_shps,
             MyPolyLine(x - kCapHalfWidth, ModelY(lower), x + kCapHalfWidth, ModelY(lower)));
    AddShape(background_shps,
             MyPolyLine(x - kCapHalfWidth, ModelY(upper), x + kCapHalfWidth, ModelY(upper)));
    AddShape(background_shps, MyPolyLine(x, ModelY(lower), x, ModelY(upper)));

    // The mean and the median belong to the foreground, while the box itself is painted slice by
    // slice in DrawSelectableShapes.
    MyCircle& mean = AddShape(foreground_shps, MyCircle({x, ModelY(stats.mean)}, kMeanRadius));
    mean.setPen(wxPen(PlexaConst::boxplot_line_color));
    mean.setBrush(wxBrush(PlexaConst::boxplot_circle_fill_color));
    const double m = ModelY(hs.q2);
    // The median is a bar 0.4 units high and slightly wider than the box, so that it stands out at
    // both sides.
    MyRectangle& median =
        AddShape(foreground_shps, MyRectangle({x - kMedianHalfWidth, m - kMedianHalfHeight},
                                              {x + kMedianHalfWidth, m + kMedianHalfHeight}));
    median.setPen(wxPen(PlexaConst::boxplot_dot_color));
    median.setBrush(wxBrush(PlexaConst::boxplot_dot_color));

    const wxString label = IsTimeVariant() ? TimeLabel(t) : variables.GetNameWithTime(0);
    AddShape(background_shps, MyText(label, PlexaConst::small_font, {x, 0}, 0, MyText::h_center,
                                     MyText::v_center, 0, 18));
  }
  ResizeSelectableShps();
}

// Gives the value range of one observation's slice of the box. Neighbouring slices meet halfway
// between their values, and the outer two end at the quartiles, so together they fill the box
// without gaps. For values 10, 14 and 20 in a box from 9 to 22, the slices are 9 to 12, 12 to 17
// and 17 to 22. The position must lie between first_in_box and last_in_box.
std::pair<double, double> BoxNewPlotCanvas::SliceOf(const HingeStats& hs,
                                                    const SortedSample& sorted,
                                                    int position) const {
  const int a = hs.first_in_box;
  const int b = hs.last_in_box;
  const auto mid = [&](int j) { return (sorted[j].first + sorted[j + 1].first) / 2; };
  // A lone observation gets the whole box. This is tested first because the midpoints need a
  // neighbour inside the box.
  if (a == b) return {hs.q1, hs.q3};
  if (position == a) return {hs.q1, mid(a)};
  if (position == b) return {mid(b - 1), hs.q3};
  return {mid(position - 1), mid(position)};
}

// Records where each observation is in pixels. Index j means the same in the layout, in the sorted
// sample and in the hinge positions, and the other methods rely on that. The layouts are made anew
// from the current window and transformation.
void BoxNewPlotCanvas::LayOutShapes(const MyScaleTrans& trans, const wxSize& size) {
  VariablesCanvas::LayOutShapes(trans, size);
  layouts_.clear();
  for (int t = cur_first_ind_; t < cur_first_ind_ + cur_num_plots_; ++t) {
    const HingeStats& hs = hinge_stats_[t];
    const SortedSample& sorted = sorted_data_[t];
    const double x = PlotCentre(t - cur_first_ind_);
    PlotLayout plot;
    plot.period = t;
    plot.x = trans.transform({x, 0}).x;
    plot.half_box =
        (trans.transform({x + kBoxHalfWidth, 0}).x - trans.transform({x - kBoxHalfWidth, 0}).x) / 2;
    const auto screen_y = [&](double value) { return trans.transform({x, ModelY(value)}).y; };
    plot.y.resize(sorted.size());
    plot.top.resize(sorted.size());
    plot.bottom.resize(sorted.size());
    for (int j = 0; j < std::ssize(sorted); ++j) {
      if (j < hs.first_in_box || j > hs.last_in_box) {
        // An observation outside the box is a point, so its top, bottom and centre coincide.
        plot.y[j] = plot.top[j] = plot.bottom[j] = screen_y(sorted[j].first);
        continue;
      }
      const auto [low, high] = SliceOf(hs, sorted, j);
      // The higher value gives the top, as pixels grow downwards.
      plot.top[j] = screen_y(high);
      plot.bottom[j] = screen_y(low);
      // For a slice, y is the middle of its pixels and not the position of the value. It still
      // follows the sorted order, which the searches in PositionsBetween require.
      plot.y[j] = (plot.top[j] + plot.bottom[j]) / 2;
    }
    layouts_.push_back(std::move(plot));
  }
}

PaintRoute BoxNewPlotCanvas::GetPaintRoute() const {
  // Counts one shape per observation and plot: 200 observations in 100 plots make 20,000 and take
  // the quick route, in 50 plots 10,000 and the smooth one. The cast keeps the product from
  // overflowing an int.
  return static_cast<long long>(num_obs) * cur_num_plots_ > kMostSmoothShapes ? PaintRoute::quick
                                                                              : PaintRoute::smooth;
}

void BoxNewPlotCanvas::DrawSelectableShapes(ShapePainter& painter) {
  for (const PlotLayout& plot : layouts_) {
    const HingeStats& hs = hinge_stats_[plot.period];
    painter.SetStyle({*wxWHITE, PlexaConst::boxplot_line_color});
    for (int j = 0; j < std::ssize(plot.y); ++j) {
      if (j < hs.first_in_box || j > hs.last_in_box)
        painter.DrawCircle({plot.x, plot.y[j]}, kMarkRadius);
    }
    painter.SetStyle({PlexaConst::boxplot_box_color, PlexaConst::boxplot_box_color});
    // The hinge positions are limited to the sample here, so a box that reaches outside it or an
    // empty sample cannot lead to an invalid index.
    for (int j = std::max(hs.first_in_box, 0);
         j <= std::min<int>(hs.last_in_box, plot.y.size() - 1); ++j) {
      painter.DrawRectangle(
          {plot.x - plot.half_box, plot.top[j], 2 * plot.half_box, plot.bottom[j] - plot.top[j]});
    }
  }
}

void BoxNewPlotCanvas::DrawHighlightedShapes(ShapePainter& painter, const ShapeStyle&,
                                             const DirtyArea&) {
  // Solid, unlike the highlights of other views: a slice is only a few pixels high.
  const std::vector<bool>& highlighted = highlight_state.GetHighlight();
  for (const PlotLayout& plot : layouts_) {
    const HingeStats& hs = hinge_stats_[plot.period];
    const SortedSample& sorted = sorted_data_[plot.period];
    // Highlighted marks are drawn with a larger radius than plain ones and therefore cover them
    // fully. The second member of a sorted entry is the observation's id, which indexes the
    // highlight flags.
    painter.SetStyle({highlight_color, *wxRED});
    for (int j = 0; j < std::ssize(sorted); ++j) {
      if ((j < hs.first_in_box || j > hs.last_in_box) && highlighted[sorted[j].second]) {
        painter.DrawCircle({plot.x, plot.y[j]}, kHighlightedMarkRadius);
      }
    }
    painter.SetStyle({highlight_color, highlight_color});
    for (int j = std::max(hs.first_in_box, 0); j <= hs.last_in_box && j < std::ssize(sorted); ++j) {
      if (!highlighted[sorted[j].second]) continue;
      painter.DrawRectangle(
          {plot.x - plot.half_box, plot.top[j], 2 * plot.half_box, plot.bottom[j] - plot.top[j]});
    }
  }
}

// Selecting.

std::pair<int, int> BoxNewPlotCanvas::PositionsBetween(const PlotLayout& plot, int low, int high) {
  // Pixels grow downwards, and values upwards: `y` does not increase.
  const auto first = std::lower_bound(plot.y.begin(), plot.y.end(), high, std::greater<>());
  // Searching from the first match keeps the end from falling before it. Both limits are included
  // and the returned end is one past the last match: for y of 90, 70, 70, 40 with low 50 and high
  // 80, the result is 1 and 3.
  const auto end = std::upper_bound(first, plot.y.end(), low, std::greater<>());
  return {static_cast<int>(first - plot.y.begin()), static_cast<int>(end - plot.y.begin())};
}

void BoxNewPlotCanvas::UpdateSelection(const Brush& brush, SelectMode mode) {
  // Flags are gathered over all plots before selecting, so an observation hit in one period is
  // selected once and highlighted in each plot.
  std::vector<bool> hit(num_obs);
  const bool click = brush.type == BrushType::click;
  const wxRect rect = brush.rect();
  for (const PlotLayout& plot : layouts_) {
    const HingeStats& hs = hinge_stats_[plot.period];
    const SortedSample& sorted = sorted_data_[plot.period];
    if (!click) {
      // Brushes other than a click use their bounding rectangle. A plot takes part only if its
      // centre line is inside; after that the vertical position of each mark or slice centre
      // decides.
      if (plot.x < rect.x || plot.x > rect.GetRight()) continue;
      const auto [first, end] = PositionsBetween(plot, rect.y, rect.GetBottom());
      for (int j = first; j < end; ++j) hit[sorted[j].second] = true;
      continue;
    }
    const wxPoint& at = brush.sel1;
    // A mark is hit within a few pixels of its centre.
    if (std::abs(at.x - plot.x) <= kMarkReach) {
      const auto [first, end] = PositionsBetween(plot, at.y - kMarkReach, at.y + kMarkReach);
      for (int j = first; j < end; ++j) {
        const bool in_box = j >= hs.first_in_box && j <= hs.last_in_box;
        // Positions in the box are skipped, since their y is the middle of a slice; the slice test
        // below handles them.
        if (!in_box && std::abs(at.y - plot.y[j]) <= kMarkReach) hit[sorted[j].second] = true;
      }
    }
    // A slice anywhere inside. The slices follow each other upwards, so the first whose top is
    // not below the point is the one.
    if (std::abs(at.x - plot.x) > plot.half_box) continue;
    // The search is confined to the box, because entries outside it describe marks without height.
    const auto tops_begin = plot.top.begin() + hs.first_in_box;
    const auto tops_end = plot.top.begin() + hs.last_in_box + 1;
    for (auto top = std::lower_bound(tops_begin, tops_end, at.y, std::greater<>()); top != tops_end;
         ++top) {
      const int j = static_cast<int>(top - plot.top.begin());
      // The loop goes on past the first slice since several can contain the same pixel: equal
      // values give slices without height, and neighbours share an edge. With slices from 80 up to
      // 60 and from 60 up to 40, a click at 60 selects both.
      if (plot.bottom[j] < at.y) break;
      hit[sorted[j].second] = true;
    }
  }
  // Toggling is treated like adding; any other mode replaces the selection.
  Select(hit, mode == SelectMode::add || mode == SelectMode::toggle);
}

void BoxNewPlotCanvas::Select(const std::vector<bool>& hit, bool add) {
  highlight_state.Select(add ? SelectMode::add : SelectMode::replace,
                         [&hit](int id) -> bool { return hit[id]; });
}

std::vector<int> BoxNewPlotCanvas::DetermineMouseHoverObjects(const wxPoint& pointer) const {
  // Flags instead of a list, so an observation near the pointer in two plots is reported once.
  std::vector<bool> near(num_obs);
  constexpr int kReach = 4;  // Pixels, beyond the square root of the nearness allowed.
  for (const PlotLayout& plot : layouts_) {
    if (std::abs(pointer.x - plot.x) > kReach) continue;
    // A cheap preselection by sorted position; IsNear then makes the decision. For a slice the
    // distance is measured to its centre, not to its edges.
    const auto [first, end] = PositionsBetween(plot, pointer.y - kReach, pointer.y + kReach);
    for (int j = first; j < end; ++j) {
      if (ShapeIndex::IsNear({plot.x, plot.y[j]}, pointer)) {
        near[sorted_data_[plot.period][j].second] = true;
      }
    }
  }
  std::vector<int> ids;
  // The ids come out in ascending order, and the search stops at the hover limit.
  for (int id = 0; id < num_obs && std::ssize(ids) < ShapeIndex::kMaxHoverObs; ++id) {
    if (near[id]) ids.push_back(id);
  }
  return ids;
}

void BoxNewPlotCanvas::update(HighlightState*) {
  // Every plot shows every observation: the whole layer of highlights is drawn again.
  Redraw(Layer::highlights);
}
