/*
 * Builds shapefiles and dBASE tables as strings of bytes. The shape functions return a record's
 * contents together with its points; LayerBytes numbers the records, indexes them and puts headers
 * in front, with a box taken from the points. DbfBytes makes the table on its own, and nothing
 * reaches the disk until WriteTo.
 */
#include "support/FileBytes.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// The order is least x, least y, greatest x, greatest y. Without points the box is all zeros, as
// minmax needs at least one.
std::string BoxBytes(const std::vector<Point>& points) {
  if (points.empty()) return Doubles({0, 0, 0, 0});
  const auto [left, right] = std::ranges::minmax(points, {}, &Point::x);
  const auto [bottom, top] = std::ranges::minmax(points, {}, &Point::y);
  return Doubles({left.x, bottom.y, right.x, top.y});
}

// The format counts lengths and offsets in 16-bit words, so the 100-byte header is 50. Contents
// must have an even number of bytes.
std::int32_t Words(std::size_t bytes) { return static_cast<std::int32_t>(bytes / 2); }

// The header takes 4 + 20 + 4 + 4 + 4 + 32 + 32 = 100 bytes. The file code and length are
// big-endian, the rest little-endian. The last 32 bytes, the z and m ranges, stay zero.
std::string WithHeader(int type, const std::vector<Point>& points, const std::string& records) {
  return BigEndian(9994) + std::string(20, 0) + BigEndian(Words(100 + records.size())) +
         LittleEndian(1000) + LittleEndian(type) + BoxBytes(points) + std::string(32, 0) + records;
}

}  // namespace

// The lowest byte comes first: 258 in two bytes is 2, 1.
std::string LittleEndian(std::int64_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

std::string BigEndian(std::int32_t value) {
  const std::string bytes = LittleEndian(value);
  return {bytes.rbegin(), bytes.rend()};
}

std::string Doubles(const std::vector<double>& values) {
  std::string bytes;
  for (const double value : values) bytes += LittleEndian(std::bit_cast<std::int64_t>(value), 8);
  return bytes;
}

std::string Patched(std::string bytes, std::size_t offset, std::string_view patch) {
  // A patch that runs past the end lengthens the string; an offset beyond the end throws.
  return std::move(bytes.replace(offset, patch.size(), patch));
}

std::string DbfBytes(const std::vector<FieldBytes>& fields, const std::vector<RowBytes>& rows) {
  std::string descriptors;
  // Starts at 1 for the deletion mark, the blank in front of each row below.
  int record_length = 1;
  for (const auto& [name, type, length, decimals] : fields) {
    // Each descriptor is 32 bytes: 11 for the name, filled up with zeros, then 1 + 4 + 1 + 1 + 14.
    // A longer name would shift all that follows.
    descriptors += Patched(std::string(11, 0), 0, name) + type + std::string(4, 0) +
                   LittleEndian(length, 1) + LittleEndian(decimals, 1) + std::string(14, 0);
    record_length += length;
  }

  // The header length is 32 bytes, the descriptors and the 0x0D that ends them: 65 for one field.
  std::string bytes = std::string{3, 124, 3, 5} + LittleEndian(std::ssize(rows)) +
                      LittleEndian(33 + std::ssize(descriptors), 2) +
                      LittleEndian(record_length, 2) + std::string(20, 0) + descriptors + '\x0D';
  for (const RowBytes& row : rows) {
    bytes += ' ';
    for (std::size_t i = 0; i < fields.size(); ++i) {
      // A cell must not be longer than its field, since the unsigned difference would wrap round.
      bytes += std::string(fields[i].length - row.at(i).size(), ' ') + row[i];
    }
  }
  return bytes + '\x1A';
}

ShapeBytes NullBytes() { return {LittleEndian(0), {}}; }

ShapeBytes PointBytes(const Point& point, int type) {
  return {LittleEndian(type) + Doubles({point.x, point.y}), {point}};
}

ShapeBytes PolygonBytes(const std::vector<RingPoints>& rings, int type) {
  std::vector<Point> points;
  std::string starts;
  std::string coordinates;
  for (const RingPoints& ring : rings) {
    // The index of the ring's first point among all points: two squares of five points start at 0
    // and 5.
    starts += LittleEndian(std::ssize(points));
    for (const Point& point : ring) {
      points.push_back(point);
      coordinates += Doubles({point.x, point.y});
    }
  }
  return {LittleEndian(type) + BoxBytes(points) + LittleEndian(std::ssize(rings)) +
              LittleEndian(std::ssize(points)) + starts + coordinates,
          points};
}

RingPoints Square(double x, double y, double side) {
  return {{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}, {x, y}};
}

LayerBytes::LayerBytes(int type, const std::vector<ShapeBytes>& records, std::string dbf)
    : dbf(std::move(dbf)) {
  std::vector<Point> points;
  int number = 0;
  for (const ShapeBytes& record : records) {
    const std::string length = BigEndian(Words(record.bytes.size()));
    // `shp` has no header yet, hence the 100. After one point record, 8 bytes of record header and
    // 20 of contents, the next offset is 128 bytes, or 64 words.
    shx += BigEndian(Words(100 + shp.size())) + length;
    shp += BigEndian(++number) + length + record.bytes;
    points.insert(points.end(), record.points.begin(), record.points.end());
  }
  shp = WithHeader(type, points, shp);
  shx = WithHeader(type, points, shx);
}

wxString LayerBytes::WriteTo(const TempFolder& folder, const wxString& name) const {
  folder.Write(name + ".shx", shx);
  folder.Write(name + ".dbf", dbf);
  return folder.Write(name + ".shp", shp);
}

LayerBytes SquaresLayer(int rows, int columns) {
  std::vector<ShapeBytes> squares;
  std::vector<RowBytes> ids;
  for (int i = 0; i < rows * columns; ++i) {
    // With 3 columns, i = 4 gives the square at x 1, y 1, with ID 5.
    squares.push_back(PolygonBytes({Square(i % columns, i / columns)}));
    ids.push_back({std::to_string(i + 1)});
  }
  return {5, squares, DbfBytes({{"ID", 'N', 8}}, ids)};
}
