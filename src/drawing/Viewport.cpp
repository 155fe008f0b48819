/*
 * Keeps the window of model coordinates that a canvas shows, and turns drags and scroll positions
 * into new windows. Each change works out a box from the current transform and ends in `Show`,
 * which limits its sides and stores it. `Bar` and `ScrollTo` measure with the same `TrackAlong`,
 * so a position means the same to both.
 */
#include "drawing/Viewport.h"

#include <algorithm>
#include <cmath>

namespace {

// The limits of a window's side, as shares of the side of the extent.
constexpr double kDeepestZoom = 1e-8;
constexpr double kWidestZoom = 1e4;
/// A side that is a smaller share of its coordinates holds too few numbers to fill a screen.
constexpr double kFinestShare = 1e-11;

constexpr double kLongestScrollRange = 1e9;

// The middle stays put. For an extent of 100 the side is held between 1e-6 and 1e6, but around a
// coordinate of 1e6 the lower limit rises to 1e-5.
void LimitSide(double& min, double& max, double side_of_extent) {
  const double middle = min + (max - min) / 2;
  const double least = std::max(side_of_extent * kDeepestZoom, std::abs(middle) * kFinestShare);
  const double side = std::max(std::min(max - min, side_of_extent * kWidestZoom), least);
  // An accepted side keeps its exact ends, with no rounding from working them out again.
  if (side == max - min) return;
  min = middle - side / 2;
  max = middle + side / 2;
}

}  // namespace

bool Viewport::ZoomIn(const wxPoint& from, const wxPoint& to) {
  if (from.x == to.x || from.y == to.y) return false;
  const MyScaleTrans trans = Trans();
  return Show(Box::Around({{trans.transformBack(from), trans.transformBack(to)}}));
}

bool Viewport::ZoomOut(const wxPoint& from, const wxPoint& to) {
  if (from == to) return false;
  const auto [min, max] = window();
  const ScreenSize drawn = Trans().imageSize(window());
  // Dragging 100 of 400 drawn pixels is a share of 0.25 and a growth of 1.5, so the window gains
  // 1.5 widths on either side and becomes 4 times as wide.
  const double share =
      std::max(std::abs(to.x - from.x) / drawn.width, std::abs(to.y - from.y) / drawn.height);
  const double growth = (1 / share - 1) / 2;
  const double dx = growth * (max.x - min.x);
  const double dy = growth * (max.y - min.y);
  return Show({{min.x - dx, min.y - dy}, {max.x + dx, max.y + dy}});
}

bool Viewport::Pan(const wxPoint& from, const wxPoint& to) { return MovePicture(to - from); }

ScrollBar Viewport::Bar(wxOrientation orientation) const {
  if (!is_pan_zoom()) return {};
  const Track track = TrackAlong(orientation);
  // Negated so that a NaN length gives no bar either. From here on `length - visible` is at least
  // 1, which keeps the bounds of the clamp in order.
  if (!(track.length >= track.visible + 1) || !std::isfinite(track.length + track.before))
    return {};
  const auto units = [&](double pixels) {
    return static_cast<int>(std::lround(pixels / track.unit));
  };
  return {units(std::clamp(track.before, 0.0, track.length - track.visible)),
          std::max(units(track.visible), 1), units(track.length)};
}

bool Viewport::ScrollTo(wxOrientation orientation, int position) {
  const ScrollBar bar = Bar(orientation);
  if (bar.range == 0 || position == bar.position) return false;
  const Track track = TrackAlong(orientation);
  // With 300 pixels before the window, a unit of 1 and position 500, the picture moves by -200, to
  // the left.
  const double pixels = track.before - position * track.unit;
  return MovePicture(orientation == wxHORIZONTAL ? wxRealPoint(pixels, 0) : wxRealPoint(0, pixels));
}

MyScaleTrans Viewport::Fit(const Box& box) const {
  const wxRealPoint size(layout_.size.x, layout_.size.y);
  return MyScaleTrans::CalcAffineParams(box, layout_.margins, {size.x, size.y},
                                        layout_.fixed_aspect_ratio);
}

Viewport::Track Viewport::TrackAlong(wxOrientation orientation) const {
  const wxPoint corner(layout_.size.x, layout_.size.y);
  const auto along = orientation == wxHORIZONTAL ? &wxRealPoint::x : &wxRealPoint::y;
  const auto zoomed = [&](const wxPoint& unzoomed) {
    return Trans().transformReal(UnzoomedTrans().transformBack(unzoomed)).*along;
  };
  const double begin = zoomed({0, 0});
  const double length = zoomed(corner) - begin;
  // A length of 4e9 pixels makes a unit of 4, so the range stays at 1e9 and fits an int.
  return {-begin, wxRealPoint(corner).*along, length, std::max(length / kLongestScrollRange, 1.0)};
}

bool Viewport::MovePicture(const wxRealPoint& pixels) {
  const MyScaleTrans trans = Trans();
  // The window moves against the picture: 50 pixels to the right at a scale of 10 take it 5 units
  // to the left.
  const Point shift(-pixels.x / trans.scale_x, -pixels.y / trans.scale_y);
  Box moved = window();
  moved.Bmin += shift;
  moved.Bmax += shift;
  return Show(moved);
}

bool Viewport::Show(Box window) {
  const Box extent = WidenEmptyExtent(layout_.extent);
  LimitSide(window.Bmin.x, window.Bmax.x, extent.Width());
  LimitSide(window.Bmin.y, window.Bmax.y, extent.Height());
  // The sum is not finite if either side is not, and then the old window stays.
  if (!std::isfinite(window.Width() + window.Height())) return false;
  window_ = window;
  return true;
}
