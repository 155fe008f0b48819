/*
 * Works out the scales and offsets that fit a model box into a window, with y flipped.
 * `CalcAffineParams` settles the pixel room first, then the widened box and the scales, and last
 * shares out the space left over. `imageSize` widens its box in the same way, so that both measure
 * the same extent.
 */
#include "drawing/MyScaleTrans.h"

#include <cmath>

namespace {

/// Also for an extent so small that a window's size divided by it would overflow.
bool IsEmpty(double extent) { return std::abs(extent) < 1e-300; }

void Widen(double& min, double& max, double extent) {
  // Far from the origin a small extent would be lost in rounding.
  constexpr double kLeastShare = 1e-9;
  // At `min` = 1e12 an extent of 1 gives a half of 500 instead of 0.5.
  const double half = std::max(extent, std::abs(min) * kLeastShare) / 2;
  min -= half;
  max += half;
}

}  // namespace

Box WidenEmptyExtent(const Box& box) {
  const double width = box.Bmax.x - box.Bmin.x;
  const double height = box.Bmax.y - box.Bmin.y;
  Box wide = box;
  // Both tests use the sizes measured beforehand, so widening x does not change how y is treated.
  // Near the origin, a box of 0 by 4 becomes 4 by 4.
  if (IsEmpty(width)) Widen(wide.Bmin.x, wide.Bmax.x, IsEmpty(height) ? 1 : std::abs(height));
  if (IsEmpty(height)) Widen(wide.Bmin.y, wide.Bmax.y, IsEmpty(width) ? 1 : std::abs(width));
  return wide;
}

MyScaleTrans MyScaleTrans::CalcAffineParams(const Box& box, ScreenMargins margins,
                                            ScreenSize screen, bool fixed_aspect_ratio,
                                            ScreenSize target) {
  ScreenSize room{std::max(screen.width - (margins.left + margins.right), 1.0),
                  std::max(screen.height - (margins.top + margins.bottom), 1.0)};
  if (target.width > 0 && target.height > 0 && target.width - 1 <= room.width &&
      target.height - 1 <= room.height) {
    // A target of 101 in a room of 100 moves the left margin by -0.5. Only the left and bottom
    // margins are used from here on.
    margins.left += (room.width - target.width) / 2;
    margins.bottom += (room.height - target.height) / 2;
    room = target;
  }

  const auto [min, max] = WidenEmptyExtent(box);
  const double width = max.x - min.x;
  const double height = max.y - min.y;
  double scale_x = room.width / width;
  double scale_y = -(room.height / height);
  ScreenSize slack;
  // The tighter direction sets the scale. A box of 2 by 1 in a room of 100 by 100 is ruled by its
  // width: the scale is 50, the image 50 high, and the slack of 50 is split evenly above and
  // below.
  if (fixed_aspect_ratio && width / height <= room.width / room.height) {
    scale_x = -scale_y;
    slack.width = room.width - scale_x * width;
  } else if (fixed_aspect_ratio) {
    scale_y = -scale_x;
    slack.height = room.height - scale_x * height;
  }
  // The offsets place `min` at the lower left of the image, half the slack in from the margins.
  return {scale_x, scale_y, slack.width / 2 + margins.left - scale_x * min.x,
          screen.height - slack.height / 2 - margins.bottom - scale_y * min.y};
}

ScreenSize MyScaleTrans::imageSize(const Box& box) const {
  const auto [min, max] = WidenEmptyExtent(box);
  // Subtracting cancels the offsets, so only the scales count.
  const wxRealPoint diagonal = transformReal(min) - transformReal(max);
  return {std::abs(diagonal.x), std::abs(diagonal.y)};
}
