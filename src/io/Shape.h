#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "io/MultiPoint.h"

/// A polygon or polyline record. Its text form ends with a line that has the number of parts and
/// their starts.
class Shape : public MultiPoint {
 public:
  explicit Shape(int id = 0) : MultiPoint(id) {}

  int NumParts() const { return static_cast<int>(parts_.size()); }
  /// Where each part begins in `Points`: from 0, never descending, never past the end.
  std::span<const std::int32_t> Parts() const { return parts_; }

  /// Replaces the contents and returns their box.
  Box AssignPointData(std::span<const std::int32_t> parts, std::span<const Point> points);
  /// The same for one part.
  Box AssignPointData(std::span<const Point> points);

  /// The parts are taken as rings, with holes running against the outer rings.
  Point Centroid() const override;
  bool CanBe(Shapefile::ShapeType type) const override;
  std::int64_t ContentLength() const override;
  [[nodiscard]] bool WriteBinary(std::ostream& out) const override;
  void WriteText(std::ostream& out) const override;
  void ReadText(std::istream& in) override;

 protected:
  bool Decode(std::string_view body) override;
  void Clear() override;

 private:
  std::vector<std::int32_t> parts_;
};

class PolygonShape : public Shape {
 public:
  using Shape::Shape;

  bool CanBe(Shapefile::ShapeType type) const override { return type == Shapefile::POLYGON; }
};

/// A polygon on its way into a boundary text file.
using BoundaryShape = PolygonShape;
