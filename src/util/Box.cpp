#include "util/Box.h"

#include <istream>
#include <ostream>

#include "util/Geometry.h"

Box Box::Around(std::span<const Point> points) {
  if (points.empty()) return {};
  Box box(points.front());
  for (const Point& point : points) box += point;
  return box;
}

double Box::Width(DistanceMetric metric) const {
  if (metric == DistanceMetric::euclidean) return Bmax.x - Bmin.x;
  return GenUtils::ComputeArcDistMiles(Bmin.x, Bmin.y, Bmax.x, Bmin.y);
}

double Box::Height(DistanceMetric metric) const {
  if (metric == DistanceMetric::euclidean) return Bmax.y - Bmin.y;
  return GenUtils::ComputeArcDistMiles(Bmin.x, Bmin.y, Bmin.x, Bmax.y);
}

std::ostream& WriteBoxText(std::ostream& out, const Box& box) {
  WritePointText(out, box.Bmin) << ' ';
  return WritePointText(out, box.Bmax);
}

std::istream& ReadBoxText(std::istream& in, Box& box) {
  ReadPointText(in, box.Bmin);
  return ReadPointText(in, box.Bmax);
}

std::ostream& WriteBoxBinary(std::ostream& out, const Box& box) {
  WritePointBinary(out, box.Bmin);
  return WritePointBinary(out, box.Bmax);
}

std::istream& ReadBoxBinary(std::istream& in, Box& box) {
  ReadPointBinary(in, box.Bmin);
  return ReadPointBinary(in, box.Bmax);
}
