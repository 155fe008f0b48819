#include "drawing/PixelRange.h"

#include <cmath>
#include <numbers>

namespace {

/// One side of the square: the points whose `across` coordinate, times `sign`, is `kFarPixel`.
struct Border {
  double wxRealPoint::*across;
  double wxRealPoint::*along;
  double sign;

  bool Keeps(const wxRealPoint& point) const { return sign * point.*across <= kFarPixel; }

  /// Measured from the end that is kept, so that neighbours agree on the edge that they share.
  wxRealPoint Crossing(const wxRealPoint& kept, const wxRealPoint& lost) const {
    wxRealPoint crossing;
    crossing.*across = sign * kFarPixel;
    const double share = (crossing.*across - kept.*across) / (lost.*across - kept.*across);
    crossing.*along = kept.*along + share * (lost.*along - kept.*along);
    return crossing;
  }
};

constexpr Border kBorders[] = {
    {&wxRealPoint::x, &wxRealPoint::y, -1},
    {&wxRealPoint::x, &wxRealPoint::y, 1},
    {&wxRealPoint::y, &wxRealPoint::x, -1},
    {&wxRealPoint::y, &wxRealPoint::x, 1},
};

std::vector<wxRealPoint> CutAt(const Border& border, std::span<const wxRealPoint> path,
                               PathKind kind) {
  std::vector<wxRealPoint> cut;
  if (path.empty()) return cut;
  wxRealPoint previous = kind == PathKind::ring ? path.back() : path.front();
  for (const wxRealPoint& point : path) {
    const bool kept = border.Keeps(point);
    if (kept != border.Keeps(previous)) {
      cut.push_back(kept ? border.Crossing(point, previous) : border.Crossing(previous, point));
    }
    if (kept) cut.push_back(point);
    previous = point;
  }
  return cut;
}

}  // namespace

std::vector<wxPoint> CutToPixelRange(std::vector<wxRealPoint> path, PathKind kind) {
  for (const Border& border : kBorders) path = CutAt(border, path, kind);
  std::vector<wxPoint> pixels;
  pixels.reserve(path.size());
  for (const wxRealPoint& point : path) pixels.push_back(ToPixel(point));
  return pixels;
}

std::vector<wxPoint> CutDiscToPixelRange(const wxRealPoint& center, double radius) {
  // The radius of a circle about the origin that holds the whole range.
  constexpr double kReach = 1.5 * kFarPixel;
  // So many chords stay within a quarter of a pixel of a whole circle of radius 2 * kReach. A
  // larger one has its centre further off, and its sector narrows faster than the error grows.
  constexpr int kChords = 2048;

  const double distance = std::hypot(center.x, center.y);
  if (!(radius >= distance - kReach)) return {};
  radius = std::min(radius, distance + kReach);

  // Only the sector that faces the range is followed; from within the range that is the full turn.
  const bool afar = distance > kReach;
  const double half_angle = afar ? std::asin(kReach / distance) : std::numbers::pi;
  const double facing = std::atan2(-center.y, -center.x);
  std::vector<wxRealPoint> ring;
  if (afar) ring.push_back(center);
  for (int i = 0; i <= kChords; ++i) {
    const double angle = facing + half_angle * (2.0 * i / kChords - 1);
    ring.emplace_back(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
  }
  return CutToPixelRange(std::move(ring), PathKind::ring);
}
