/*
 * Adds the starts of parts to the points and box of `MultiPoint`, so that a polygon or polyline is
 * one flat list of points cut at those starts. Text is written and read by the base first, because
 * the line of parts follows the points.
 */
#include "io/Shape.h"

#include <array>
#include <istream>
#include <ostream>

#include "io/ShapefileFormat.h"

Box Shape::AssignPointData(std::span<const std::int32_t> parts, std::span<const Point> points) {
  parts_.assign(parts.begin(), parts.end());
  points_.assign(points.begin(), points.end());
  ComputeBox();
  return box_;
}

Box Shape::AssignPointData(std::span<const Point> points) {
  return AssignPointData(std::array<std::int32_t, 1>{0}, points);
}

Point Shape::Centroid() const {
  // Measured from a point nearby, so that large coordinates do not cancel.
  const Point origin = MeanCenter();
  const auto offset = [&](int i) {
    return Point(points_[i].x - origin.x, points_[i].y - origin.y);
  };

  double twice_area = 0;
  Point moment;
  for (int part = 0; part < NumParts(); ++part) {
    const int end = part + 1 < NumParts() ? parts_[part + 1] : NumPoints();
    for (int i = parts_[part]; i < end; ++i) {
      const Point a = offset(i);
      // The last point is joined to the first of its part. In a ring that is already closed the
      // two are equal, and the step adds 0.
      const Point b = offset(i + 1 < end ? i + 1 : parts_[part]);
      const double cross = a.x * b.y - b.x * a.y;
      twice_area += cross;
      moment += {(a.x + b.x) * cross, (a.y + b.y) * cross};
    }
  }
  if (twice_area == 0) return origin;
  // The usual divisor is six times the signed area, hence 3 * `twice_area`. The square (0, 0), (0,
  // 2), (2, 2), (2, 0) has four cross products of -2 and moments that cancel, which leaves its
  // center (1, 1).
  return {origin.x + moment.x / (3 * twice_area), origin.y + moment.y / (3 * twice_area)};
}

bool Shape::CanBe(Shapefile::ShapeType type) const {
  return type == Shapefile::POLYGON || type == Shapefile::POLY_LINE;
}

std::int64_t Shape::ContentLength() const {
  return Shapefile::MultiPartContentLength(std::ssize(parts_), std::ssize(points_));
}

bool Shape::WriteBinary(std::ostream& out) const {
  return Shapefile::WriteMultiPart(out, box_, parts_, points_);
}

bool Shape::Decode(std::string_view body) {
  return Shapefile::DecodeMultiPart(body, box_, parts_, points_);
}

void Shape::Clear() {
  MultiPoint::Clear();
  parts_.clear();
}

void Shape::WriteText(std::ostream& out) const {
  MultiPoint::WriteText(out);
  out << NumParts();
  for (const std::int32_t start : parts_) out << ' ' << start;
  out << '\n';
}

void Shape::ReadText(std::istream& in) {
  // The base calls the virtual `Clear`, which empties `parts_` too, so the loop below starts from
  // none.
  MultiPoint::ReadText(in);
  int count = 0;
  in >> count;
  for (std::int32_t start; NumParts() < count && in >> start;) parts_.push_back(start);
  // `Centroid` uses the starts as indexes without testing them, so starts that do not fit the
  // points must not be kept.
  if (!in || !Shapefile::PartsCover(parts_, points_)) {
    Clear();
    in.setstate(std::ios::failbit);
  }
}
