#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <wx/string.h>

#include "io/DbfFileReader.h"
#include "table/DbfGridTableBase.h"

// Bringing the fields of another DBF file into the table, as new columns at its end.

/// The observation of each record of a file whose key field matches a key column of the table, both
/// taken as texts without their fill. The two must hold the same keys, each once. Nothing, and
/// `error` set, when they do not.
std::optional<std::vector<int>> MatchMergeKeys(std::span<const std::string> table_keys,
                                               const wxString& table_key_name,
                                               std::span<const std::string> file_keys,
                                               const wxString& file_key_name, wxString& error);

/// The same for a column of the table and a field of the file, which must be of one type. Their
/// keys are the values that their fields store, and texts without blanks at the ends. A cell with
/// no key, or with a whole number that 64 bits cannot hold, is refused.
std::optional<std::vector<int>> MatchMergeKeys(const DbfGridTableBase& table, int col,
                                               const wxString& col_name,
                                               const DbfFileReader& reader, int field,
                                               const wxString& field_name, wxString& error);

/// A field of the file and the name of its column in the table.
struct MergedField {
  int field;
  wxString name;
};

/// Appends a column for each of `fields`, record k going to observation `obs_of_record[k]`, or to
/// k when that is empty. The file is read whole before the table is touched: when it cannot be,
/// or a name is refused, `error` says so and the table is as it was.
[[nodiscard]] bool MergeTable(DbfGridTableBase& table, const DbfFileReader& reader,
                              std::span<const MergedField> fields,
                              std::span<const int> obs_of_record, wxString& error);
