#include "table/CsvExport.h"

#include <ostream>
#include <string>
#include <vector>

#include <wx/filename.h>

#include "io/CsvGrammar.h"
#include "io/CsvReader.h"
#include "table/DbfGridTableBase.h"
#include "util/FileNames.h"
#include "util/StagedFiles.h"

namespace {

/// The name of the column's type in a types file, which readers take as such.
const char* TypeName(ColType type) {
  switch (type) {
    case ColType::real: return "Real";
    case ColType::string: return "String";
    // Written as the number yyyymmdd.
    case ColType::date: return "Date";
    case ColType::integer: return "Integer";
  }
  return "String";
}

struct CsvColumn {
  const DbfColContainer& column;
  int period;
  std::string name;
};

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
  if (!out) return failure + "\n" + files.Error();

  const std::vector<CsvColumn> columns = CsvColumns(table);
  std::vector<std::string> cells;
  std::vector<std::string> types;
  // Every text is quoted, which tells a key such as 01001 from a number even without the types.
  std::vector<bool> quoted;
  for (const CsvColumn& column : columns) {
    const ColType type = column.column.Properties().type;
    cells.push_back(column.name);
    types.emplace_back(TypeName(type));
    quoted.push_back(type == ColType::string);
  }
  // So that a text such as 01001 reads back as one, and a number as the same type.
  files.Open(CsvTypesFile(path)) << FormatCsvRow(types, std::vector<bool>(types.size(), true))
                                 << '\n';
  if (include_names) out << FormatCsvRow(cells) << '\n';
  for (int obs = 0; obs < table.GetNumberRows(); ++obs) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      cells[i] = columns[i].column.GetValueText(obs, columns[i].period);
    }
    out << FormatCsvRow(cells, quoted) << '\n';
  }
  return files.Commit() ? wxString() : failure + "\n" + files.Error();
}
