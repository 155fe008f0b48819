#pragma once

#include <span>
#include <string>
#include <vector>

#include <wx/string.h>

#include "io/CsvTable.h"

// A CSV file has a record on each line that is not empty, and on the lines after it as long as a
// double quote is open; CsvGrammar.h describes a record. The functions set `error` only when they
// fail, with the line in the file and the byte in that line where something is wrong.

struct CsvHeader {
  std::vector<std::string> first_line;

  int num_fields() const { return static_cast<int>(first_line.size()); }
};

/// Reads the file no further than its first record. Empty lines before it are passed over. Refuses
/// a first record of more fields than a DBF table can hold, and UTF-16 and UTF-32 text by their
/// byte-order marks.
[[nodiscard]] bool ReadCsvHeader(const wxString& path, CsvHeader& header, wxString& error);

/// How much of the first record a dialog shows, which is all that it can show.
inline constexpr std::size_t kShownFirstLineBytes = 1000;
/// How much of a field of the file, such as a name of the first record, a message shows.
inline constexpr std::size_t kShownFieldBytes = 40;

/// The fields of a first record joined by two blanks, as far as `most_bytes` take them: where more
/// follow, the text is cut between two characters and ends with "…".
std::string ShownFirstLine(std::span<const std::string> first_line, std::size_t most_bytes);

/// Unless every field of the first record is a number.
bool SeemsToHoldNames(std::span<const std::string> first_line);

/// Reads the file once, after `ReadCsvHeader` has read its first record for the question whether it
/// holds names: so a file that cannot be opened now is one that could be before. Its first record
/// is refused as by `ReadCsvHeader`; every other must have as many fields as the first, and is
/// split no further than that. With `first_line_has_names`, the first record goes to `names`,
/// where that is given, and not into the table.
[[nodiscard]] bool ReadCsvTable(const wxString& path, CsvTable& table, bool first_line_has_names,
                                wxString& error, std::vector<std::string>* names = nullptr);

/// The extension of the file beside a CSV file that names the type of each of its columns, in one
/// record of quoted names such as "Integer","Real","String".
inline constexpr char kCsvTypesExtension[] = "csvt";

/// What the file beside a CSV file says of the types of its columns.
struct CsvTypes {
  wxString path;
  /// The fields of its first record; none when there is no such file, or it cannot be read.
  std::vector<std::string> names;
  /// Why the file cannot be read, when it is there, as the end of a sentence: "its types are
  /// separated by ";", not by ","."
  wxString problem;
};

CsvTypes ReadCsvTypes(const wxString& csv_path);
