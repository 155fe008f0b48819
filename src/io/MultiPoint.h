#pragma once

#include <span>
#include <vector>

#include "io/AbstractShape.h"

/// A record of several points, and the base of those whose points make up parts.
class MultiPoint : public AbstractShape {
 public:
  explicit MultiPoint(int id = 0, std::span<const Point> points = {});

  int NumPoints() const { return static_cast<int>(points_.size()); }
  std::span<const Point> Points() const { return points_; }

  /// Replaces the box, which after reading is the one stored in the file, by that of the points.
  void ComputeBox() { box_ = Box::Around(points_); }

  Box GetBox() const override { return box_; }
  Point MeanCenter() const override;
  bool CanBe(Shapefile::ShapeType type) const override { return type == Shapefile::MULTI_POINT; }
  std::int64_t ContentLength() const override;
  [[nodiscard]] bool WriteBinary(std::ostream& out) const override;
  void WriteText(std::ostream& out) const override;
  void ReadText(std::istream& in) override;

 protected:
  bool Decode(std::string_view body) override;
  void Clear() override;

  std::vector<Point> points_;
  Box box_;
};
