/*
 * Checks coordinates and measures between them, either in the plane or along arcs of the globe.
 * `LocatedPoints` first sets aside points with a NaN coordinate, `Location` works on the rest by
 * their compact indices, and `ToAllPoints` finally turns those indices back into rows.
 */
#include "weights/Location.h"

#include <cmath>
#include <utility>

#include "util/Geometry.h"

namespace {

double DistanceBetween(const Point& a, const Point& b, DistanceMetric metric) {
  return metric == DistanceMetric::arc ? GenUtils::ComputeArcDistMiles(a.x, a.y, b.x, b.y)
                                       : GenUtils::Distance(a.x, a.y, b.x, b.y);
}

}  // namespace

std::optional<Location> Location::Of(const Coordinates& points, DistanceMetric metric) {
  const auto& [x, y] = points;
  if (x.size() != y.size()) return std::nullopt;
  std::vector<Point> paired;
  paired.reserve(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return std::nullopt;
    paired.emplace_back(x[i], y[i]);
  }

  Location location(std::move(paired), metric);
  // Finite coordinates can still overflow, as when x runs from -1e308 to 1e308. In the plane no
  // pair is farther apart than the diagonal, so one check covers them all.
  if (!std::isfinite(location.Diagonal())) return std::nullopt;
  return location;
}

Location::Location(std::vector<Point> points, DistanceMetric metric)
    : points_(std::move(points)), metric_(metric) {}

Location::Position Location::SearchPosition(int i) const {
  const auto& [x, y] = points_[i];
  if (metric_ == DistanceMetric::euclidean) return {x, y, 0};
  const double longitude = x * GenUtils::kRadiansPerDegree;
  // Measured from the north pole: y = 90 gives 0 and so (0, 0, 1) at any longitude, while x = 0, y
  // = 0 gives (1, 0, 0).
  const double colatitude = (90 - y) * GenUtils::kRadiansPerDegree;
  return {std::sin(colatitude) * std::cos(longitude), std::sin(colatitude) * std::sin(longitude),
          std::cos(colatitude)};
}

double Location::SearchRadius(double distance) const {
  // The law of cosines can miss a very small angle by the root of the machine's precision.
  constexpr double kAngleError = 1e-7;
  // Dividing by the earth's radius gives the angle in radians, which is never less than the
  // straight chord on the unit sphere: an angle of 1 has a chord of about 0.96.
  return metric_ == DistanceMetric::arc ? distance / GenUtils::kEarthRadiusMiles + kAngleError
                                        : distance;
}

double Location::Distance(int i, int j) const {
  return DistanceBetween(points_[i], points_[j], metric_);
}

double Location::Diagonal() const {
  const Box box = Box::Around(points_);
  return DistanceBetween(box.Bmin, box.Bmax, metric_);
}

LocatedPoints::LocatedPoints(const Coordinates& points) : all_(points) {
  const auto& [x, y] = points;
  // Unequal vectors are left to `Location` to refuse.
  if (x.size() != y.size()) return;
  // Infinite values count as located, so `Location::Of` still refuses them.
  const auto has_location = [&](std::size_t i) { return !std::isnan(x[i]) && !std::isnan(y[i]); };
  for (std::size_t i = 0; i < x.size() && all_located_; ++i) all_located_ = has_location(i);
  // `located_` and `rows_` stay empty here, and `Points()` hands out the original without a copy.
  if (all_located_) return;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!has_location(i)) continue;
    rows_.push_back(static_cast<int>(i));
    located_.x.push_back(x[i]);
    located_.y.push_back(y[i]);
  }
}

GwtArray LocatedPoints::ToAllPoints(GwtArray weights) const {
  if (all_located_) return weights;
  GwtArray all(all_.x.size());
  for (std::size_t i = 0; i < weights.size(); ++i) {
    GwtElement& element = all[rows_[i]];
    element.SetSize(weights[i].Size());
    // Both ends are renumbered: with x = {1, NaN, 3}, `rows_` is {0, 2}, so neighbour 1 becomes
    // row 2 and the element of row 1 stays empty.
    for (const auto& [j, weight] : weights[i].GetData()) element.Push({rows_[j], weight});
  }
  return all;
}
