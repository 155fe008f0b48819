#pragma once

#include <iosfwd>
#include <span>

#include "util/Point.h"

enum class DistanceMetric {
  euclidean = 1,
  arc = 2,  ///< Great-circle miles; x is the longitude and y the latitude, in degrees.
};

/// A rectangle along the axes. The corners are kept as given, never reordered.
struct Box {
  Point Bmin;
  Point Bmax;

  constexpr Box() = default;
  constexpr explicit Box(const Point& point) : Bmin(point), Bmax(point) {}
  constexpr Box(const Point& min, const Point& max) : Bmin(min), Bmax(max) {}

  /// The smallest box that covers `points`; the box of the origin when there are none.
  static Box Around(std::span<const Point> points);

  constexpr Point GetMin() const { return Bmin; }
  constexpr Point GetMax() const { return Bmax; }

  /// Grows to cover `other`.
  constexpr Box& Extend(const Box& other) {
    Bmin = PointMin(Bmin, other.Bmin);
    Bmax = PointMax(Bmax, other.Bmax);
    return *this;
  }

  /// Grows to cover `point`.
  constexpr Box& operator+=(const Point& point) { return Extend(Box(point)); }

  /// The length of the lower edge.
  double Width(DistanceMetric metric = DistanceMetric::euclidean) const;
  /// The length of the left edge.
  double Height(DistanceMetric metric = DistanceMetric::euclidean) const;

  friend constexpr bool operator==(const Box&, const Box&) = default;
};

/// `Bmin`, then `Bmax`, in the forms of a `Point`.
std::ostream& WriteBoxText(std::ostream& out, const Box& box);
std::istream& ReadBoxText(std::istream& in, Box& box);
std::ostream& WriteBoxBinary(std::ostream& out, const Box& box);
std::istream& ReadBoxBinary(std::istream& in, Box& box);
