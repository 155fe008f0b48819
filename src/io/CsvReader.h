#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

#include "io/CsvTable.h"

// A CSV file has a record on each line that is not empty; CsvGrammar.h describes a line. The
// functions set `error` only when they fail.

struct CsvHeader {
  int num_records = 0;  ///< The first line included.
  std::vector<std::string> first_line;

  int num_fields() const { return static_cast<int>(first_line.size()); }
};

/// Refuses a first line of more fields than a DBF table can hold.
[[nodiscard]] bool ReadCsvHeader(const wxString& path, CsvHeader& header, wxString& error);

/// Every record must have as many fields as the first. The line numbers in errors do not count
/// empty lines.
[[nodiscard]] bool ReadCsvTable(const wxString& path, CsvTable& table, bool first_line_has_names,
                                wxString& error);
