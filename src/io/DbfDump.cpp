/*
 * Writes a table's header, a field's description or a column to a stream as text; PrintColumn
 * reports its failures as lines in that same output.
 */
#include "io/DbfDump.h"

#include <ostream>
#include <string_view>

#include "io/DbfFileReader.h"
#include "io/FieldText.h"

void PrintHeader(const DbfFileReader& table, std::ostream& out) {
  const DbfFileHeader& header = table.GetFileHeader();
  // The cast keeps a version byte above 127 from printing as negative, and the plus prints it as a
  // number: 0x83 gives 131. The last line works out the field count from the header's length, to
  // compare with num_fields: 97 gives 2.
  out << "version: " << +static_cast<unsigned char>(header.version) << '\n'
      << "year: " << header.year << '\n'
      << "month: " << header.month << '\n'
      << "day: " << header.day << '\n'
      << "num_records: " << header.num_records << '\n'
      << "header_length: " << header.header_length << '\n'
      << "length_each_record: " << header.length_each_record << '\n'
      << "num_fields: " << header.num_fields << '\n'
      << "(header_length - 33) >> 5 = " << ((header.header_length - 33) >> 5) << '\n';
}

void PrintFieldDesc(const DbfFileReader& table, int field, std::ostream& out) {
  const DbfFieldDesc desc = table.GetFieldDesc(field);
  out << "name: " << desc.name.utf8_string() << ", type: " << desc.type
      << ", length: " << desc.length << ", decimals: " << desc.decimals << '\n';
}

void PrintColumn(const DbfFileReader& table, int field, std::ostream& out) {
  if (!table.IsFieldIndexValid(field)) {
    out << "Error: field does not exist: field = " << field
        << ", fields.size() = " << table.getNumFields() << '\n';
    return;
  }
  out << "fields[" << field << "].length = " << table.GetFieldDesc(field).length << '\n'
      << "record_offset = " << table.GetFieldOffset(field) << '\n';
  const auto print = [&](int, std::string_view text) {
    // The quotes make the blanks at a cell's ends visible.
    out << '"' << UpToZeroByte(text) << "\"\n";
  };
  if (!table.ReadCells(field, print)) out << "Error: the records cannot be read\n";
}
