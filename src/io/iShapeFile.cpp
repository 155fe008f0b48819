/*
 * Steps through the records of one layer file. ReadStart reads a record's header and type and
 * remembers the size of the rest, which TakeBody then uses up.
 */
#include "io/iShapeFile.h"

#include <utility>

#include "util/FileNames.h"

iShapeFile::iShapeFile(const wxString& base_name, const wxString& extension)
    : InputFile(GenUtils::SiblingFile(base_name, extension)) {}

std::optional<std::int32_t> iShapeFile::ReadStart() {
  Shapefile::RecordStart start;
  if (!Shapefile::ReadRecordStart(*this, start)) {
    setstate(failbit);
    return std::nullopt;
  }
  record_type_ = start.shape_type;
  body_size_ = start.BodySize();
  return start.header.content_length;
}

std::optional<std::int32_t> iShapeFile::ReadRecordHeader() {
  const std::optional<std::int32_t> content_length = ReadStart();
  if (content_length) ++record_count_;
  return content_length;
}

bool iShapeFile::SeekRecord(const Shapefile::IndexRecord& entry) {
  // An offset within the file header cannot be a record's. Setting failbit first makes the seek
  // fail too. Offsets count words, so 50 means byte 100.
  if (entry.offset < Shapefile::kHeaderLength) setstate(failbit);
  return seekg(std::int64_t{entry.offset} * Shapefile::kWordSize) && ReadStart();
}

std::optional<std::string_view> iShapeFile::TakeBody() {
  // The size serves one call; the next body needs a new header read first.
  return Take(std::exchange(body_size_, kNoRecord));
}
