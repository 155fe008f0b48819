#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <wx/string.h>

#include "io/InputFile.h"
#include "io/ShapefileFormat.h"

/// A stream on one file of a layer, for reading it record by record:
///
///     iShapeFile shp(path, "shp");
///     for (const Shapefile::IndexRecord& entry : index.records) {
///       if (!shp.SeekRecord(entry) || !shape.ReadBinary(shp)) return false;
///     }
///
/// Once anything has failed, the stream stays failed.
class iShapeFile : public InputFile {
 public:
  /// The file that belongs with `base_name` and has that extension.
  iShapeFile(const wxString& base_name, const wxString& extension);

  /// Reads the header and the shape type of the record that begins here, counts the record, and
  /// returns its content length. Nothing unless the whole record lies within the file.
  std::optional<std::int32_t> ReadRecordHeader();

  /// Goes to the record that an entry of the index names and reads its header, without counting it.
  [[nodiscard]] bool SeekRecord(const Shapefile::IndexRecord& entry);

  int RecordCount() const { return record_count_; }

  /// Of the record whose header was read last.
  Shapefile::ShapeType RecordType() const { return record_type_; }

  /// The rest of the record whose header has just been read, which leaves the stream at the next.
  std::optional<std::string_view> TakeBody();

 private:
  static constexpr std::int64_t kNoRecord = -1;

  std::optional<std::int32_t> ReadStart();

  int record_count_ = 0;
  Shapefile::ShapeType record_type_ = Shapefile::NULL_SHAPE;
  std::int64_t body_size_ = kNoRecord;
};
