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
  if (!std::isfinite(location.Diagonal())) return std::nullopt;
  return location;
}

Location::Location(std::vector<Point> points, DistanceMetric metric)
    : points_(std::move(points)), metric_(metric) {}

Location::Position Location::SearchPosition(int i) const {
  const auto& [x, y] = points_[i];
  if (metric_ == DistanceMetric::euclidean) return {x, y, 0};
  const double longitude = x * GenUtils::kRadiansPerDegree;
  const double colatitude = (90 - y) * GenUtils::kRadiansPerDegree;
  return {std::sin(colatitude) * std::cos(longitude), std::sin(colatitude) * std::sin(longitude),
          std::cos(colatitude)};
}

double Location::SearchRadius(double distance) const {
  // The law of cosines can miss a very small angle by the root of the machine's precision.
  constexpr double kAngleError = 1e-7;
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
