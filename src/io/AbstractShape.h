#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "io/ShapefileModel.h"

class iShapeFile;

/// One record of a main file, for code that reads or writes a layer a record at a time.
class AbstractShape {
 public:
  virtual ~AbstractShape() = default;

  virtual Box GetBox() const = 0;
  /// The centre of the area, or `MeanCenter` for a shape that has none.
  virtual Point Centroid() const { return MeanCenter(); }
  /// The mean of the points; the origin when there are none.
  virtual Point MeanCenter() const = 0;

  /// Whether a record of that plain type has the contents of this shape.
  virtual bool CanBe(Shapefile::ShapeType type) const = 0;
  /// In 16-bit words, the shape type included.
  virtual std::int64_t ContentLength() const = 0;

  /// Writes what follows the shape type. False for contents that could not be read back.
  [[nodiscard]] virtual bool WriteBinary(std::ostream& out) const = 0;

  /// Reads the record whose header `in` has just read, and takes its `RecordCount` for an id. The
  /// shape is empty after a null record, and after a failure, which also fails the stream.
  [[nodiscard]] bool ReadBinary(iShapeFile& in);

  /// The id line with the number of points, then a line for each point.
  virtual void WriteText(std::ostream& out) const = 0;
  /// Fails the stream on anything but that form.
  virtual void ReadText(std::istream& in) = 0;

  /// At most 19 bytes.
  const std::string& Id() const { return id_; }
  void SetIdNumber(int number);
  /// Drops leading blanks.
  void SetIdText(std::string_view text);
  /// The next integer or quoted label in the stream, or 0 when it has neither.
  void ReadIdText(std::istream& in);
  /// The id, in quotes unless it begins like a number, and the count.
  void WriteIdLine(std::ostream& out, int count) const;

 protected:
  explicit AbstractShape(int id) { SetIdNumber(id); }
  AbstractShape(const AbstractShape&) = default;
  AbstractShape(AbstractShape&&) = default;
  AbstractShape& operator=(const AbstractShape&) = default;
  AbstractShape& operator=(AbstractShape&&) = default;

  virtual bool Decode(std::string_view body) = 0;
  virtual void Clear() = 0;

 private:
  std::string id_;
};
