/*
 * Keeps a list of points with their box, and hands the binary form to the shared shapefile
 * routines. The box is worked out from the points on construction and after reading text, while
 * decoding fills both from the record.
 */
#include "io/MultiPoint.h"

#include <istream>
#include <ostream>

#include "io/ShapefileFormat.h"

MultiPoint::MultiPoint(int id, std::span<const Point> points)
    : AbstractShape(id), points_(points.begin(), points.end()), box_(Box::Around(points)) {}

Point MultiPoint::MeanCenter() const {
  if (points_.empty()) return {};
  Point sum;
  for (const Point& point : points_) sum += point;
  return {sum.x / NumPoints(), sum.y / NumPoints()};
}

std::int64_t MultiPoint::ContentLength() const {
  return Shapefile::MultiPointContentLength(std::ssize(points_));
}

bool MultiPoint::WriteBinary(std::ostream& out) const {
  return Shapefile::WriteMultiPoint(out, box_, points_);
}

bool MultiPoint::Decode(std::string_view body) {
  return Shapefile::DecodeMultiPoint(body, box_, points_);
}

void MultiPoint::Clear() {
  points_.clear();
  box_ = {};
}

void MultiPoint::WriteText(std::ostream& out) const {
  WriteIdLine(out, NumPoints());
  for (const Point& point : points_) WritePointText(out, point) << '\n';
}

void MultiPoint::ReadText(std::istream& in) {
  Clear();
  ReadIdText(in);
  int count = 0;
  if (in >> count && count < 0) in.setstate(std::ios::failbit);
  // Nothing is reserved for `count`, so one that is too large costs no memory: the loop stops at
  // the first point that cannot be read and keeps those before it.
  for (Point point; NumPoints() < count && ReadPointText(in, point);) points_.push_back(point);
  ComputeBox();
}
