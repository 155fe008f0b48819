#pragma once

#include <cstdint>
#include <iosfwd>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "io/ShapefileModel.h"

class InputFile;

// The bytes of a main file and an index file, for the whole-file and the streaming routes alike.
namespace Shapefile {

inline constexpr int kWordSize = 2;
inline constexpr int kHeaderSize = 100;

// Lengths in words. Those of contents count the shape type.
inline constexpr int kHeaderLength = kHeaderSize / kWordSize;
inline constexpr int kIndexRecordLength = 4;
inline constexpr int kRecordHeaderLength = 4;
inline constexpr int kNullContentLength = 2;
inline constexpr int kPointContentLength = 10;
inline constexpr std::int64_t kMaxFileLength = std::numeric_limits<std::int32_t>::max();

constexpr std::int64_t MultiPointContentLength(std::int64_t points) { return 20 + 8 * points; }

constexpr std::int64_t MultiPartContentLength(std::int64_t parts, std::int64_t points) {
  return 22 + 2 * parts + 8 * points;
}

constexpr std::int64_t IndexFileLength(std::int64_t records) {
  return kHeaderLength + kIndexRecordLength * records;
}

/// The type without its z and m values.
ShapeType PlainType(ShapeType type);

/// That of a file of our own, before its length, type and box are known.
void InitHeader(Header& header);
int CalcNumIndexRecords(const Header& header);
Box GetBox(const Header& header);
void SetBox(Header& header, const Box& box);

Header DecodeHeader(std::span<const char, kHeaderSize> bytes);
void EncodeHeader(const Header& header, std::span<char, kHeaderSize> bytes);

/// Both fail on a box that is not finite. Code and version are not tested.
[[nodiscard]] bool ReadHeader(InputFile& file, Header& header);
[[nodiscard]] bool WriteHeader(std::ostream& out, const Header& header);

[[nodiscard]] bool ReadIndexRecord(InputFile& file, IndexRecord& record);
void WriteIndexRecord(std::ostream& out, const IndexRecord& record);

/// What every record of a main file begins with.
struct RecordStart {
  RecordHeader header;
  ShapeType shape_type = NULL_SHAPE;

  /// The number of bytes that follow the shape type.
  std::int64_t BodySize() const {
    return kWordSize * (std::int64_t{header.content_length} - kNullContentLength);
  }
};

/// Fails unless the whole record lies within the file.
[[nodiscard]] bool ReadRecordStart(InputFile& file, RecordStart& start);
void WriteRecordStart(std::ostream& out, const RecordStart& start);

/// Whether the parts start from 0, never descend and never pass the end of the points.
bool PartsCover(std::span<const std::int32_t> parts, std::span<const Point> points);

// A record's body is what follows its shape type. The decoders ignore z and m values, and refuse
// counts that exceed the body, parts out of order and coordinates that are not finite. The writers
// refuse whatever the decoders would.

[[nodiscard]] bool DecodePoint(std::string_view body, Point& point);
[[nodiscard]] bool DecodeMultiPoint(std::string_view body, Box& box, std::vector<Point>& points);
[[nodiscard]] bool DecodeMultiPart(std::string_view body, Box& box,
                                   std::vector<std::int32_t>& parts, std::vector<Point>& points);

[[nodiscard]] bool WritePoint(std::ostream& out, const Point& point);
[[nodiscard]] bool WriteMultiPoint(std::ostream& out, const Box& box,
                                   std::span<const Point> points);
[[nodiscard]] bool WriteMultiPart(std::ostream& out, const Box& box,
                                  std::span<const std::int32_t> parts,
                                  std::span<const Point> points);

// What to tell the user of a header that was refused, of a layer longer than `kMaxFileLength` and
// of a record that was refused.
inline constexpr char kHeaderError[] = "Problem writing shapefile header";
wxString TooLargeError(const wxString& path);
wxString BadRecordError(const wxString& path, int record_number);
/// For a main file or an index that the readers refuse.
wxString UnreadableError(const wxString& path);
/// For a layer whose table has another number of rows.
wxString CountMismatchError(std::size_t shapes, std::size_t records);

}  // namespace Shapefile
