/*
 * Writes a table in a single run of fields, with the header written at both ends of the work. The
 * constructor puts a provisional header and the first record's flag; each value then goes through
 * WriteText, which pads it and moves the cursor. Close checks the cursor against the record count
 * and overwrites the header, so it has to come last.
 */
#include "io/oDBF.h"

#include <cmath>
#include <iomanip>
#include <ostream>
#include <string>
#include <utility>

#include "io/FieldText.h"
#include "io/WriteError.h"
#include "util/NumberText.h"
#include "util/StagedFiles.h"

oDBF::oDBF(StagedFiles& files, const wxString& name, std::vector<DBF_field> fields, int num_records,
           const wxDateTime& date)
    : DBF(name, std::move(fields), num_records),
      files_(files),
      out_(files.Open(file_name_, StagedFiles::Links::replace)) {
  for (DBF_field& field : fields_) {
    // The cut is made in the UTF-8 bytes, since the limit counts bytes and not characters.
    field.name =
        wxString::FromUTF8(std::string(CutText(field.name.utf8_string(), kDbfMaxNameLength)));
  }
  header_.SetDate(date);
  WriteHeader();
  // The first record's flag, which even a table without records has.
  WriteByte(kDbfNotDeleted);
}

bool oDBF::Failed() const { return !files_.Error().empty(); }

void oDBF::WriteHeader() {
  if (header_.SetCounts(num_records_, fields_)) {
    WriteDbfHeader(out_, header_, fields_);
  } else {
    files_.Fail(DbfTooLargeError(file_name_));
  }
}

void oDBF::WriteByte(char byte) { out_.put(byte); }

void oDBF::WriteInt(std::int64_t value) { WriteNumber(std::to_string(value)); }

void oDBF::WriteDouble(double value) {
  if (!std::isfinite(value)) return WriteUndefined();
  WriteNumber(GenUtils::FixedText(value, fields_.at(current_field_).decimals));
}

void oDBF::WriteNumber(std::string_view text) {
  const std::string_view whole_part = text.substr(0, text.find('.'));
  // With length 6 and 3 decimals, 123.4567 becomes "123.457" and is cut to "123.45". 1234567 has a
  // whole part of 7 digits, and cutting it would give a different number.
  if (std::ssize(whole_part) > fields_.at(current_field_).length) return WriteUndefined();
  WriteText(text);
}

void oDBF::WriteUndefined() { WriteText(std::string(fields_.at(current_field_).length, '*')); }

void oDBF::WriteText(std::string_view bytes) {
  const int length = fields_.at(current_field_).length;
  // The constructor has written the flag of record 0, so it is added here from record 1 on.
  if (current_field_ == 0 && current_record_ > 0) WriteByte(kDbfNotDeleted);
  // A text goes first and its fill after it, which readers take for no part of it.
  const bool is_text = fields_.at(current_field_).type == 'C';
  out_ << (is_text ? std::left : std::right) << std::setw(length) << CutText(bytes, length);
  NextField();
}

void oDBF::Close(EndMark end_mark) {
  // The last field of the last record moves the cursor to field 0 of the record numbered
  // num_records_, so a half-written row is noticed as well.
  if (current_record_ != num_records_ || current_field_ != 0) {
    files_.Fail(WriteError(file_name_, "the values do not match the number of records"));
  }
  if (end_mark == EndMark::write) WriteByte(kDbfEndMark);
  // The fields are unchanged since the constructor, so the new header covers exactly the old one.
  out_.seekp(0);
  WriteHeader();
}
