#include "table/CsvExport.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <wx/filename.h>

#include "io/CsvGrammar.h"
#include "io/CsvReader.h"
#include "table/DbfGridTableBase.h"
#include "util/FileNames.h"
#include "util/StagedFiles.h"
#include "util/Text.h"

namespace {

struct CsvColumn {
  const DbfColContainer& column;
  int period;
  std::string name;
};

/// Whether every whole number of the column fits in 32 bits, as GDAL reads an "Integer".
bool FitsInteger32(const CsvColumn& csv) {
  using Limits = std::numeric_limits<std::int32_t>;
  const std::vector<std::int64_t> numbers = csv.column.GetInt64Vec(csv.period);
  const std::vector<bool> undefined = csv.column.GetUndefined(csv.period);
  for (std::size_t obs = 0; obs < numbers.size(); ++obs) {
    if (!undefined[obs] && (numbers[obs] < Limits::min() || numbers[obs] > Limits::max())) {
      return false;
    }
  }
  // Those beyond 64 bits, which no integer of GDAL holds.
  return csv.column.GetLongWholes(csv.period).empty();
}

/// The name of the column's type in a types file, as GDAL names it.
const char* TypeName(const CsvColumn& csv) {
  switch (csv.column.Properties().type) {
    case ColType::real: return "Real";
    case ColType::string: return "String";
    case ColType::date: return "Date";
    case ColType::integer: return FitsInteger32(csv) ? "Integer" : "Integer64";
  }
  return "String";
}

/// A date as YYYY-MM-DD, the form that GDAL reads under "Date", from its eight digits.
std::string DateCell(std::string digits) {
  constexpr std::size_t kDigits = 8;
  if (digits.size() != kDigits || !std::ranges::all_of(digits, GenUtils::IsDigit)) return digits;
  return digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2);
}

std::string Cell(const CsvColumn& csv, int obs) {
  std::string text = csv.column.GetValueText(obs, csv.period);
  return csv.column.Properties().type == ColType::date ? DateCell(std::move(text)) : text;
}

std::vector<CsvColumn> CsvColumns(const DbfGridTableBase& table) {
  std::vector<CsvColumn> columns;
  for (const int col : table.FillColIdMap()) {
    const DbfColContainer& column = table.Column(col);
    for (int period = 0; period < column.Properties().time_steps; ++period) {
      const wxString suffix =
          table.IsColTimeVariant(col) ? "_" + table.GetTimeString(period) : wxString();
      columns.push_back({column, period, (table.GetColName(col) + suffix).utf8_string()});
    }
  }
  return columns;
}

}  // namespace

wxString CsvTypesFile(const wxString& csv_path) {
  return GenUtils::SiblingFile(csv_path, kCsvTypesExtension);
}

wxString ExportTableToCsv(const DbfGridTableBase& table, const wxString& path, bool include_names) {
  const wxString failure = GenUtils::IsFile(path)
                               ? "Unable to overwrite " + wxFileName(path).GetFullName()
                               : wxString("Unable to create CSV file.");
  StagedFiles files;
  std::ostream& out = files.Open(path);
  // Beside the file that the chosen name leads to, and beside that name, where other programs
  // read it, each over any link of its name.
  std::vector<wxString> types_paths{CsvTypesFile(GenUtils::FollowLinks(path))};
  if (GenUtils::IsLink(path)) types_paths.push_back(CsvTypesFile(path));
  if (!out) return failure + "\n" + files.Error();

  const std::vector<CsvColumn> columns = CsvColumns(table);
  std::vector<std::string> cells;
  std::vector<std::string> types;
  // Every text is quoted, which tells a key such as 01001 from a number even without the types.
  std::vector<bool> quoted;
  for (const CsvColumn& column : columns) {
    cells.push_back(column.name);
    types.emplace_back(TypeName(column));
    quoted.push_back(column.column.Properties().type == ColType::string);
  }
  // So that a text such as 01001 reads back as one, and a number as the same type.
  for (const wxString& types_path : types_paths) {
    files.Open(types_path, StagedFiles::Links::replace)
        << FormatCsvRow(types, std::vector<bool>(types.size(), true)) << '\n';
  }
  if (include_names) out << FormatCsvRow(cells) << '\n';
  for (int obs = 0; obs < table.GetNumberRows(); ++obs) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      cells[i] = Cell(columns[i], obs);
    }
    out << FormatCsvRow(cells, quoted) << '\n';
  }
  return files.Commit() ? wxString() : failure + "\n" + files.Error();
}
