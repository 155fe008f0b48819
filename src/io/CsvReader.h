#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

#include "io/CsvTable.h"

// A CSV file has a record on each line that is not empty, and on the lines after it as long as a
// double quote is open; CsvGrammar.h describes a record. The functions set `error` only when they
// fail, with the line in the file and the byte in that line where something is wrong.

struct CsvHeader {
  int num_records = 0;  ///< The first line included.
  std::vector<std::string> first_line;

  int num_fields() const { return static_cast<int>(first_line.size()); }
};

/// Empty lines before the first record are passed over. Refuses a first record of more fields than
/// a DBF table can hold, and UTF-16 and UTF-32 text by their byte-order marks.
[[nodiscard]] bool ReadCsvHeader(const wxString& path, CsvHeader& header, wxString& error);

/// Every record must have as many fields as the first, and is split no further than that. A column
/// of the table `IsQuoted` when every one of its cells was in quotes.
[[nodiscard]] bool ReadCsvTable(const wxString& path, CsvTable& table, bool first_line_has_names,
                                wxString& error);
