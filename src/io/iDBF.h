#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "io/DBF.h"
#include "io/InputFile.h"

/// Reads a table field by field, deleted records included. Unlike `DbfFileReader` it gives the
/// names in upper case and takes a field length of 0 for 256.
class iDBF : public DBF {
 public:
  explicit iDBF(const wxString& fname);

  /// When false, there are no fields and no records.
  bool IsOk() const { return file_.has_value(); }

  /// Reads the header again and goes back to the first record.
  [[nodiscard]] bool ReOpen();

  /// The first field of exactly that name, or -1.
  int FindField(const wxString& name) const { return FindDbfField(fields_, name); }

  /// The text at the cursor, which stays there. Valid until the next read; nothing when the table
  /// has ended or the file cannot be read.
  std::optional<std::string_view> ReadFieldBytes();

  // Each of these moves the cursor on by one field.

  void SkipField();
  std::optional<std::string> ReadText(std::size_t max_length = std::string::npos);
  /// Nothing also for a field that holds no number.
  std::optional<double> ReadDouble();
  std::optional<std::int64_t> ReadLong();

  /// The named column from its first record on, with 0 for a field that holds no number.
  [[nodiscard]] bool GetDblDataArray(const wxString& name, std::vector<double>& values);
  /// The same for a field of type 'C'. The texts keep their blanks.
  [[nodiscard]] bool GetTextDataArray(const wxString& name, std::vector<std::string>& texts);

 private:
  std::optional<std::string_view> ReadField();

  template <class Value, class Convert>
  bool ReadColumn(int field, std::vector<Value>& values, Convert convert);

  std::optional<InputFile> file_;
  int records_start_ = 0;
  int record_length_ = 0;
  std::vector<int> offsets_;
};
