/*
 * Turns a size variable into circles placed near centroids, and carries changes of period range
 * and rounds of improvement through to the screen. The observations that have a centroid are
 * renumbered without gaps as bodies, and `located_` leads from a body back to its observation.
 * Neighbours, coordinates and the cartograms' output run by body, whereas the shapes run by
 * observation. Cartograms are made first and then improved, and PopulateCanvas has to run
 * afterwards, because the circles are copies of their output.
 */
#include "views/cartogram/CartogramNewCanvas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <wx/xrc/xmlres.h>

#include "drawing/MyCircle.h"
#include "util/RunInRanges.h"
#include "util/TraceLogger.h"
#include "views/framework/TemplateFrame.h"

namespace {

constexpr int kMargin = 25;
// The first improvement of new cartograms.
constexpr double kFirstSeconds = 2.0;
constexpr int kFirstIters = 200;

// Six significant digits at most: 1234567 reads 1.23457e+06.
wxString G(double value) { return wxString::Format("%g", value); }

std::vector<int> Located(const std::vector<std::optional<Point>>& centroids) {
  std::vector<int> located;
  for (int obs = 0; obs < std::ssize(centroids); ++obs) {
    if (centroids[obs]) located.push_back(obs);
  }
  return located;
}

/// The neighbours among the observations of `located`, numbered by their place there.
GalArray AmongLocated(const GalArray& neighbours, const std::vector<int>& located) {
  // The inverse of `located`, with -1 for observations that have no body. For four observations
  // and located {0, 2, 3} it is {0, -1, 1, 2}, so neighbours {1, 3} of observation 2 become {2} in
  // the list of body 1.
  std::vector<int> body(neighbours.size(), -1);
  for (int k = 0; k < std::ssize(located); ++k) body[located[k]] = k;
  GalArray among(located.size());
  for (int k = 0; k < std::ssize(located); ++k) {
    for (const int neighbour : neighbours[located[k]].GetData()) {
      if (body[neighbour] >= 0) among[k].Push(body[neighbour]);
    }
  }
  return among;
}

/// Of one period: the values of the observations of `located`.
std::vector<double> AmongLocated(const std::vector<double>& values,
                                 const std::vector<int>& located) {
  std::vector<double> among;
  among.reserve(located.size());
  for (const int obs : located) among.push_back(values[obs]);
  return among;
}

}  // namespace

CartogramNewCanvas::CartogramNewCanvas(TemplateFrame& frame, Project& project,
                                       ViewVariables variables,
                                       const std::vector<std::optional<Point>>& centroids,
                                       const GalArray& neighbours, MillisecondClock clock)
    : ThemedCanvas(frame, project, AspectRatio::fixed, std::move(variables)),
      located_(Located(centroids)),
      cart_nbr_info_(AmongLocated(neighbours, located_), static_cast<int>(located_.size())),
      clock_(std::move(clock)),
      improver_(DefaultWorkerCount()) {
  for (const int obs : located_) {
    x_.push_back(centroids[obs]->x);
    y_.push_back(centroids[obs]->y);
  }
  MakeCartograms();
  // The parameter `variables` was moved into the base class, so the member has to be named through
  // `this`.
  DorlingCartogram& shown = *carts_[this->variables[0].time];
  improver_.InitialImprove(CartsToImprove(), shown);

  // The extent stays as the first improvement left it.
  const double r = std::ranges::max(shown.output_radius);
  // Padding by the largest radius keeps the outermost circles inside: centres from 0 to 10 with r
  // = 2 give -2 to 12. The minimum and maximum of an empty range are undefined, hence the need for
  // at least one centroid.
  const auto [x_min, x_max] = std::ranges::minmax(shown.output_x);
  const auto [y_min, y_max] = std::ranges::minmax(shown.output_y);
  shps_orig = {{x_min - r, y_min - r}, {x_max + r, y_max + r}};
  data_scale = shps_orig;

  SetMargins(kMargin, kMargin, kMargin, kMargin);
  selectable_fill_color = PlexaConst::map_default_fill_color;
  highlight_color = PlexaConst::map_default_highlight_color;
  selectable_shps_type = ShpsType::circles;
  theme_var = 1;
  theme.Set({num_obs >= 6 ? CatClassifType::hinge_15 : CatClassifType::unique_values});
  Rebuild();
}

// Replaces the cartograms by unimproved ones, one for each period, all given the same range over
// time. Pointers from CartsToImprove and references from ShownCartogram dangle after this call and
// must be fetched again.
void CartogramNewCanvas::MakeCartograms() {
  const Plexa::VarInfo& size = variables[0];
  size_range_ = {size.min_over_time, size.max_over_time};
  carts_.clear();
  for (const std::vector<double>& period : variables.Data(0)) {
    carts_.push_back(
        std::make_unique<DorlingCartogram>(cart_nbr_info_, x_, y_, AmongLocated(period, located_),
                                           size.min_over_time, size.max_over_time, clock_));
  }
}

std::vector<DorlingCartogram*> CartogramNewCanvas::CartsToImprove() const {
  std::vector<DorlingCartogram*> carts;
  // Both ends count: time_min 2 and time_max 4 give three cartograms. The pointers do not own
  // them.
  for (int p = variables[0].time_min; p <= variables[0].time_max; ++p) {
    carts.push_back(carts_[p].get());
  }
  return carts;
}

// Titles and menus.

wxString CartogramNewCanvas::GetCanvasTitle() const {
  wxString title = "Cartogram - size: " + variables.GetNameWithTime(0);
  if (theme.type() != CatClassifType::themeless) {
    title << ", " << theme.Name() << ": " << variables.GetNameWithTime(1);
  }
  return title;
}

void CartogramNewCanvas::SetCheckMarks(wxMenu& menu) const {
  ThemedCanvas::SetCheckMarks(menu);
  // Levels count from 0 but menu items from 1, so level 0 labels ID_CARTOGRAM_IMPROVE_1. A menu
  // without the item is passed over.
  for (int k = 0; k < CartogramImprover::kNumLevels; ++k) {
    const int id = wxXmlResource::GetXRCID(wxString::Format("ID_CARTOGRAM_IMPROVE_%d", k + 1));
    if (wxMenuItem* item = menu.FindItem(id)) item->SetItemLabel(improver_.levels()[k].Label());
  }
}

void CartogramNewCanvas::TimeSyncVariableToggle(int var_index) {
  ThemedCanvas::TimeSyncVariableToggle(var_index);
  // Periods that come into view get cartograms on the scale of the new range, improved at once.
  const Plexa::VarInfo& size = variables[0];
  // Compared after the base class has handled the toggle, so that the range is the one it leaves.
  // With the same range the cartograms stay, as making them again would lose their improvement.
  if (size_range_ == std::pair(size.min_over_time, size.max_over_time)) return;
  MakeCartograms();
  improver_.ImproveAll(CartsToImprove(), ShownCartogram(), kFirstSeconds, kFirstIters);
  PopulateCanvas();
}

// Improving.

void CartogramNewCanvas::ImproveToLevel(int level) {
  TRACE_MESSAGE("Improve Cartogram to Level " + std::to_string(level));
  // Refresh only marks the canvas for painting; Update paints it at once, without waiting for the
  // event loop.
  improver_.ImproveToLevel(level, CartsToImprove(), ShownCartogram(), [this] {
    PopulateCanvas();
    Refresh();
    Update();
  });
  PopulateCanvas();
}

// The shapes.

void CartogramNewCanvas::PopulateCanvas() {
  ClearShapes();
  if (theme.status().valid) {
    const DorlingCartogram& cart = ShownCartogram();
    // Of no size, and nowhere: drawn never and never hit.
    for (int i = 0; i < num_obs; ++i) {
      selectable_shps.push_back(std::make_unique<MyCircle>(Point(NAN, NAN), NAN, true));
    }
    // Replaces the placeholders of the located observations, so that an index into the shapes
    // remains an observation's number.
    for (int k = 0; k < std::ssize(located_); ++k) {
      selectable_shps[located_[k]] = std::make_unique<MyCircle>(
          Point(cart.output_x[k], cart.output_y[k]), cart.output_radius[k], true);
    }
  }
  ResizeSelectableShps();
}

wxString CartogramNewCanvas::HoverText() const {
  return ListHoveredObs([this](int id) {
    // Size first, then colour: " = (12.5, 3)".
    return " = (" + G(variables.Values(0)[id]) + ", " + G(variables.Values(1)[id]) + ")";
  });
}
