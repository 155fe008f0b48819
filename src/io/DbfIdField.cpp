/*
 * Copies a DBF table with one more numeric column, which holds each record's place counted from 1.
 * Copy checks the name and the new sizes, then writes the changed header, the widened records and
 * the end mark to a staged file. Failures are handed to the StagedFiles object, whose Commit
 * decides the result.
 */
#include "io/DbfIdField.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <string>

#include "io/DbfFileReader.h"
#include "io/InputFile.h"
#include "util/StagedFiles.h"

namespace {

// Wide enough for the highest record count, 2147483647, which has 10 digits.
constexpr int kIdLength = 10;

/// Works on the old bytes, so that what we do not interpret, such as the code page, stays.
bool CopyHeader(const DbfFileReader& table, const DbfFileHeader& header, int position,
                const wxString& field_name, std::ostream& out) {
  InputFile file(table.GetFileName());
  const auto old_bytes = file.Take(table.GetFileHeader().header_length);
  if (!old_bytes) return false;

  std::string bytes(*old_bytes);
  // Some tables have the terminator one byte past the counted header. It is carried over, and the
  // new length leaves it out in the same way.
  if (file.peek() == kDbfHeaderTerminator) bytes += kDbfHeaderTerminator;
  StoreDbfHeader(header, bytes.data());
  // Position 2 gives byte 32 + 2 * 32 = 96, just behind the first two descriptors.
  bytes.insert(kDbfHeaderSize + position * kDbfDescriptorSize,
               MakeDescriptor({field_name, 'N', kIdLength, 0}).data(), kDbfDescriptorSize);
  out << bytes;
  return true;
}

bool CopyRecords(const DbfFileReader& table, int position, std::ostream& out) {
  const int offset = table.GetFieldOffset(position);
  return table.ReadRecords([&](const DbfRecordBlock& block) {
    for (int i = block.begin; i < block.end; ++i) {
      // The number is padded with blanks on the left. At position 0 the offset is 1, so the
      // deletion flag stays in front.
      out << block.Record(i).substr(0, offset) << std::setw(kIdLength) << std::to_string(i + 1)
          << block.Record(i).substr(offset);
    }
  });
}

void Copy(const DbfFileReader& table, const wxString& output, int position,
          const wxString& field_name, StagedFiles& files) {
  if (field_name.utf8_string().size() > kDbfMaxNameLength) {
    return files.Fail("The field name \"" + field_name + "\" is longer than 10 characters.");
  }
  DbfFileHeader header = table.GetFileHeader();
  header.header_length += kDbfDescriptorSize;
  header.length_each_record += kIdLength;
  if (std::max(header.header_length, header.length_each_record) > kDbfMaxHeaderOrRecordLength) {
    return files.Fail(DbfTooLargeError(output));
  }

  std::ostream& out = files.Open(output);
  // The header and the records must use the same position, so it is clamped once for both.
  position = std::clamp(position, 0, table.getNumFields());
  if (!table.IsOk() || !CopyHeader(table, header, position, field_name, out) ||
      !CopyRecords(table, position, out)) {
    return files.Fail(table.WithOpenProblem("Problem reading \"" + table.GetFileName() + "\""));
  }
  out.put(kDbfEndMark);
}

}  // namespace

bool InsertIdFieldIntoDbf(const wxString& input, const wxString& output, int position,
                          const wxString& field_name, wxString& error) {
  StagedFiles files;
  Copy(DbfFileReader(input), output, position, field_name, files);
  if (files.Commit()) return true;
  error += files.Error();
  return false;
}
