#include "io/DbfFormat.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include <wx/strconv.h>

#include "io/FieldText.h"
#include "io/InputFile.h"
#include "io/WriteError.h"
#include "util/ByteOrder.h"
#include "util/Text.h"

namespace {

enum HeaderByte {
  kVersionAt = 0,
  kYearAt = 1,
  kMonthAt = 2,
  kDayAt = 3,
  kNumRecordsAt = 4,
  kHeaderLengthAt = 8,
  kRecordLengthAt = 10,
};

enum DescriptorByte { kTypeAt = 11, kLengthAt = 16, kDecimalsAt = 17 };

constexpr int kNameSize = kTypeAt;
constexpr int kFirstYear = 1900;

int LoadByte(const char* bytes) { return LoadLittleEndian<std::uint8_t>(bytes); }

DbfFileHeader ParseHeader(const char* bytes) {
  return {.version = bytes[kVersionAt],
          .year = kFirstYear + LoadByte(bytes + kYearAt),
          .month = LoadByte(bytes + kMonthAt),
          .day = LoadByte(bytes + kDayAt),
          .num_records = LoadLittleEndian<std::int32_t>(bytes + kNumRecordsAt),
          .header_length = LoadLittleEndian<std::uint16_t>(bytes + kHeaderLengthAt),
          .length_each_record = LoadLittleEndian<std::uint16_t>(bytes + kRecordLengthAt)};
}

DbfFieldDesc ParseDescriptor(const char* bytes) {
  const std::string_view stored = GenUtils::Trim(UpToZeroByte({bytes, kNameSize}));
  const wxString name = GenUtils::FromFileBytes(stored);
  return {.name = name,
          .type = bytes[kTypeAt],
          .length = LoadByte(bytes + kLengthAt),
          .decimals = LoadByte(bytes + kDecimalsAt),
          .name_is_latin1 = name.utf8_string() != stored};
}

/// The descriptors are counted up to the terminator, since some dialects keep more in the header.
bool ReadFieldDescs(InputFile& file, int header_length, std::vector<DbfFieldDesc>& fields) {
  for (int at = kDbfHeaderSize; at <= header_length; at += kDbfDescriptorSize) {
    if (file.peek() == kDbfHeaderTerminator) return true;
    const auto bytes = file.Take(kDbfDescriptorSize);
    if (!bytes) return false;
    fields.push_back(ParseDescriptor(bytes->data()));
  }
  return false;
}

std::string NameBytes(const DbfFieldDesc& field) {
  if (field.name_is_latin1) {
    const std::string bytes = field.name.ToStdString(wxConvISO8859_1);
    if (!bytes.empty()) return bytes.substr(0, kNameSize);
  }
  return std::string(CutText(field.name.utf8_string(), kNameSize));
}

// A text field has no decimals, so some dialects keep the high byte of a width beyond 255 in the
// decimals byte.
constexpr int kWideTextUnit = 256;

bool IsWideText(const DbfFieldDesc& field) {
  return field.type == 'C' && field.length > kDbfMaxFieldLength;
}

bool FitsDescriptor(const DbfFieldDesc& field) {
  if (IsWideText(field)) {
    return field.decimals == 0 && field.length < kWideTextUnit * kWideTextUnit;
  }
  return std::in_range<std::uint8_t>(field.length) && std::in_range<std::uint8_t>(field.decimals);
}

/// When the record has room for each text field with decimals as wide as those dialects make it;
/// otherwise the bytes are left as they are, and the record must have room for that.
void WidenTextFields(DbfLayout& layout) {
  std::vector<DbfFieldDesc> wide = layout.fields;
  bool any = false;
  for (DbfFieldDesc& field : wide) {
    if (field.type != 'C' || field.decimals == 0) continue;
    field.length += kWideTextUnit * field.decimals;
    field.decimals = 0;
    any = true;
  }
  if (any &&
      DbfFieldOffset(wide, static_cast<int>(wide.size())) <= layout.header.length_each_record) {
    layout.fields = std::move(wide);
  }
}

}  // namespace

void DbfFileHeader::SetDate(const wxDateTime& date) {
  year = date.GetYear();
  month = date.GetMonth() - wxDateTime::Jan + 1;
  day = date.GetDay();
}

bool DbfFileHeader::SetCounts(std::int64_t records, std::span<const DbfFieldDesc> fields) {
  const std::int64_t header_size = kDbfHeaderSize + kDbfDescriptorSize * std::ssize(fields) + 1;
  if (records < 0 || !std::in_range<std::int32_t>(records) ||
      header_size > kDbfMaxHeaderOrRecordLength || !std::ranges::all_of(fields, FitsDescriptor)) {
    return false;
  }
  const int record_size = DbfFieldOffset(fields, static_cast<int>(fields.size()));
  if (record_size > kDbfMaxHeaderOrRecordLength) return false;

  num_records = static_cast<int>(records);
  header_length = static_cast<int>(header_size);
  length_each_record = record_size;
  num_fields = static_cast<int>(fields.size());
  return true;
}

std::optional<DbfLayout> ReadDbfLayout(InputFile& file) {
  const auto bytes = file.Take(kDbfHeaderSize);
  if (!bytes) return std::nullopt;

  DbfLayout layout;
  DbfFileHeader& header = layout.header = ParseHeader(bytes->data());
  if (header.header_length <= kDbfHeaderSize ||
      !ReadFieldDescs(file, header.header_length, layout.fields) ||
      !file.seekg(header.header_length)) {
    return std::nullopt;
  }
  header.num_fields = static_cast<int>(layout.fields.size());
  WidenTextFields(layout);
  layout.records_start = header.header_length + (file.peek() == kDbfHeaderTerminator);

  const std::int64_t records_size = std::int64_t{header.num_records} * header.length_each_record;
  if (header.num_records < 0 || records_size > file.Size() - layout.records_start ||
      DbfFieldOffset(layout.fields, header.num_fields) > header.length_each_record) {
    return std::nullopt;
  }
  return layout;
}

int DbfFieldOffset(std::span<const DbfFieldDesc> fields, int index) {
  int offset = sizeof kDbfNotDeleted;
  for (const DbfFieldDesc& field : fields.first(index)) offset += field.length;
  return offset;
}

int FindDbfField(std::span<const DbfFieldDesc> fields, const wxString& name) {
  const auto found = std::ranges::find(fields, name, &DbfFieldDesc::name);
  return found == fields.end() ? -1 : static_cast<int>(found - fields.begin());
}

void WriteDbfHeader(std::ostream& out, const DbfFileHeader& header,
                    std::span<const DbfFieldDesc> fields) {
  std::array<char, kDbfHeaderSize> bytes{};
  StoreDbfHeader(header, bytes.data());
  out.write(bytes.data(), bytes.size());
  for (const DbfFieldDesc& field : fields) {
    out.write(MakeDescriptor(field).data(), kDbfDescriptorSize);
  }
  out.put(kDbfHeaderTerminator);
}

void StoreDbfHeader(const DbfFileHeader& header, char* bytes) {
  bytes[kVersionAt] = header.version;
  StoreLittleEndian<std::uint8_t>(bytes + kYearAt, header.year - kFirstYear);
  StoreLittleEndian<std::uint8_t>(bytes + kMonthAt, header.month);
  StoreLittleEndian<std::uint8_t>(bytes + kDayAt, header.day);
  StoreLittleEndian<std::int32_t>(bytes + kNumRecordsAt, header.num_records);
  StoreLittleEndian<std::uint16_t>(bytes + kHeaderLengthAt, header.header_length);
  StoreLittleEndian<std::uint16_t>(bytes + kRecordLengthAt, header.length_each_record);
}

std::array<char, kDbfDescriptorSize> MakeDescriptor(const DbfFieldDesc& field) {
  std::array<char, kDbfDescriptorSize> bytes{};
  std::ranges::copy(NameBytes(field), bytes.begin());
  bytes[kTypeAt] = field.type;
  const bool wide = IsWideText(field);
  StoreLittleEndian<std::uint8_t>(&bytes[kLengthAt], field.length % kWideTextUnit);
  StoreLittleEndian<std::uint8_t>(&bytes[kDecimalsAt],
                                  wide ? field.length / kWideTextUnit : field.decimals);
  return bytes;
}

wxString DbfTooLargeError(const wxString& path) {
  return WriteError(path, "the table is too large for a DBF file");
}
