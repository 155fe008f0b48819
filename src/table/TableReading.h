#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <wx/string.h>

#include "io/CsvTable.h"
#include "io/DbfFileReader.h"
#include "table/DbfColContainer.h"
#include "table/TableContents.h"

/// A column for each of `fields`, in one pass over the file. Record k gives observation k, or
/// `obs_of_record[k]` when that permutation is given. Nothing when the file cannot be read or has
/// no such field.
std::optional<std::vector<DbfColContainer>> ReadDbfColumns(const DbfFileReader& reader,
                                                           std::span<const int> fields,
                                                           std::span<const int> obs_of_record = {});

/// Nothing when the file cannot be read.
std::optional<TableContents> ReadDbfTable(const DbfFileReader& reader);

/// The fields that join a space table and a time table.
struct SpaceTimeKeys {
  int space_id_field;       ///< In the space table.
  int time_space_id_field;  ///< In the time table.
  int time_field;
};

/// The fields of `space`, followed by those of `time` but for its keys, with a period for each
/// distinct time. The records of `time` may come in any order; of two for one observation and
/// period the later holds, and without any the cells are blank. Sets `error` when it fails.
std::optional<TableContents> ReadSpaceTimeTable(const DbfFileReader& space,
                                                const DbfFileReader& time,
                                                const SpaceTimeKeys& keys, wxString& error);

/// Each column is of the first type that holds all its cells: integer, real or string. A name that
/// is invalid or taken gives way to VAR_1, VAR_2 and so on, as all do unless there is one a column.
TableContents TableFromCsv(const CsvTable& cells, std::span<const std::string> names,
                           const wxString& path);
