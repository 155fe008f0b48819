/*
 * Translates between the model and the bytes of the files. Headers and record starts are handled
 * field by field because they mix byte orders, while points, boxes and part lists are copied in
 * whole blocks. The decoders take values off the front of a view, so the order of their calls is
 * the order of the fields in the file. Decoders and writers share the same tests for finite
 * coordinates and ordered parts. The functions that return wxString only word the messages for
 * failures.
 */
#include "io/ShapefileFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ostream>
#include <type_traits>

#include "io/InputFile.h"
#include "io/WriteError.h"
#include "util/ByteOrder.h"
#include "util/FileNames.h"

namespace Shapefile {
namespace {

constexpr std::int32_t kFileCode = 9994;
constexpr std::int32_t kVersion = 1000;

// Byte positions within the header. The eight doubles from 36 on end at 36 + 8 * 8 = 100, the size
// of the header.
enum HeaderByte {
  kFileCodeAt = 0,
  kFileLengthAt = 24,
  kVersionAt = 28,
  kShapeTypeAt = 32,
  kRangesAt = 36,
};

// The order is that of the file, since the position in this list gives the byte position:
// `bbox_z_min` is number 4 and lies at 36 + 4 * 8 = 68. Reordering the list would change the
// format for reading and writing alike.
constexpr std::array kRanges = {&Header::bbox_x_min, &Header::bbox_y_min, &Header::bbox_x_max,
                                &Header::bbox_y_max, &Header::bbox_z_min, &Header::bbox_z_max,
                                &Header::bbox_m_min, &Header::bbox_m_max};

constexpr int kIntSize = sizeof(std::int32_t);

// Points and boxes lie in memory as they do in a file.
static_assert(sizeof(Point) == 2 * sizeof(double) && sizeof(Box) == 2 * sizeof(Point));
// Without this, copying them with `memcpy` would be undefined.
static_assert(std::is_trivially_copyable_v<Point> && std::is_trivially_copyable_v<Box>);

/// Moves the value out of the front of `bytes`.
template <class Value>
bool Take(std::string_view& bytes, Value& value) {
  if (bytes.size() < sizeof value) return false;
  // The bytes are copied without swapping, which relies on the host having the file's
  // little-endian order. `memcpy` also copes with a position that is not aligned for the type.
  std::memcpy(&value, bytes.data(), sizeof value);
  bytes.remove_prefix(sizeof value);
  return true;
}

template <class Value>
bool Take(std::string_view& bytes, std::int32_t count, std::vector<Value>& values) {
  // The count comes from the file, so it is tested against the bytes at hand before `resize`. A
  // damaged count thus cannot ask for a huge amount of memory, and a negative one is caught before
  // it turns unsigned.
  if (count < 0 || bytes.size() < count * sizeof(Value)) return false;
  values.resize(count);
  // An empty vector may have a null `data()`, which `memcpy` must not be given even for zero
  // bytes.
  if (count > 0) std::memcpy(values.data(), bytes.data(), count * sizeof(Value));
  bytes.remove_prefix(count * sizeof(Value));
  return true;
}

template <class Value>
void WriteAll(std::ostream& out, std::span<const Value> values) {
  out.write(reinterpret_cast<const char*>(values.data()), values.size_bytes());
}

void WriteCount(std::ostream& out, std::size_t count) {
  WriteLittleEndian(out, static_cast<std::int32_t>(count));
}

bool IsFinite(const Point& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

bool AreFinite(const Box& box, std::span<const Point> points = {}) {
  return IsFinite(box.Bmin) && IsFinite(box.Bmax) && std::ranges::all_of(points, IsFinite);
}

}  // namespace

// Types without a plain counterpart, such as MULTI_PATCH or an unknown code, come back as they
// are, so callers still have to refuse them.
ShapeType PlainType(ShapeType type) {
  switch (type) {
    case POINT_Z:
    case POINT_M: return POINT;
    case POLY_LINE_Z:
    case POLY_LINE_M: return POLY_LINE;
    case POLYGON_Z:
    case POLYGON_M: return POLYGON;
    case MULTI_POINT_Z:
    case MULTI_POINT_M: return MULTI_POINT;
    default: return type;
  }
}

// Fields not named here become zero, so whatever the header held before is lost.
void InitHeader(Header& header) { header = {.file_code = kFileCode, .version = kVersion}; }

// 62 words give (62 - 50) / 4 = 3 records, and words left over are dropped. The subtraction is
// done in 64 bits because a very negative length would overflow 32. A length well below 50 gives a
// negative count, so `ReadIndex` tests the length first.
int CalcNumIndexRecords(const Header& header) {
  return static_cast<int>((std::int64_t{header.file_length} - kHeaderLength) / kIndexRecordLength);
}

Box GetBox(const Header& header) {
  return {{header.bbox_x_min, header.bbox_y_min}, {header.bbox_x_max, header.bbox_y_max}};
}

void SetBox(Header& header, const Box& box) {
  header.bbox_x_min = box.Bmin.x;
  header.bbox_y_min = box.Bmin.y;
  header.bbox_x_max = box.Bmax.x;
  header.bbox_y_max = box.Bmax.y;
}

Header DecodeHeader(std::span<const char, kHeaderSize> bytes) {
  Header header{.file_code = LoadBigEndianInt(&bytes[kFileCodeAt]),
                .file_length = LoadBigEndianInt(&bytes[kFileLengthAt]),
                .version = LoadLittleEndian<std::int32_t>(&bytes[kVersionAt]),
                .shape_type = ShapeType{LoadLittleEndian<std::int32_t>(&bytes[kShapeTypeAt])}};
  for (std::size_t i = 0; i < kRanges.size(); ++i) {
    header.*kRanges[i] = LoadLittleEndian<double>(&bytes[kRangesAt + i * sizeof(double)]);
  }
  return header;
}

void EncodeHeader(const Header& header, std::span<char, kHeaderSize> bytes) {
  // The bytes between the file code and the length belong to no field, and would otherwise hold
  // whatever the buffer held.
  std::ranges::fill(bytes, 0);
  StoreBigEndianInt(&bytes[kFileCodeAt], header.file_code);
  StoreBigEndianInt(&bytes[kFileLengthAt], header.file_length);
  StoreLittleEndian(&bytes[kVersionAt], header.version);
  StoreLittleEndian<std::int32_t>(&bytes[kShapeTypeAt], header.shape_type);
  for (std::size_t i = 0; i < kRanges.size(); ++i) {
    StoreLittleEndian(&bytes[kRangesAt + i * sizeof(double)], header.*kRanges[i]);
  }
}

bool ReadHeader(InputFile& file, Header& header) {
  const auto bytes = file.Take(kHeaderSize);
  if (!bytes) return false;
  header = DecodeHeader(std::span(*bytes).first<kHeaderSize>());
  // The header has been overwritten by now, even when this fails. The z and m ranges are left
  // untested.
  return AreFinite(GetBox(header));
}

bool WriteHeader(std::ostream& out, const Header& header) {
  std::array<char, kHeaderSize> bytes;
  EncodeHeader(header, bytes);
  // With a box that is not finite, nothing reaches the stream.
  return AreFinite(GetBox(header)) && out.write(bytes.data(), bytes.size());
}

bool ReadIndexRecord(InputFile& file, IndexRecord& record) {
  const auto bytes = file.Take(kIndexRecordLength * kWordSize);
  if (!bytes) return false;
  record = {LoadBigEndianInt(bytes->data()), LoadBigEndianInt(bytes->data() + kIntSize)};
  return true;
}

void WriteIndexRecord(std::ostream& out, const IndexRecord& record) {
  WriteBigEndianInt(out, record.offset);
  WriteBigEndianInt(out, record.content_length);
}

bool ReadRecordStart(InputFile& file, RecordStart& start) {
  const auto bytes = file.Take(3 * kIntSize);
  if (!bytes) return false;
  start.header = {LoadBigEndianInt(bytes->data()), LoadBigEndianInt(bytes->data() + kIntSize)};
  start.shape_type = ShapeType{LoadLittleEndian<std::int32_t>(bytes->data() + 2 * kIntSize)};
  // The body size is negative when the content is too short for its own shape type: 1 word gives 2
  // * (1 - 2) = -2. A point's 10 words give 16 bytes, its two doubles.
  return start.BodySize() >= 0 && start.BodySize() <= file.Remaining();
}

void WriteRecordStart(std::ostream& out, const RecordStart& start) {
  WriteBigEndianInt(out, start.header.record_number);
  WriteBigEndianInt(out, start.header.content_length);
  WriteLittleEndian<std::int32_t>(out, start.shape_type);
}

// Testing the first, the order and the last is enough to keep all starts within the points, which
// `MultiPartContents::Part` relies on. Equal starts are allowed and mean an empty part: {0, 3, 3}
// over 5 points gives parts of 3, 0 and 2 points.
bool PartsCover(std::span<const std::int32_t> parts, std::span<const Point> points) {
  if (parts.empty()) return points.empty();
  return parts.front() == 0 && std::ranges::is_sorted(parts) && parts.back() <= std::ssize(points);
}

bool DecodePoint(std::string_view body, Point& point) {
  return Take(body, point) && IsFinite(point);
}

bool DecodeMultiPoint(std::string_view body, Box& box, std::vector<Point>& points) {
  std::int32_t num_points = 0;
  return Take(body, box) && Take(body, num_points) && Take(body, num_points, points) &&
         AreFinite(box, points);
}

// One part and 4 points need 32 + 4 + 4 + 4 + 64 = 108 bytes, and bytes after that are ignored. On
// failure the outputs may be partly filled, so callers must discard them.
bool DecodeMultiPart(std::string_view body, Box& box, std::vector<std::int32_t>& parts,
                     std::vector<Point>& points) {
  std::int32_t num_parts = 0;
  std::int32_t num_points = 0;
  return Take(body, box) && Take(body, num_parts) && Take(body, num_points) &&
         Take(body, num_parts, parts) && Take(body, num_points, points) &&
         PartsCover(parts, points) && AreFinite(box, points);
}

bool WritePoint(std::ostream& out, const Point& point) {
  if (!IsFinite(point)) return false;
  WritePointBinary(out, point);
  return true;
}

bool WriteMultiPoint(std::ostream& out, const Box& box, std::span<const Point> points) {
  if (!AreFinite(box, points)) return false;
  WriteBoxBinary(out, box);
  WriteCount(out, points.size());
  WriteAll(out, points);
  return true;
}

bool WriteMultiPart(std::ostream& out, const Box& box, std::span<const std::int32_t> parts,
                    std::span<const Point> points) {
  // All tests come before the first byte, so a refused shape leaves nothing of its body in the
  // stream. True means only that the shape was accepted: a failed write shows in the state of the
  // stream.
  if (!PartsCover(parts, points) || !AreFinite(box, points)) return false;
  WriteBoxBinary(out, box);
  WriteCount(out, parts.size());
  WriteCount(out, points.size());
  WriteAll(out, parts);
  WriteAll(out, points);
  return true;
}

wxString TooLargeError(const wxString& path) {
  return WriteError(path, "the layer is too large for a Shapefile");
}

// Opens the file anew to tell the two cases apart, so the answer reflects its state at the time of
// this call.
wxString UnreadableError(const wxString& path) {
  // A file that cannot be opened is not damaged, and the system says why.
  if (const InputFile file(path); !file) {
    return GenUtils::FileProblem("There was a problem opening", path, file.Error());
  }
  return "There was a problem reading \"" + path + "\". The file is damaged or incomplete.";
}

wxString CountMismatchError(std::size_t shapes, std::size_t records) {
  return wxString::Format("The Shapefile has %zu shapes, but its DBF file has %zu records.", shapes,
                          records);
}

wxString BadRecordError(const wxString& path, int record_number) {
  return WriteError(path, wxString::Format("shape %d is not valid", record_number));
}

}  // namespace Shapefile
