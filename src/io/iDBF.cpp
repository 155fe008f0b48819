/*
 * Reads a table through a cursor made of current_record_ and current_field_. ReOpen loads the
 * layout and sets the cursor to the start; ReadFieldBytes turns the cursor into a file position,
 * and the typed readers convert what it returns. The single-field readers move on by one field
 * even if the conversion fails, while the column readers move the same cursor down one field and
 * so disturb any reading field by field.
 */
#include "io/iDBF.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "io/FieldText.h"
#include "util/NumberText.h"

namespace {

constexpr int kLengthStoredAsZero = 256;

// Changes ASCII letters alone. FindField compares exactly, so callers have to ask for names in
// this upper-case form.
void AdaptToStream(DBF_field& field) {
  for (wxUniCharRef c : field.name) {
    if (c >= 'a' && c <= 'z') c = c.GetValue() - 'a' + 'A';
  }
}

std::optional<DbfLayout> ReadStreamLayout(InputFile& file) {
  std::optional<DbfLayout> layout = ReadDbfLayout(file, kLengthStoredAsZero);
  if (layout) std::ranges::for_each(layout->fields, AdaptToStream);
  return layout;
}

}  // namespace

iDBF::iDBF(const wxString& fname) : DBF(fname) { std::ignore = ReOpen(); }

bool iDBF::ReOpen() {
  std::optional<DbfLayout> read = ReadStreamLayout(file_.emplace(file_name_));
  // IsOk asks just whether there is a file, so a file with an unreadable header must not stay. The
  // default layout below then replaces what an earlier opening left.
  if (!read) file_.reset();

  DbfLayout layout = std::move(read).value_or(DbfLayout());
  fields_ = std::move(layout.fields);
  num_records_ = layout.header.num_records;
  records_start_ = layout.records_start;
  record_length_ = layout.header.length_each_record;
  offsets_.clear();
  for (int i = 0; i < GetNumFields(); ++i) offsets_.push_back(DbfFieldOffset(fields_, i));
  current_record_ = current_field_ = 0;
  return IsOk();
}

std::optional<std::string_view> iDBF::ReadFieldBytes() {
  if (fields_.empty() || current_record_ >= num_records_) return std::nullopt;
  // Widened before multiplying: record 3,000,000 of 1,000 bytes each starts 3,000,000,000 bytes
  // on, more than a 32-bit int holds.
  const std::int64_t record_start = records_start_ + std::int64_t{current_record_} * record_length_;
  file_->seekg(record_start + offsets_[current_field_]);
  return file_->Take(GetFieldLength(current_field_));
}

void iDBF::SkipField() {
  // At the end of the table the cursor stays put, so further reads keep returning nothing.
  if (current_record_ < num_records_) NextField();
}

std::optional<std::string_view> iDBF::ReadField() {
  const std::optional<std::string_view> bytes = ReadFieldBytes();
  SkipField();
  return bytes;
}

std::optional<std::string> iDBF::ReadText(std::size_t max_length) {
  const std::optional<std::string_view> bytes = ReadField();
  if (!bytes) return std::nullopt;
  return std::string(UpToZeroByte(*bytes).substr(0, max_length));
}

std::optional<double> iDBF::ReadDouble() {
  return GenUtils::LeadingDouble(ReadField().value_or(""));
}

std::optional<std::int64_t> iDBF::ReadLong() {
  return GenUtils::LeadingInt64(ReadField().value_or(""));
}

// An unknown field leaves `values` untouched, but a failed read leaves the values gathered so far.
// After success the cursor is past the last record, and ReOpen brings it back to the first.
template <class Value, class Convert>
bool iDBF::ReadColumn(int field, std::vector<Value>& values, Convert convert) {
  if (field < 0) return false;
  values.clear();
  values.reserve(num_records_);
  current_field_ = field;
  for (current_record_ = 0; current_record_ < num_records_; ++current_record_) {
    const std::optional<std::string_view> bytes = ReadFieldBytes();
    if (!bytes) return false;
    values.emplace_back(convert(*bytes));
  }
  return true;
}

bool iDBF::GetDblDataArray(const wxString& name, std::vector<double>& values) {
  return ReadColumn(FindField(name), values, [](std::string_view text) {
    return GenUtils::LeadingDouble(text).value_or(0);
  });
}

bool iDBF::GetTextDataArray(const wxString& name, std::vector<std::string>& texts) {
  const int field = FindField(name);
  return field >= 0 && GetFieldType(field) == 'C' && ReadColumn(field, texts, UpToZeroByte);
}
