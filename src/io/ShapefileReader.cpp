/*
 * Reads whole files into the model, the index first because its number of records tells `ReadMain`
 * how many shapes to expect. The main file is read from front to back, with the layer's type
 * choosing the class of the contents, and each record is placed by its own number. Counts are
 * tested against the size of the file before memory is set aside for them. If a checksum is asked
 * for, it is taken last, over the whole file.
 */
#include "io/ShapefileReader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "io/InputFile.h"
#include "io/ShapefileFormat.h"
#include "util/FileNames.h"

namespace Shapefile {
namespace {

bool Decode(std::string_view body, PointContents& contents) {
  Point point;
  if (!DecodePoint(body, point)) return false;
  contents.x = point.x;
  contents.y = point.y;
  return true;
}

bool Decode(std::string_view body, MultiPartContents& contents) {
  return DecodeMultiPart(body, contents.box, contents.parts, contents.points);
}

/// Null when the record is damaged or of another kind.
template <class Contents>
std::unique_ptr<Contents> ReadContents(InputFile& file, const RecordStart& start) {
  auto contents = std::make_unique<Contents>();
  // Fresh contents carry the plain type of their class, which is kept for the comparison below,
  // while the record's own type, perhaps POLYGON_Z, is stored in its place.
  const ShapeType kind = std::exchange(contents->shape_type, start.shape_type);
  const auto body = file.Take(start.BodySize());
  if (!body) return nullptr;
  // Tested before the type, since a null shape may occur in a layer of whatever kind. Its body has
  // been taken by then, so that the next record is read from the right place.
  if (contents->IsNull()) return contents;
  if (PlainType(start.shape_type) != kind || !Decode(*body, *contents)) return nullptr;
  return contents;
}

template <class Contents>
bool ReadRecords(InputFile& file, std::int64_t count, Main& main) {
  constexpr int kSmallestRecord = (kRecordHeaderLength + kNullContentLength) * kWordSize;
  // A record takes at least (4 + 2) * 2 = 12 bytes, so this bounds the allocation below by the
  // size of the file.
  if (count > file.Remaining() / kSmallestRecord) return false;

  std::vector<MainRecord> records(count);
  for (std::int64_t i = 0; i < count; ++i) {
    RecordStart start;
    if (!ReadRecordStart(file, start)) return false;
    const int number = start.header.record_number;
    // Records may come in a different order, but a filled slot means a repeated number. As `count`
    // different numbers from 1 to `count` must turn up, no slot stays empty.
    if (number < 1 || number > count || records[number - 1].contents_p) return false;

    records[number - 1] = {start.header, ReadContents<Contents>(file, start)};
    if (!records[number - 1].contents_p) return false;
  }
  main.records = std::move(records);
  return true;
}

/// Reads the rest of the file when the checksum of the whole is asked for.
bool ChecksumWhole(InputFile& file, FileChecksum* checksum) {
  if (!checksum) return true;
  // The records may end before the file does, and the checksum has to cover the remaining bytes
  // too.
  file.ReadToEnd();
  const std::optional<FileChecksum> whole = file.WholeChecksum();
  if (whole) *checksum = *whole;
  return whole.has_value();
}

}  // namespace

bool ReadHeader(const wxString& path, Header& header) {
  InputFile file(path);
  return ReadHeader(file, header);
}

bool ReadIndex(const wxString& path, Index& index, FileChecksum* checksum) {
  index = {};
  InputFile file(path);
  // The length test keeps the count below from being negative.
  if (!ReadHeader(file, index.header) || index.header.file_length < kHeaderLength) return false;

  const int count = CalcNumIndexRecords(index.header);
  // The file may be longer than its header says, but not shorter.
  if (IndexFileLength(count) * kWordSize > file.Size()) return false;
  index.records.resize(count);
  return std::ranges::all_of(index.records,
                             [&](IndexRecord& record) { return ReadIndexRecord(file, record); }) &&
         ChecksumWhole(file, checksum);
}

// Only the number of index records is used, not their offsets, so the records must follow one
// another without gaps.
bool ReadMain(const Index& index, const wxString& path, Main& main, FileChecksum* checksum) {
  main = {};
  InputFile file(path);
  if (!ReadHeader(file, main.header)) return false;

  // Only the layer's type loses its z or m variant here; the records keep theirs.
  main.header.shape_type = PlainType(main.header.shape_type);
  const std::int64_t count = std::ssize(index.records);
  const bool read = [&] {
    switch (main.header.shape_type) {
      case POINT: return ReadRecords<PointContents>(file, count, main);
      case POLY_LINE: return ReadRecords<PolyLineContents>(file, count, main);
      case POLYGON: return ReadRecords<PolygonContents>(file, count, main);
      default: return false;
    }
  }();
  if (read && ChecksumWhole(file, checksum)) return true;
  // A failed checksum also discards records that were read without trouble. The header stays
  // filled.
  main.records.clear();
  return false;
}

}  // namespace Shapefile

// Looks at the header alone, so the records may still prove damaged. Z and m variants count as
// polylines, and an unreadable file gives false.
bool IsPolyLineShapefile(const wxString& path) {
  Shapefile::Header header;
  return Shapefile::ReadHeader(GenUtils::SiblingFile(path, "shp"), header) &&
         Shapefile::PlainType(header.shape_type) == Shapefile::POLY_LINE;
}
