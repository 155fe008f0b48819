#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

#include "io/DBF.h"

class StagedFiles;

/// Writes a table into a set of files, field by field and record after record. Whatever goes wrong
/// makes the set's `Commit` fail.
///
/// Every value takes exactly its field's length: a text left-aligned, a number right-aligned. A
/// text that is too long is cut, and a number loses decimals. A number whose whole part does not
/// fit, or that is not finite, is written as asterisks, which read as undefined.
class oDBF : public DBF {
 public:
  enum class EndMark { write, omit };

  /// Names are cut to ten bytes.
  oDBF(StagedFiles& files, const wxString& name, std::vector<DBF_field> fields, int num_records,
       const wxDateTime& date = wxDateTime::Today());

  bool Failed() const;

  void WriteInt(std::int64_t value);
  void WriteDouble(double value);
  void WriteText(std::string_view bytes);
  void WriteString(const wxString& text) { WriteText(text.utf8_string()); }

  /// For a writer that learns the count only as it goes.
  void SetNumRecords(int num_records) { num_records_ = num_records; }

  /// To be called before the set is committed. Exactly the announced records must have been
  /// written.
  void Close(EndMark end_mark = EndMark::write);

 private:
  void WriteHeader();
  void WriteNumber(std::string_view text);
  void WriteUndefined();
  void WriteByte(char byte);

  StagedFiles& files_;
  std::ostream& out_;
  DbfFileHeader header_;
};
