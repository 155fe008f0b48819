#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "io/DbfCodePage.h"
#include "io/DbfFormat.h"
#include "table/DbfColContainer.h"

/// Where a table, or the space table of a pair, lives.
struct TableFile {
  enum Format { none, csv, dbf };

  Format format = none;
  wxString path;
  char version = DbfFileHeader().version;
  /// Of the texts read from the file. A table of our own names none.
  DbfCodePage code_page = {};
};

/// The second table of a space-time pair, and what joins it to the first.
struct TimeTable {
  wxString path;
  char version = DbfFileHeader().version;
  DbfCodePage code_page = {};
  int space_id_col = 0;     ///< A column of the space table.
  wxString space_id_field;  ///< What the time table calls it.
  DbfFieldDesc time_field;
  std::vector<std::int64_t> time_ids;  ///< One a period, ascending.
  /// The records that the file marks as deleted, by period and then observation; empty when it
  /// marks none, as for a time table that has yet to be written.
  std::vector<bool> deleted = {};
};

/// What a `DbfGridTableBase` is made from. TableReading.h has the ways to one.
struct TableContents {
  int rows = 0;
  std::vector<DbfColContainer> columns = {};
  TableFile file = {};
  std::optional<TimeTable> time_table = {};
  /// The records that the file marks as deleted, by observation; empty when it marks none. They
  /// are kept as observations like the others, and marked again when the table is saved.
  std::vector<bool> deleted = {};
};
