#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "support/TempFolder.h"
#include "util/Point.h"

// Tables and layers put together byte by byte from the descriptions of the formats. They share no
// code with our readers and writers, and so can stand as the expected value for both.

std::string LittleEndian(std::int64_t value, int size = 4);
std::string BigEndian(std::int32_t value);
std::string Doubles(const std::vector<double>& values);

/// `bytes` with `patch` written over them at `offset`.
std::string Patched(std::string bytes, std::size_t offset, std::string_view patch);

struct FieldBytes {
  std::string name;
  char type;
  int length;
  int decimals = 0;
};

using RowBytes = std::vector<std::string>;

/// A table dated 5 March 2024. Cells shorter than their fields are right-aligned.
std::string DbfBytes(const std::vector<FieldBytes>& fields, const std::vector<RowBytes>& rows);

/// A record's contents, from the shape type on. Append to `bytes` for z and m values.
struct ShapeBytes {
  std::string bytes;
  std::vector<Point> points;  ///< For the layer's box.
};

using RingPoints = std::vector<Point>;

ShapeBytes NullBytes();
ShapeBytes PointBytes(const Point& point, int type = 1);
/// Also a polyline, given its type.
ShapeBytes PolygonBytes(const std::vector<RingPoints>& rings, int type = 5);

/// Closed and clockwise, from the lower left corner.
RingPoints Square(double x, double y, double side = 1);

struct LayerBytes {
  LayerBytes(int type, const std::vector<ShapeBytes>& records, std::string dbf = {});

  /// Writes `name`.shp, .shx and .dbf, and returns the path of the first.
  wxString WriteTo(const TempFolder& folder, const wxString& name) const;

  std::string shp;
  std::string shx;
  std::string dbf;
};

/// Unit squares from the origin, row by row upwards, with a field ID that counts them from 1.
LayerBytes SquaresLayer(int rows, int columns);
