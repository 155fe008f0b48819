/*
 * Writes a main or index file front to back. The length that the records add up to is worked out
 * first, Begin holds it against the header and opens the file, and the records follow in the
 * model's order. The four public functions differ in the shape type and the kind of contents that
 * they pass on. Nothing is corrected on the way: a model that disagrees with itself is refused,
 * and the reason goes to the set of files.
 */
#include "io/ShapefileWriter.h"

#include <cstdint>
#include <ostream>

#include "io/ShapefileFormat.h"
#include "io/WriteError.h"
#include "util/StagedFiles.h"

namespace Shapefile {
namespace {

/// Opens the file and writes its header. Null after a refusal.
std::ostream* Begin(StagedFiles& files, const wxString& path, const Header& header, ShapeType type,
                    std::int64_t file_length) {
  // The checks come before Open, so a model refused by them opens no file. Excess size is tested
  // before the mismatch, which gives it its own message.
  if (header.shape_type != type) {
    files.Fail(type == POINT ? "Not a Point Shapefile" : "Not a Polygon Shapefile");
  } else if (file_length > kMaxFileLength) {
    files.Fail(TooLargeError(path));
  } else if (file_length != header.file_length) {
    files.Fail(WriteError(path, "the header does not match the records"));
  } else if (std::ostream& out = files.Open(path, StagedFiles::Links::replace);
             WriteHeader(out, header)) {
    return &out;
  } else {
    files.Fail(kHeaderError);
  }
  return nullptr;
}

// The entries are checked just by their number, through the file length. Their offsets and lengths
// are written as they stand, so they have to suit the main file already.
bool WriteIndex(StagedFiles& files, const wxString& path, const Index& index, ShapeType type) {
  std::ostream* const out =
      Begin(files, path, index.header, type, IndexFileLength(std::ssize(index.records)));
  if (!out) return false;
  for (const IndexRecord& record : index.records) WriteIndexRecord(*out, record);
  return out->good();
}

bool WriteBody(std::ostream& out, int content_length, const PointContents& point) {
  return content_length == kPointContentLength && WritePoint(out, {point.x, point.y});
}

bool WriteBody(std::ostream& out, int content_length, const PolygonContents& polygon) {
  // For 1 part and 4 points the standard gives 44 + 4 + 64 = 112 bytes, a length of 56 words. Any
  // other length in the record's header is refused before the body is written.
  return content_length == MultiPartContentLength(polygon.num_parts(), polygon.num_points()) &&
         WriteMultiPart(out, polygon.box, polygon.parts, polygon.points);
}

template <class Contents>
bool WriteRecord(std::ostream& out, const MainRecord& record, ShapeType type) {
  const Contents* const contents = record.As<Contents>();
  if (!contents) return false;
  // The start is written before the remaining checks. A record that they refuse leaves its start
  // in the stream, and the caller's Fail then keeps the set from being committed.
  WriteRecordStart(out, {record.header, contents->shape_type});
  // A null shape may stand in a layer of either type and has no body, so this comes before the
  // comparison of types.
  if (contents->IsNull()) return record.header.content_length == kNullContentLength;
  return contents->shape_type == type && WriteBody(out, record.header.content_length, *contents);
}

template <class Contents>
bool WriteMain(StagedFiles& files, const wxString& path, const Main& main, ShapeType type) {
  // Lengths count 16-bit words: two points make 50 + 2 * (4 + 10) = 78. The sum has 64 bits, so
  // that too long a file is seen as such by Begin instead of overflowing here.
  std::int64_t file_length = kHeaderLength;
  for (const MainRecord& record : main.records) {
    file_length += std::int64_t{kRecordHeaderLength} + record.header.content_length;
  }
  std::ostream* const out = Begin(files, path, main.header, type, file_length);
  if (!out) return false;

  for (const MainRecord& record : main.records) {
    if (!WriteRecord<Contents>(*out, record, type)) {
      files.Fail(BadRecordError(path, record.header.record_number));
      return false;
    }
  }
  return out->good();
}

}  // namespace

bool WritePointIndex(StagedFiles& files, const wxString& path, const Index& index) {
  return WriteIndex(files, path, index, POINT);
}

bool WritePolygonIndex(StagedFiles& files, const wxString& path, const Index& index) {
  return WriteIndex(files, path, index, POLYGON);
}

bool WritePointMain(StagedFiles& files, const wxString& path, const Main& main) {
  return WriteMain<PointContents>(files, path, main, POINT);
}

bool WritePolygonMain(StagedFiles& files, const wxString& path, const Main& main) {
  return WriteMain<PolygonContents>(files, path, main, POLYGON);
}

}  // namespace Shapefile
