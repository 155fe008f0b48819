#pragma once

#include <array>
#include <optional>
#include <vector>

#include "util/Box.h"
#include "util/Coordinates.h"
#include "weights/GwtElement.h"

/// Points under a metric, for the builders of distance weights.
///
/// Searches run in a space where straight lines rank pairs as the metric does: the plane itself, or
/// for arcs the points of a sphere with a radius of 1. That has no seam at 180 degrees or the
/// poles.
class Location {
 public:
  using Position = std::array<double, 3>;

  /// Nothing unless x and y are equally long, and every distance between the points is a number.
  static std::optional<Location> Of(const Coordinates& points, DistanceMetric metric);

  int Count() const { return static_cast<int>(points_.size()); }
  /// Of the search space. A position in the plane ends in 0.
  int Dimensions() const { return metric_ == DistanceMetric::arc ? 3 : 2; }

  Position SearchPosition(int i) const;
  /// No two points within `distance` of each other lie farther apart in the search space.
  double SearchRadius(double distance) const;

  double Distance(int i, int j) const;
  bool Coincide(int i, int j) const { return points_[i] == points_[j]; }
  /// From the lower left to the upper right corner of the box around the points.
  double Diagonal() const;

 private:
  Location(std::vector<Point> points, DistanceMetric metric);

  std::vector<Point> points_;
  DistanceMetric metric_;
};

/// The points that have a location: one whose x or y is NaN, as that of a record without a shape,
/// has none. Such a point has no neighbours and is nobody's neighbour.
class LocatedPoints {
 public:
  /// `points` must outlive this.
  explicit LocatedPoints(const Coordinates& points);
  LocatedPoints(const LocatedPoints&) = delete;
  LocatedPoints& operator=(const LocatedPoints&) = delete;

  /// Those that have a location, in their order.
  const Coordinates& Points() const { return all_located_ ? all_ : located_; }
  std::size_t NumUnlocated() const { return all_.x.size() - Points().x.size(); }
  /// Weights between `Points()` as weights between all points.
  GwtArray ToAllPoints(GwtArray weights) const;

 private:
  const Coordinates& all_;
  bool all_located_ = true;
  Coordinates located_;
  std::vector<int> rows_;  ///< Among all points, of each located one; empty when all are located.
};
