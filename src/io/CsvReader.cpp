#include "io/CsvReader.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <wx/stopwatch.h>

#include "io/CsvGrammar.h"
#include "io/DbfFormat.h"
#include "io/InputFile.h"
#include "io/TextLines.h"
#include "util/TraceLogger.h"

namespace {

bool Fail(wxString& error, const wxString& reason) {
  error = reason;
  return false;
}

bool NextRecord(InputFile& file, std::string& line) {
  while (GetLineAnyEol(file, line)) {
    if (!line.empty()) return true;
  }
  return false;
}

/// `lines_before` is the number of records ahead of the table's first row.
bool ReadRows(InputFile& file, int num_rows, int lines_before, CsvTable& table, wxString& error) {
  CsvGrammar grammar;
  for (std::string line; table.NumRows() < num_rows && NextRecord(file, line);) {
    const int line_number = lines_before + table.NumRows() + 1;
    if (!grammar.Parse(line)) {
      return Fail(error, wxString::Format("Problem parsing CSV file line %d.\n", line_number) +
                             grammar.ErrorText());
    }
    if (std::ssize(grammar.Fields()) != table.NumColumns()) {
      return Fail(error,
                  wxString::Format("First line of CSV file line has %d fields, but line %d "
                                   "has %zu fields.  This is not valid in a CSV file.",
                                   table.NumColumns(), line_number, grammar.Fields().size()));
    }
    table.AppendRow(grammar.Fields());
  }
  if (table.NumRows() == num_rows) return true;
  return Fail(error, wxString::Format("CSV file was specified as having %d records, but %d records "
                                      "were parsed.",
                                      num_rows, table.NumRows()));
}

}  // namespace

bool ReadCsvHeader(const wxString& path, CsvHeader& header, wxString& error) {
  InputFile file(path);
  if (!file) return Fail(error, "Unable to open CSV file.");
  header = {};

  std::string line;
  SkipByteOrderMark(file);
  GetLineAnyEol(file, line);
  if (line.empty()) return Fail(error, "First line of CSV is empty");
  CsvGrammar grammar;
  if (!grammar.Parse(line)) {
    return Fail(error, "Problem parsing first line of CSV.\n" + grammar.ErrorText());
  }
  // Columns that no table could take would only fill the memory.
  if (const std::size_t fields = grammar.Fields().size(); fields > kDbfMaxFields) {
    return Fail(error,
                wxString::Format("The first line of the CSV file has %zu fields, but a table "
                                 "can hold at most %d columns.",
                                 fields, kDbfMaxFields));
  }
  header.first_line.assign(grammar.Fields().begin(), grammar.Fields().end());

  std::int64_t records = 1;
  while (NextRecord(file, line)) ++records;
  if (file.bad() || !std::in_range<int>(records)) {
    return Fail(error, "Unable to read all of the CSV file.");
  }
  header.num_records = static_cast<int>(records);
  return true;
}

bool ReadCsvTable(const wxString& path, CsvTable& table, bool first_line_has_names,
                  wxString& error) {
  const wxStopWatch watch;
  CsvHeader header;
  if (!ReadCsvHeader(path, header, error)) return false;

  InputFile file(path);
  if (!file) return Fail(error, "Error: unable to open CSV file.");
  SkipByteOrderMark(file);
  if (std::string names; first_line_has_names) GetLineAnyEol(file, names);
  const int lines_before = first_line_has_names ? 1 : 0;
  const int num_rows = header.num_records - lines_before;

  // The later lines may be far shorter than the first, but each cell takes a byte of the file.
  table = CsvTable(header.num_fields());
  table.Reserve(std::min(std::int64_t{num_rows} * header.num_fields(), file.Size() + 1),
                file.Size());
  if (!ReadRows(file, num_rows, lines_before, table, error)) return false;

  TRACE_MESSAGE(wxString::Format("CSV file parsing took %ld ms", watch.Time()).utf8_string());
  return true;
}
