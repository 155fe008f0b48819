/*
 * Reads the layout of a DBF table once, when constructed, and opens the file anew for each pass
 * over its records. The constructor keeps the layout with its field names decoded, and a later
 * pass goes ahead only if the file still shows the same one, so that kept offsets and counts still
 * fit. Column reads go through ReadCells, which cuts one field out of the blocks that ReadRecords
 * hands out.
 */
#include "io/DbfFileReader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "io/FieldText.h"
#include "io/InputFile.h"
#include "util/FileNames.h"
#include "util/NumberText.h"
#include "util/Text.h"

namespace {

/// `store` takes a record's index and its text, and tells whether that held a number.
template <class Store>
bool ReadNumbers(const DbfFileReader& table, int field, std::size_t count,
                 std::vector<bool>* undefined, Store store) {
  // Refused before anything is touched, since `store` writes to the caller's vector by record
  // index without a check of its own.
  if (std::cmp_not_equal(count, table.getNumRecords())) return false;
  // All cells start as undefined and a mark is cleared only once a number is found, so records
  // that a failed read did not reach stay marked.
  if (undefined) undefined->assign(count, true);
  return table.ReadCells(field, [&](int record, std::string_view text) {
    // `store` stands on the left because it must run even when the caller wants no marks.
    if (store(record, text) && undefined) (*undefined)[record] = false;
  });
}

}  // namespace

DbfFileReader::DbfFileReader(const wxString& file_name) : file_name_(file_name) {
  InputFile file(file_name);
  if (!file) open_error_ = file.Error();
  if (std::optional<DbfLayout> layout = ReadDbfLayout(file, 0, &layout_problem_)) {
    // The order matters: the decoding is built from the code page, and WithShownNames uses the
    // decoding.
    code_page_ = ReadDbfCodePage(file_name, layout->header.language_driver);
    decoding_ = DbfTextDecoding(code_page_);
    layout_ = WithShownNames(std::move(*layout));
    ok_ = true;
  }
}

DbfLayout DbfFileReader::WithShownNames(DbfLayout layout) const {
  for (DbfFieldDesc& field : layout.fields) {
    // A name of ASCII bytes is no ASCII in a code page that shifts between character sets with
    // them, as ISO-2022-JP and UTF-7 do.
    if (field.name_bytes.empty() && decoding_.ReadsAsciiAsAscii()) continue;
    const std::string bytes =
        field.name_bytes.empty() ? field.name.utf8_string() : field.name_bytes;
    const wxString shown = ShownFieldName(decoding_.Shown(bytes));
    // An ASCII name that this code page shows differently keeps its bytes here, since they can no
    // longer be told from `name`.
    if (field.name_bytes.empty() && shown != field.name) field.name_bytes = bytes;
    field.name = shown;
  }
  return layout;
}

wxString DbfFileReader::WithOpenProblem(const wxString& message) const {
  if (!layout_problem_.empty()) return message + "\n" + layout_problem_;
  if (open_error_ == 0) return message;
  return message + "\n" + GenUtils::FileProblem("Problem opening", file_name_, open_error_);
}

DbfFieldDesc DbfFileReader::GetFieldDesc(int field) const {
  return IsFieldIndexValid(field) ? layout_.fields[field] : DbfFieldDesc();
}

int DbfFileReader::FindField(const wxString& name) const {
  return FindDbfField(layout_.fields, name);
}

bool DbfFileReader::ReadRecords(const std::function<void(const DbfRecordBlock&)>& take) const {
  // Stays in the processor's cache while a caller goes through it column by column.
  constexpr int kBlockSize = 1 << 17;
  // A block must hold at least one whole record, or `count` below would be 0 and the loop would
  // not end.
  static_assert(kBlockSize >= kDbfMaxHeaderOrRecordLength);

  InputFile file(file_name_);
  const std::optional<DbfLayout> layout = ReadDbfLayout(file);
  // The kept layout has shown names, so the new one goes through the same step before the two are
  // compared. ReadDbfLayout has also checked again that the file is long enough for its records.
  if (!layout || WithShownNames(*layout) != layout_ || !file.seekg(layout_.records_start)) {
    return false;
  }

  const int length = layout_.header.length_each_record;
  for (int begin = 0; begin < getNumRecords();) {
    // With records of 100 bytes a block takes 1310, so 3000 records come as 1310, 1310 and 380.
    // `length` is not 0, because ReadDbfLayout refuses a record too short for its deletion flag.
    const int count = std::min(kBlockSize / length, getNumRecords() - begin);
    const auto bytes = file.Take(count * length);
    if (!bytes) return false;
    take({begin, begin + count, length, *bytes});
    begin += count;
  }
  return true;
}

bool DbfFileReader::ReadCells(int field,
                              const std::function<void(int, std::string_view)>& take) const {
  // This is also where the lookups by name fail for an unknown field, as FindField gives them -1.
  if (!IsFieldIndexValid(field)) return false;
  const int offset = GetFieldOffset(field);
  const int length = layout_.fields[field].length;
  return ReadRecords([&](const DbfRecordBlock& block) {
    for (int i = block.begin; i < block.end; ++i) take(i, block.Record(i).substr(offset, length));
  });
}

bool DbfFileReader::ReadColumnInt64(int field, std::vector<std::int64_t>& values,
                                    std::vector<bool>* undefined) const {
  return ReadNumbers(*this, field, values.size(), undefined, [&](int i, std::string_view text) {
    const std::optional<std::int64_t> number = GenUtils::LeadingInt64(text);
    values[i] = number.value_or(0);
    return number.has_value();
  });
}

bool DbfFileReader::ReadColumnDouble(int field, std::vector<double>& values,
                                     std::vector<bool>* undefined) const {
  return ReadNumbers(*this, field, values.size(), undefined, [&](int i, std::string_view text) {
    const std::optional<double> number = GenUtils::LeadingDouble(text);
    if (number) values[i] = *number;
    return number.has_value();
  });
}

bool DbfFileReader::ReadColumnString(int field, std::vector<wxString>& values) const {
  return std::ssize(values) == getNumRecords() &&
         ReadCells(field, [&](int i, std::string_view text) {
           values[i] = decoding_.Shown(UpToZeroByte(text));
         });
}

// Collects the distinct texts and compares their number with that of the records, so the read must
// come first. Fill counts: "7 " and " 7" are different texts. A table without records passes for
// any valid field.
bool DbfFileReader::IsColumnUnique(int field) const {
  std::unordered_set<std::string> texts;
  return ReadCells(field, [&](int, std::string_view text) { texts.emplace(UpToZeroByte(text)); }) &&
         std::ssize(texts) == getNumRecords();
}

int GetDbfNumRecords(const wxString& file_name) { return DbfFileReader(file_name).getNumRecords(); }

int GetDbfNumFields(const wxString& file_name) { return DbfFileReader(file_name).getNumFields(); }
