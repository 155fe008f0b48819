/*
 * Draws a histogram whose bins are cut at category breaks, and links its bars to the selection.
 * The setters store pointers to the data, breaks and colours, then rebuild `bins_` and after it
 * the shapes, which take their number and heights from the bins. A change of highlight only
 * updates the selected counts. Bar j, bin j and colour j belong together throughout.
 */
#include "views/categories/CatClassifHistCanvas.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "classification/CategoryEditing.h"
#include "drawing/MyAxis.h"
#include "drawing/MyRectangle.h"
#include "drawing/MyText.h"
#include "util/AxisScale.h"
#include "util/NumberText.h"
#include "views/framework/BarCanvas.h"

namespace {

constexpr double kBarWidth = 10;
/// Significant digits of a break, where they tell it from its neighbours.
constexpr int kBreakDigits = 3;
constexpr int kLeftMargin = 60;
constexpr int kRightMargin = 25;
constexpr int kTopMargin = 25;
constexpr int kBottomMargin = 57;
/// Between the bars and the break values under them.
constexpr int kBreakLabelGap = 10;

}  // namespace

CatClassifHistCanvas::CatClassifHistCanvas(TemplateFrame& frame, Project& project)
    : TemplateCanvas(frame, project, AspectRatio::free), own_data_(num_obs) {
  CategoryEditing::FillNormalSample(own_data_);
  own_colors_ = CatClassification::PickColorSet(CatClassification::diverging_color_scheme, 6);
  selectable_shps_type = ShpsType::rectangles;
  SetMargins(kLeftMargin, kRightMargin, kTopMargin, kBottomMargin);
  InitIntervals();
  PopulateCanvas();
}

// The sample is not copied: it must not be null and has to outlive its use here, since each
// InitIntervals reads through the pointer.
void CatClassifHistCanvas::SetPreviewData(const SortedSample* data) {
  shown_data_ = data;
  InitIntervals();
  PopulateCanvas();
}

// Both pointers change before anything is rebuilt, so that new breaks are not drawn with old
// colours. After a change inside either vector, a setter must be called again for it to show.
void CatClassifHistCanvas::SetBreaksAndColors(const std::vector<double>* breaks,
                                              const std::vector<wxColour>* colors) {
  shown_breaks_ = breaks;
  shown_colors_ = colors;
  InitIntervals();
  PopulateCanvas();
}

void CatClassifHistCanvas::SetColors(const std::vector<wxColour>* colors) {
  shown_colors_ = colors;
  InitIntervals();
  PopulateCanvas();
}

void CatClassifHistCanvas::InitIntervals() {
  // The span holds a single sample, which is why the bins are read with period 0 everywhere else.
  bins_ =
      BinModel::AtBreaks(std::span(shown_data_, 1), *shown_breaks_, highlight_state.GetHighlight());
}

void CatClassifHistCanvas::PopulateCanvas() {
  ClearShapes();
  const int num_bins = bins_.num_ivals();
  const AxisScale scale(0, bins_.MaxCount(0), 5);
  shps_orig = {{0, 0}, {kBarWidth * num_bins, scale.scale_max}};
  AddShape(background_shps, MyAxis("Frequency", scale, {0, 0}, {0, scale.scale_max}, -9, 0));

  for (int j = 0; j < num_bins; ++j) {
    // Bars beyond the end of the colours are black.
    const wxColour colour = j < std::ssize(*shown_colors_) ? (*shown_colors_)[j] : *wxBLACK;
    MyRectangle& bar =
        AddShape(selectable_shps,
                 MyRectangle({kBarWidth * j, 0}, {kBarWidth * (j + 1), 1.0 * bins_.Count(0, j)}));
    bar.setPen(wxPen(colour));
    bar.setBrush(wxBrush(colour));
  }
  int longest = 0;
  // Breaks lie between bins, so four bins have three labels. The max keeps the count from going
  // negative when there are no bins.
  const std::vector<std::string> texts = GenUtils::DistinctTexts(
      std::span(*shown_breaks_).first(std::max(num_bins - 1, 0)), kBreakDigits);
  for (int j = 0; j + 1 < num_bins; ++j) {
    const wxString text = wxString::FromUTF8(texts[j]);
    AddShape(background_shps, MyText(text, PlexaConst::small_font, {kBarWidth * (j + 1), 0}, 90,
                                     MyText::h_right, MyText::v_center, 0, kBreakLabelGap));
    int width = 0;
    int height = 0;
    GetTextExtent(text, &width, &height, nullptr, nullptr, &PlexaConst::small_font);
    // Turned by 90 degrees, a text takes up its width as height. A longest width of 60 makes the
    // bottom margin 10 + 60 + 5 = 75, while 40 gives 55 and leaves it at 57.
    longest = std::max(longest, width);
  }
  // Room below the bars for the longest break value, which reads upwards.
  SetMargins(kLeftMargin, kRightMargin, kTopMargin,
             std::max(kBottomMargin, kBreakLabelGap + longest + kBreakLabelGap / 2));
  ResizeSelectableShps();
}

void CatClassifHistCanvas::update(HighlightState* state) {
  // The counts come first because both drawing methods read them from `bins_`.
  bins_.UpdateSelectedCounts(*state);
  TemplateCanvas::update(state);
}

void CatClassifHistCanvas::UpdateSelection(const Brush& brush, SelectMode mode) {
  // Toggling is handled as adding here.
  const bool add = mode == SelectMode::add || mode == SelectMode::toggle;
  bins_.Select(highlight_state, 0, BarCanvas::HitBars(selectable_shps, brush, bins_.num_ivals()),
               brush.type == BrushType::click, add);
}

// The result holds indices of bars, not of observations, and HoverText reads `hover_obs`
// accordingly.
std::vector<int> CatClassifHistCanvas::DetermineMouseHoverObjects(const wxPoint& pointer) const {
  std::vector<int> bars;
  for (int j = 0; j < std::ssize(selectable_shps); ++j) {
    if (std::ssize(bars) == ShapeIndex::kMaxHoverObs) break;
    if (selectable_shps[j]->pointWithin(pointer)) bars.push_back(j);
  }
  return bars;
}

wxString CatClassifHistCanvas::HoverText() const {
  if (hover_obs.empty()) return {};
  const int j = hover_obs.front();
  const int count = bins_.Count(0, j);
  // Bins are numbered from 1 for the reader: j = 1 with 25 of 200 observations reads "bin: 2" and
  // "%tot: 12.5%". The test for no observations avoids dividing by zero.
  return wxString::Format("bin: %d, range: ", j + 1) +
         CategoryEditing::BinRangeText(j, *shown_breaks_) +
         wxString::Format(", #obs: %d, %%tot: %.1f%%, #sel: %d", count,
                          num_obs == 0 ? 0.0 : 100.0 * count / num_obs, bins_.Selected(0, j));
}

void CatClassifHistCanvas::DrawSelectableShapes(ShapePainter& painter) {
  BarCanvas::DrawBars(painter, selectable_shps, bins_, 0);
}

// The style and the area go unused, as the highlights are drawn from the bars and the bins alone.
void CatClassifHistCanvas::DrawHighlightedShapes(ShapePainter& painter, const ShapeStyle&,
                                                 const DirtyArea&) {
  BarCanvas::DrawBarHighlights(painter, selectable_shps, bins_, 0);
}
