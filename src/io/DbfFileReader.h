#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "io/DbfCodePage.h"
#include "io/DbfFormat.h"

/// Consecutive records of a table as they lie in the file.
struct DbfRecordBlock {
  int begin;  ///< The first record's index in the table.
  int end;    ///< One past the last.
  int record_length;
  std::string_view bytes;

  /// From its deletion flag on. `record` is an index in the table.
  std::string_view Record(int record) const {
    return bytes.substr(static_cast<std::size_t>(record - begin) * record_length, record_length);
  }
};

/// Tells the shape of a DBF table and reads its records or whole columns. Deleted records are read
/// like the others. The file is open only during a call; a read fails when the file has gone, has
/// been cut short or holds another table by then.
class DbfFileReader {
 public:
  explicit DbfFileReader(const wxString& file_name);

  /// See `ReadDbfLayout`. When false, there are no fields and no records.
  bool IsOk() const { return ok_; }
  /// `message`, and on a line of its own why the file could not be opened or its fields could not
  /// be placed, when that is why it is not ok: `Problem opening "t.dbf": Permission denied`.
  wxString WithOpenProblem(const wxString& message) const;

  const wxString& GetFileName() const { return file_name_; }
  const DbfFileHeader& GetFileHeader() const { return layout_.header; }
  int getNumRecords() const { return layout_.header.num_records; }
  int getNumFields() const { return layout_.header.num_fields; }
  /// What the header and the .cpg beside the file say of its texts.
  const DbfCodePage& GetCodePage() const { return code_page_; }
  /// How its texts, and the names of its fields, are shown.
  const DbfTextDecoding& GetTextDecoding() const { return decoding_; }

  const std::vector<DbfFieldDesc>& GetFieldDescs() const { return layout_.fields; }
  bool IsFieldIndexValid(int field) const { return field >= 0 && field < getNumFields(); }
  /// One without a name when there is no such field.
  DbfFieldDesc GetFieldDesc(int field) const;
  /// Where the field begins within a record.
  int GetFieldOffset(int field) const { return DbfFieldOffset(layout_.fields, field); }

  /// Hands out all records in file order. A block's bytes are valid during the call only.
  [[nodiscard]] bool ReadRecords(const std::function<void(const DbfRecordBlock&)>& take) const;

  /// Hands out one field's text of every record, with its fill.
  [[nodiscard]] bool ReadCells(int field,
                               const std::function<void(int, std::string_view)>& take) const;

  // `values` must have an element for each record. `undefined`, when given, is set to tell which
  // cells hold no number, as blanks and asterisks do not.

  /// An undefined cell gives 0.
  [[nodiscard]] bool ReadColumnInt64(int field, std::vector<std::int64_t>& values,
                                     std::vector<bool>* undefined = nullptr) const;
  /// An undefined cell leaves its element as it was.
  [[nodiscard]] bool ReadColumnDouble(int field, std::vector<double>& values,
                                      std::vector<bool>* undefined = nullptr) const;
  /// As they are shown, with the fill.
  [[nodiscard]] bool ReadColumnString(int field, std::vector<wxString>& values) const;

  /// Compares the texts. False also when the column cannot be read.
  bool IsColumnUnique(int field) const;

  /// The first field of exactly that name, or -1.
  int FindField(const wxString& name) const;
  bool HasField(const wxString& name) const { return FindField(name) >= 0; }
  DbfFieldDesc GetFieldDescByName(const wxString& name) const {
    return GetFieldDesc(FindField(name));
  }
  [[nodiscard]] bool ReadColumnInt64ByName(const wxString& name,
                                           std::vector<std::int64_t>& values) const {
    return ReadColumnInt64(FindField(name), values);
  }
  [[nodiscard]] bool ReadColumnDoubleByName(const wxString& name,
                                            std::vector<double>& values) const {
    return ReadColumnDouble(FindField(name), values);
  }
  bool IsColumnUniqueByName(const wxString& name) const { return IsColumnUnique(FindField(name)); }

 private:
  /// The names of its fields as they are shown.
  DbfLayout WithShownNames(DbfLayout layout) const;

  wxString file_name_;
  DbfLayout layout_;
  DbfCodePage code_page_;
  DbfTextDecoding decoding_;
  bool ok_ = false;
  int open_error_ = 0;  ///< The system's code, when the file could not be opened.
  wxString layout_problem_;
};

/// 0 when the file is no readable table.
int GetDbfNumRecords(const wxString& file_name);
int GetDbfNumFields(const wxString& file_name);
