/*
 * Shows the intervals of a BinModel as coloured bars, with optional axes and a table of statistics
 * below. A derived constructor calls InitIntervals, which makes the bins; PopulateCanvas turns
 * them into shapes and sets margins to fit the options. Bar j always stands for interval j, and
 * hit testing, hovering and drawing rely on that index. Selections go from the brush through
 * HitBars to the bins, and `update` brings the selected counts back for the highlights.
 */
#include "views/framework/BarCanvas.h"

#include <cmath>

#include <wx/dcclient.h>

#include "dialogs/variables/NumberEntryDlgs.h"
#include "drawing/MyAxis.h"
#include "drawing/MyRectangle.h"
#include "drawing/MyTable.h"
#include "drawing/MyText.h"
#include "util/NumberText.h"
#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewMenus.h"

namespace {

// In the units of the plot, not pixels: bar j spans 10j to 10(j + 1).
constexpr double kBarWidth = 10;
constexpr int kMargin = 25;

/// Whether two rectangles of pixels overlap or touch.
bool Meet(const wxRect& a, const wxRect& b) {
  // GetRight and GetBottom give the last pixel inside. A box at 0 of width 10 ends at 9, so it
  // meets one that starts at 9 but not one that starts at 10.
  return a.x <= b.GetRight() && b.x <= a.GetRight() && a.y <= b.GetBottom() && b.y <= a.GetBottom();
}

/// Significant digits in the labels of bounds, where they tell neighbours apart.
constexpr int kBoundDigits = 3;

}  // namespace

// The bins can't be made here, as MakeBins is pure virtual until the derived class is under
// construction.
BarCanvas::BarCanvas(TemplateFrame& frame, Project& project, ViewVariables variables)
    : VariablesCanvas(frame, project, AspectRatio::free, std::move(variables)) {
  selectable_shps_type = ShpsType::rectangles;
}

// The number is clamped before the bins are made: 12 asked with a maximum of 7 gives 7. The
// maximum must be at least 1. Nothing is redrawn here; the caller populates afterwards.
void BarCanvas::InitIntervals(int num_ivals, int max_num_ivals) {
  max_num_ivals_ = max_num_ivals;
  num_ivals_ = std::clamp(num_ivals, 1, max_num_ivals);
  bins_ = MakeBins(num_ivals_);
}

void BarCanvas::HistogramIntervals() {
  const std::optional<int> chosen =
      HistIntervalDlg(&template_frame, 1, num_ivals_, max_num_ivals_).Ask();
  // No answer, or the number already in use, leaves bins and shapes as they are.
  if (!chosen || *chosen == num_ivals_) return;
  InitIntervals(*chosen, max_num_ivals_);
  PopulateCanvas();
}

void BarCanvas::ShowAxes(bool show) {
  show_axes_ = show;
  PopulateCanvas();
}

void BarCanvas::DisplayStatistics(bool display) {
  display_stats_ = display;
  PopulateCanvas();
}

void BarCanvas::SetCheckMarks(wxMenu& menu) const {
  CheckMenuItems(menu, {{"ID_DISPLAY_STATISTICS", display_stats_}, {"ID_SHOW_AXES", show_axes_}});
}

// The shapes.

void BarCanvas::PopulateCanvas() {
  const int t = ShownPeriod();
  ClearShapes();
  // The same height in every period.
  shps_orig = {{0, 0}, {kBarWidth * num_ivals_, 1.0 * bins_.MaxCountAll()}};
  // Comes after `shps_orig` is set, because it raises the top of the plot to the end of the
  // frequency scale.
  if (show_axes_) AddAxes();
  AddBackgroundExtras();
  const int table_height = display_stats_ ? AddStatistics() : 0;

  // With a table 15 pixels high, the bottom margin is 25 + 15 + 65 = 105, or 70 without axes. Axes
  // alone take 57. The wider left margin holds the header of the table or the labels of the axis.
  int left = kMargin;
  int bottom = kMargin;
  if (display_stats_) {
    bottom += table_height + 65 - (show_axes_ ? 0 : 35);
    left += 82;
  } else if (show_axes_) {
    bottom += 32;
    left += 35;
  }
  SetMargins(left, kMargin, kMargin + ExtraTopMargin(), bottom);

  for (int j = 0; j < num_ivals_; ++j) {
    const wxColour& colour =
        PlexaConst::qualitative_colors[j % PlexaConst::qualitative_colors.size()];
    // Empty intervals get a bar of no height too; leaving them out would shift the index of the
    // bars that follow.
    MyRectangle& bar =
        AddShape(selectable_shps,
                 MyRectangle({kBarWidth * j, 0}, {kBarWidth * (j + 1), 1.0 * bins_.Count(t, j)}));
    bar.setPen(wxPen(colour));
    bar.setBrush(wxBrush(colour));
  }
  ResizeSelectableShps();
}

void BarCanvas::AddAxes() {
  const AxisScale scale_y(0, bins_.MaxCountAll(), 5);
  // The scale may end above the highest count. Taking its end as the top of the plot keeps the
  // bars and the ticks on the same scale.
  shps_orig.Bmax.y = scale_y.scale_max;
  AddShape(background_shps, MyAxis("Frequency", scale_y, {0, 0}, {0, shps_orig.Bmax.y}, -9, 0));

  // A tick at every bound of an interval, labelled at most ten times.
  const int every = (num_ivals_ + 9) / 10;
  // `every` is a tenth of the number of intervals, rounded up: 25 intervals give 3, so the bounds
  // 0, 3, 6 and on to 24 are labelled.
  const AxisScale scale_x =
      IntervalScale(bins_.min(), bins_.max(), num_ivals_, every, kBoundDigits);
  AddShape(background_shps, MyAxis(XAxisCaption(), scale_x, {0, 0}, {shps_orig.Bmax.x, 0}, 0, 9));
}

// Fills the scale by hand so that the ticks fall on the bounds of the intervals, not on round
// numbers. Both `num_ivals` and `every` must be at least 1, as they are divided by.
AxisScale BarCanvas::IntervalScale(double min, double max, int num_ivals, int every,
                                   int least_digits) {
  AxisScale scale;
  scale.data_min = scale.scale_min = min;
  scale.data_max = scale.scale_max = max;
  scale.scale_range = max - min;
  // A single value has no range, and two far apart can have one beyond a double.
  const bool has_range = scale.scale_range > 0 && std::isfinite(scale.scale_range);
  // The power of ten of the range: 250 gives 2 and 0.5 gives -1. The logarithm of a zero range is
  // infinite and can't be converted to an int, hence the 0.
  scale.p = has_range ? static_cast<int>(std::floor(std::log10(scale.scale_range))) : 0;
  scale.ticks = num_ivals + 1;
  std::vector<double> shown;
  for (int k = 0; k < scale.ticks; ++k) {
    scale.tics.push_back(min + k * scale.scale_range / num_ivals);
    scale.tics_show.push_back(k % every == 0);
    if (scale.tics_show.back()) shown.push_back(scale.tics.back());
  }
  // Only the labelled ticks decide the precision, since the others aren't read side by side. The
  // texts are still written for all, to keep the lists equally long.
  const int precision = GenUtils::DistinctPrecision(shown, least_digits);
  for (const double tick : scale.tics)
    scale.tics_str.push_back(GenUtils::GeneralText(tick, precision));
  scale.tic_inc = scale.tics[1] - scale.tics[0];
  return scale;
}

int BarCanvas::AddStatistics() {
  const int t = ShownPeriod();
  // Without axes the tables move up by 32 pixels, into the room that the labels of the x axis
  // would take.
  const int y_off = show_axes_ ? 0 : -32;
  MyTable& header = AddShape(
      background_shps, MyTable({"from", "to", "#obs", "% of total", "sd from mean"}, {}, 5, 1,
                               PlexaConst::small_font, {0, 0}, MyText::h_center, MyText::v_top,
                               MyText::h_right, MyText::v_center, 3, 10, -62, 53 + y_off));
  int width = 0;
  int height = 0;
  wxClientDC dc(this);
  // The height of the header, measured in pixels, places the summary below and goes back to
  // PopulateCanvas for the bottom margin.
  header.getSize(dc, width, height);

  const SampleStatistics& stats = DataStats();
  std::vector<double> bounds;
  // There is one bound more than there are intervals, and the last is the upper bound of the last
  // interval. Writing them together gives a bound shared by two intervals the same text in both
  // columns.
  for (int j = 0; j <= num_ivals_; ++j)
    bounds.push_back(j < num_ivals_ ? bins_.From(j) : bins_.To(j - 1));
  const std::vector<std::string> bound_texts = GenUtils::DistinctTexts(bounds, kBoundDigits);
  for (int j = 0; j < num_ivals_; ++j) {
    const double from = bins_.From(j);
    const double to = bins_.To(j);
    const int count = bins_.Count(t, j);
    // In the order of the header's rows. A count of 5 among 40 observations is written as 12.5
    // percent.
    std::vector<wxString> cells = {
        wxString::FromUTF8(bound_texts[j]),
        wxString::FromUTF8(bound_texts[j + 1]),
        wxString() << count,
        GenUtils::DblToStr(count * 100.0 / num_obs, 3),
        GenUtils::DblToStr(BinModel::SdFromMean(from, to, stats.mean, stats.sd_with_bessel), 3),
    };
    // Centred under its bar: the table of bar 2 is anchored at 10 * 2 + 5 = 25.
    AddShape(background_shps,
             MyTable(std::move(cells), {}, 5, 1, PlexaConst::small_font,
                     {kBarWidth * j + kBarWidth / 2, 0}, MyText::h_center, MyText::v_top,
                     MyText::h_center, MyText::v_center, 3, 10, 0, 53 + y_off));
  }
  const wxString summary =
      wxString::Format("min: %g, max: %g, median: %g, mean: %g, s.d.: %g, #obs: %d", stats.min,
                       stats.max, Hinges().q2, stats.mean, stats.sd_with_bessel, num_obs);
  AddShape(background_shps, MyText(summary, PlexaConst::small_font, {shps_orig.Bmax.x / 2, 0}, 0,
                                   MyText::h_center, MyText::v_center, 0, height + y_off + 70));
  return height;
}

// Selecting and drawing.

void BarCanvas::UpdateSelection(const Brush& brush, SelectMode mode) {
  // Toggling is passed on as adding; whether the brush is a click goes to the bins separately.
  const bool add = mode == SelectMode::add || mode == SelectMode::toggle;
  bins_.Select(highlight_state, ShownPeriod(), HitBars(selectable_shps, brush, num_ivals_),
               brush.type == BrushType::click, add);
}

// The result has `num_bars` entries even when there are fewer shapes; those without a shape stay
// false. A brush that is neither a click nor a rectangle hits nothing.
std::vector<bool> BarCanvas::HitBars(const ShapeList& bars, const Brush& brush, int num_bars) {
  std::vector<bool> hit(num_bars);
  for (int j = 0; j < num_bars && j < std::ssize(bars); ++j) {
    if (brush.type == BrushType::click) {
      hit[j] = bars[j]->pointWithin(brush.sel1);
    } else if (brush.type == BrushType::rectangle) {
      hit[j] = Meet(bars[j]->screenBox(), brush.rect());
    }
  }
  return hit;
}

// Returns indices of bars, not observations, so HoverText reads `hover_obs` as interval numbers.
std::vector<int> BarCanvas::DetermineMouseHoverObjects(const wxPoint& pointer) const {
  std::vector<int> bars;
  for (int j = 0; j < std::ssize(selectable_shps); ++j) {
    if (std::ssize(bars) == ShapeIndex::kMaxHoverObs) break;
    if (selectable_shps[j]->pointWithin(pointer)) bars.push_back(j);
  }
  return bars;
}

wxString BarCanvas::HoverText() const {
  if (hover_obs.empty()) return {};
  const int t = ShownPeriod();
  const int j = hover_obs.front();
  const double from = bins_.From(j);
  const double to = bins_.To(j);
  const int count = bins_.Count(t, j);
  // Decides the closing bracket: of five intervals from 0 to 50, the first reads [0, 10) and the
  // last [40, 50] if it takes its upper bound.
  const bool closed = IsLastIntervalClosed() && j == num_ivals_ - 1;
  const SampleStatistics& stats = DataStats();
  return wxString::Format("bin: %d, range: [%g, %g%s, #obs: %d, %%tot: %.1f%%, #sel: %d, ", j + 1,
                          from, to, closed ? "]" : ")", count, count * 100.0 / num_obs,
                          bins_.Selected(t, j)) +
         "sd from mean: " +
         GenUtils::DblToStr(BinModel::SdFromMean(from, to, stats.mean, stats.sd_with_bessel), 3);
}

void BarCanvas::update(HighlightState* state) {
  // The highlights are drawn from the selected counts of the bins, so these are refreshed before
  // the base handles the change.
  bins_.UpdateSelectedCounts(*state);
  VariablesCanvas::update(state);
}

void BarCanvas::DrawSelectableShapes(ShapePainter& painter) {
  DrawBars(painter, selectable_shps, bins_, ShownPeriod());
}

void BarCanvas::DrawHighlightedShapes(ShapePainter& painter, const ShapeStyle&, const DirtyArea&) {
  DrawBarHighlights(painter, selectable_shps, bins_, ShownPeriod());
}

void BarCanvas::DrawBars(ShapePainter& painter, const ShapeList& bars, const BinModel& bins,
                         int t) {
  for (int j = 0; j < std::ssize(bars) && j < bins.num_ivals(); ++j) {
    if (bins.Count(t, j) == 0) continue;
    const MyShape& bar = *bars[j];
    // The colours given to the bar in PopulateCanvas are read back from its brush and pen.
    painter.SetStyle({bar.getBrush().GetColour(), bar.getPen().GetColour()});
    painter.Draw(bar);
  }
}

void BarCanvas::DrawBarHighlights(ShapePainter& painter, const ShapeList& bars,
                                  const BinModel& bins, int t) {
  for (int j = 0; j < std::ssize(bars) && j < bins.num_ivals(); ++j) {
    const int selected = bins.Selected(t, j);
    // Also keeps empty bars away from the division by their count below.
    if (selected == 0) continue;
    // As the bar is painted: short of its right and bottom edges.
    const wxRect box = bars[j]->screenBox();
    const int full = box.height - 1;
    // With a full height of 80 pixels and 3 of 12 observations selected, this gives 20. The
    // rectangle then starts 60 pixels below the top of the bar, so it grows from the foot.
    const int height = static_cast<int>(std::lround(1.0 * full * selected / bins.Count(t, j)));
    painter.DrawRectangle({box.x, box.y + full - height, box.width - 1, height});
  }
}
