#include "io/DbfFormat.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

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
  kLanguageDriverAt = 29,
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
          .length_each_record = LoadLittleEndian<std::uint16_t>(bytes + kRecordLengthAt),
          .language_driver = LoadLittleEndian<std::uint8_t>(bytes + kLanguageDriverAt)};
}

DbfFieldDesc ParseDescriptor(const char* bytes) {
  const std::string_view stored = GenUtils::Trim(UpToZeroByte({bytes, kNameSize}));
  return {.name = ShownFieldName(GenUtils::FromFileBytes(stored)),
          .type = bytes[kTypeAt],
          .length = LoadByte(bytes + kLengthAt),
          .decimals = LoadByte(bytes + kDecimalsAt),
          .name_bytes = GenUtils::IsAscii(stored) ? std::string() : std::string(stored)};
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
  if (!field.name_bytes.empty()) return field.name_bytes.substr(0, kNameSize);
  return std::string(CutText(field.name.utf8_string(), kNameSize));
}

// A text field has no decimals, so some dialects keep the high byte of a width beyond 255 in the
// decimals byte.
constexpr int kWideTextUnit = 256;

bool FitsDescriptor(const DbfFieldDesc& field) {
  if (field.type == 'C') return field.length <= kDbfMaxTextFieldLength;
  return std::in_range<std::uint8_t>(field.length) && std::in_range<std::uint8_t>(field.decimals);
}

/// The width that the descriptor gives, before any high byte in the decimals.
int StoredLength(const DbfFieldDesc& field, int zero_length) {
  return field.length == 0 ? zero_length : field.length;
}

/// Whether the field may keep the high byte of its width in its decimals byte.
bool MayBeWide(const DbfFieldDesc& field) { return field.type == 'C' && field.decimals > 0; }

/// Which text fields with decimals are as wide as those dialects make them: the ones whose extra
/// 256 bytes, each times its decimals, make up what the record holds beyond the stored widths. With
/// a width in doubt, slack at the end of the record could be taken for part of a field, so the
/// fields must make up the record exactly; and the choice must be the only one, or the fields after
/// the first that it leaves in doubt would be read where they do not lie. Tells why, when there is
/// no such choice.
std::optional<wxString> SettleWidths(DbfLayout& layout, int zero_length) {
  std::vector<DbfFieldDesc>& fields = layout.fields;
  int stored = sizeof kDbfNotDeleted;
  const auto zero_width = std::ranges::find(fields, 0, &DbfFieldDesc::length);
  for (DbfFieldDesc& field : fields) stored += field.length = StoredLength(field, zero_length);
  const int record = layout.header.length_each_record;
  const int beyond = record - stored;
  // Names the field whose width is in doubt, where one is.
  const auto unaccounted = [&] {
    wxString why = wxString::Format(
        "The fields take %d bytes of each record, which the header says is %d bytes long.", stored,
        record);
    if (const auto wide = std::ranges::find_if(fields, MayBeWide); wide != fields.end()) {
      why += wxString::Format(" The text field \"%s\" may be %d or %d bytes wide.", wide->name,
                              wide->length, wide->length + kWideTextUnit * wide->decimals);
    } else if (zero_width != fields.end()) {
      why += wxString::Format(" The field \"%s\" gives its width as 0.", zero_width->name);
    }
    return why;
  };

  std::vector<int> doubtful;
  bool exact = false;
  for (int i = 0; i < std::ssize(fields); ++i) {
    if (MayBeWide(fields[i])) doubtful.push_back(i);
    // Some dialects mean 256 bytes by a length byte of 0.
    exact = exact || MayBeWide(fields[i]) || fields[i].length == 0;
  }
  // Less than a unit of slack widens no field: every width is then certain, and the record may
  // have slack at its end.
  if (!exact || (beyond >= 0 && beyond < kWideTextUnit)) {
    if (beyond < 0) return unaccounted();
    for (DbfFieldDesc& field : fields) {
      if (field.type == 'C') field.decimals = 0;
    }
    return std::nullopt;
  }
  // The ways, up to two, in which the fields from the n-th doubtful one on make up each count of
  // 256 bytes.
  const int units = beyond >= 0 && beyond % kWideTextUnit == 0 ? beyond / kWideTextUnit : -1;
  const auto count = static_cast<std::size_t>(units + 1);
  std::vector<std::vector<std::uint8_t>> ways(doubtful.size() + 1,
                                              std::vector<std::uint8_t>(count));
  if (units >= 0) ways.back()[0] = 1;
  for (std::size_t n = doubtful.size(); n-- > 0;) {
    const int decimals = fields[doubtful[n]].decimals;
    for (int u = 0; u <= units; ++u) {
      const int both = ways[n + 1][u] + (u >= decimals ? ways[n + 1][u - decimals] : 0);
      ways[n][u] = static_cast<std::uint8_t>(std::min(both, 2));
    }
  }
  if (units < 0 || ways.front()[units] == 0) return unaccounted();

  // The choices that widen the first doubtful fields most and least: the same when there is one.
  const auto choose = [&](bool widest_first) {
    std::vector<bool> wide(doubtful.size());
    int u = units;
    for (std::size_t n = 0; n < doubtful.size(); ++n) {
      const int decimals = fields[doubtful[n]].decimals;
      const bool can_widen = u >= decimals && ways[n + 1][u - decimals] > 0;
      wide[n] = can_widen && (widest_first || ways[n + 1][u] == 0);
      if (wide[n]) u -= decimals;
    }
    return wide;
  };
  const std::vector<bool> wide = choose(true);
  const std::vector<bool> narrow = choose(false);
  for (std::size_t n = 0; n < doubtful.size(); ++n) {
    const DbfFieldDesc& field = fields[doubtful[n]];
    if (wide[n] != narrow[n]) {
      return wxString::Format(
          "The text field \"%s\" may be %d or %d bytes wide: the record can be read more than one "
          "way.",
          field.name, field.length, field.length + kWideTextUnit * field.decimals);
    }
  }
  for (std::size_t n = 0; n < doubtful.size(); ++n) {
    if (wide[n]) fields[doubtful[n]].length += kWideTextUnit * fields[doubtful[n]].decimals;
  }
  for (DbfFieldDesc& field : fields) {
    if (field.type == 'C') field.decimals = 0;
  }
  return std::nullopt;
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

std::optional<DbfLayout> ReadDbfLayout(InputFile& file, int zero_length, wxString* problem) {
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
  layout.records_start = header.header_length + (file.peek() == kDbfHeaderTerminator);

  const std::int64_t records_size = std::int64_t{header.num_records} * header.length_each_record;
  if (header.num_records < 0 || records_size > file.Size() - layout.records_start) {
    return std::nullopt;
  }
  if (const std::optional<wxString> why = SettleWidths(layout, zero_length)) {
    if (problem) *problem = *why;
    return std::nullopt;
  }
  return layout;
}

wxString ShownFieldName(const wxString& decoded) {
  const std::string text = decoded.utf8_string();
  const std::string_view trimmed = GenUtils::Trim(text);
  return trimmed.size() == text.size() ? decoded
                                       : wxString::FromUTF8(trimmed.data(), trimmed.size());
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
  StoreLittleEndian<std::uint8_t>(bytes + kLanguageDriverAt, header.language_driver);
}

std::array<char, kDbfDescriptorSize> MakeDescriptor(const DbfFieldDesc& field) {
  std::array<char, kDbfDescriptorSize> bytes{};
  std::ranges::copy(NameBytes(field), bytes.begin());
  bytes[kTypeAt] = field.type;
  // A text field's decimals byte holds the high byte of its width, and nothing else.
  StoreLittleEndian<std::uint8_t>(&bytes[kLengthAt], field.length % kWideTextUnit);
  StoreLittleEndian<std::uint8_t>(
      &bytes[kDecimalsAt], field.type == 'C' ? field.length / kWideTextUnit : field.decimals);
  return bytes;
}

wxString DbfTooLargeError(const wxString& path) {
  return WriteError(path, "the table is too large for a DBF file");
}
