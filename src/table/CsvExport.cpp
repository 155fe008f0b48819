#include "table/CsvExport.h"

#include <ostream>
#include <string>
#include <vector>

#include <wx/filename.h>

#include "io/CsvGrammar.h"
#include "table/DbfGridTableBase.h"
#include "util/FileNames.h"
#include "util/StagedFiles.h"

namespace {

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

wxString ExportTableToCsv(const DbfGridTableBase& table, const wxString& path, bool include_names) {
  const wxString failure = GenUtils::IsFile(path)
                               ? "Unable to overwrite " + wxFileName(path).GetFullName()
                               : wxString("Unable to create CSV file.");
  StagedFiles files;
  std::ostream& out = files.Open(path);
  if (!out) return failure + "\n" + files.Error();

  const std::vector<CsvColumn> columns = CsvColumns(table);
  std::vector<std::string> cells;
  // Every text is quoted, which a reader takes to mean that the column holds texts.
  std::vector<bool> quoted;
  for (const CsvColumn& column : columns) {
    cells.push_back(column.name);
    quoted.push_back(column.column.Properties().type == ColType::string);
  }
  if (include_names) out << FormatCsvRow(cells) << '\n';
  for (int obs = 0; obs < table.GetNumberRows(); ++obs) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      cells[i] = columns[i].column.GetValueText(obs, columns[i].period);
    }
    out << FormatCsvRow(cells, quoted) << '\n';
  }
  return files.Commit() ? wxString() : failure + "\n" + files.Error();
}
