/*
 * Holds one coordinate pair as a shape record, with the point itself as its mean center.
 */
#pragma once

#include "io/AbstractShape.h"

/// A point record. Empty means at the origin; `iShapeFile::RecordType` tells a null record.
class Ppoint : public AbstractShape {
 public:
  explicit Ppoint(int id = 0) : AbstractShape(id) {}

  void AssignPoint(double x, double y) { point_ = {x, y}; }

  Box GetBox() const override { return Box(point_); }
  Point MeanCenter() const override { return point_; }
  // Multipoint is refused as well, although a single point could be stored as one.
  bool CanBe(Shapefile::ShapeType type) const override { return type == Shapefile::POINT; }
  std::int64_t ContentLength() const override;
  [[nodiscard]] bool WriteBinary(std::ostream& out) const override;
  void WriteText(std::ostream& out) const override;
  void ReadText(std::istream& in) override;

 protected:
  bool Decode(std::string_view body) override;
  // Gives the same contents as a real point at (0, 0), so they cannot show that a record was
  // cleared.
  void Clear() override { point_ = {}; }

 private:
  Point point_;
};
