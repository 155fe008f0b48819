#pragma once

#include <cstdint>
#include <span>

#include "io/ShapefileFormat.h"

class AbstractShape;
class oShapeFile;

/// The header of a main or an index file, which keeps up with the shapes while they are written.
class ShapeFileHdr {
 public:
  /// That of a file without records.
  explicit ShapeFileHdr(Shapefile::ShapeType type);
  /// The z and m ranges are dropped.
  explicit ShapeFileHdr(std::span<const char, Shapefile::kHeaderSize> bytes);

  void MakeBuffer(std::span<char, Shapefile::kHeaderSize> bytes) const;

  const Shapefile::Header& Fields() const { return header_; }
  Shapefile::ShapeType ShapeType() const { return header_.shape_type; }
  Box BoundingBox() const { return Shapefile::GetBox(header_); }
  void SetBoundingBox(const Box& box) { Shapefile::SetBox(header_, box); }
  /// In 16-bit words.
  std::int32_t FileLength() const { return header_.file_length; }
  void SetFileLength(std::int32_t words) { header_.file_length = words; }

  /// Counts one more record. The first shape's box replaces the header's and later ones extend it.
  /// False, with nothing changed, when the file would become too long for the format.
  [[nodiscard]] bool AddShape(const AbstractShape& shape);

  /// Writes the final headers over the provisional ones.
  void Replace(oShapeFile& main, oShapeFile& index, int num_records) const;

 private:
  Shapefile::Header header_;
};
