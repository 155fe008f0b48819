#pragma once

#include <algorithm>
#include <iosfwd>

/// A point of the plane. Points are compared exactly.
struct Point {
  double x = 0;
  double y = 0;

  constexpr Point() = default;
  constexpr Point(double x, double y) : x(x), y(y) {}

  constexpr Point& operator+=(const Point& other) {
    x += other.x;
    y += other.y;
    return *this;
  }

  friend constexpr bool operator==(const Point&, const Point&) = default;
};

/// Each coordinate is compared on its own, so the result may be neither `a` nor `b`.
constexpr Point PointMin(const Point& a, const Point& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

constexpr Point PointMax(const Point& a, const Point& b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

/// "x y" with 19 significant digits, a precision that stays set on the stream.
std::ostream& WritePointText(std::ostream& out, const Point& point);

/// Reads the next two numbers, passing over whatever stands before each.
std::istream& ReadPointText(std::istream& in, Point& point);

/// x, then y, as little-endian doubles.
std::ostream& WritePointBinary(std::ostream& out, const Point& point);
std::istream& ReadPointBinary(std::istream& in, Point& point);
