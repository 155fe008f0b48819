#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

class InputFile;

// The bytes of a dBASE table, for every reader and writer of one: a header, a descriptor for each
// field, the terminator, the records and the end mark. A record is a deletion flag followed by the
// text of each field at exactly the field's length. A text field wider than 255 bytes keeps the
// high byte of its length in the decimals byte of its descriptor.

inline constexpr int kDbfHeaderSize = 32;
inline constexpr int kDbfDescriptorSize = 32;
inline constexpr int kDbfMaxNameLength = 10;
inline constexpr int kDbfMaxFieldLength = 255;
inline constexpr int kDbfMaxHeaderOrRecordLength = 65535;
/// As wide as a record can hold beside its deletion flag.
inline constexpr int kDbfMaxTextFieldLength = kDbfMaxHeaderOrRecordLength - 1;
/// As many as leave the header within its length.
inline constexpr int kDbfMaxFields =
    (kDbfMaxHeaderOrRecordLength - kDbfHeaderSize - 1) / kDbfDescriptorSize;
inline constexpr char kDbfHeaderTerminator = 0x0D;
inline constexpr char kDbfNotDeleted = ' ';
inline constexpr char kDbfDeleted = '*';
inline constexpr char kDbfEndMark = 0x1A;

struct DbfFieldDesc {
  wxString name;
  char type = 'C';  ///< 'N' or 'F' for a number, 'D' for a date, 'C' for text.
  int length = 0;
  int decimals = 0;
  /// The bytes of the name in the file, where they are not all ASCII: `name` is then what they show
  /// in the file's code page. Keep them with the field, and it is written back as it was.
  std::string name_bytes = {};

  friend bool operator==(const DbfFieldDesc&, const DbfFieldDesc&) = default;
};

struct DbfFileHeader {
  char version = 3;
  int year = 1900;
  int month = 1;  ///< From 1.
  int day = 1;
  int num_records = 0;
  int header_length = 0;  ///< With the descriptors and the terminator.
  int length_each_record = 0;
  int num_fields = 0;
  /// Byte 29, which names the code page of the texts; 0 names none.
  std::uint8_t language_driver = 0;

  void SetDate(const wxDateTime& date = wxDateTime::Today());

  /// Sets the four counts for such a table. False, with nothing changed, when the format cannot
  /// hold it.
  [[nodiscard]] bool SetCounts(std::int64_t records, std::span<const DbfFieldDesc> fields);

  friend bool operator==(const DbfFileHeader&, const DbfFileHeader&) = default;
};

/// All that a file says ahead of its records.
struct DbfLayout {
  DbfFileHeader header;
  std::vector<DbfFieldDesc> fields;
  /// The position of the first record: `header_length`, or the byte after where a writer left the
  /// terminator out of its count.
  int records_start = 0;

  friend bool operator==(const DbfLayout&, const DbfLayout&) = default;
};

/// Nothing unless the header is terminated, the fields make up the record in one way only and the
/// file holds every record. The counts can therefore be trusted. `zero_length` is the width that a
/// length byte of 0 stands for. `problem`, when given, is told why fields that do not make up the
/// record were refused.
std::optional<DbfLayout> ReadDbfLayout(InputFile& file, int zero_length = 0,
                                       wxString* problem = nullptr);

/// A field name as shown from the bytes of its descriptor: without blanks at its two ends, which a
/// character cut short after a blank also leaves.
wxString ShownFieldName(const wxString& decoded);

/// Where the field begins within a record; for the index past the last, where the fields end.
int DbfFieldOffset(std::span<const DbfFieldDesc> fields, int index);

/// The first field of exactly that name, or -1.
int FindDbfField(std::span<const DbfFieldDesc> fields, const wxString& name);

/// Everything ahead of the records. The counts must have been set for these fields.
void WriteDbfHeader(std::ostream& out, const DbfFileHeader& header,
                    std::span<const DbfFieldDesc> fields);

/// Overwrites the version, the date, the counts and the language driver, and leaves the other bytes
/// of the header alone.
void StoreDbfHeader(const DbfFileHeader& header, char* bytes);

std::array<char, kDbfDescriptorSize> MakeDescriptor(const DbfFieldDesc& field);

/// What to tell the user when `DbfFileHeader::SetCounts` refuses.
wxString DbfTooLargeError(const wxString& path);
