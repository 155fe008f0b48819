// Tables from the cells of a CSV file.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>

#include "io/DbfFieldRules.h"
#include "table/TableReading.h"
#include "util/NumberText.h"
#include "util/Text.h"

namespace {

std::vector<wxString> ColumnNames(std::span<const std::string> header, int num_columns) {
  std::vector<wxString> names(num_columns);
  std::set<wxString> taken;
  if (std::ssize(header) == num_columns) {
    for (int column = 0; column < num_columns; ++column) {
      const wxString name = GenUtils::FromFileBytes(GenUtils::Trim(header[column])).Upper();
      if (IsValidDbfFieldName(name) && taken.insert(name).second) names[column] = name;
    }
  }
  for (int counter = 0; wxString & name : names) {
    if (!name.empty()) continue;
    do {
      name = "VAR_" + std::to_string(++counter);
    } while (taken.contains(name));
  }
  return names;
}

/// As many decimals as leave room for the largest whole part, a sign and the point.
ColProperties RealProperties(const wxString& name, std::span<const double> values) {
  constexpr int kLength = 17;
  constexpr int kSignAndPoint = 2;
  constexpr int kDisplayedDecimals = 4;

  const auto [lowest, highest] = std::ranges::minmax(values);
  const double largest = std::max(-lowest, highest);
  const int room =
      largest == 0 ? 1 : kLength - kSignAndPoint - static_cast<int>(std::ceil(std::log10(largest)));
  const int decimals = std::clamp(room, 1, DbfColContainer::kMaxDecimals);

  // Only a whole part that could not be saved at all makes the field longer.
  const int needed = static_cast<int>(
      std::max(GenUtils::FixedText(lowest, 0).size(), GenUtils::FixedText(highest, 0).size()));
  const int length = std::clamp(needed, kLength, DbfColContainer::kMaxTextLength);
  return {name, ColType::real, length, decimals, std::min(decimals, kDisplayedDecimals)};
}

DbfColContainer TextColumn(const CsvTable& cells, int column, const wxString& name) {
  const int rows = cells.NumRows();
  std::size_t longest = 0;
  for (int row = 0; row < rows; ++row) longest = std::max(longest, cells.Cell(row, column).size());
  const int length =
      static_cast<int>(std::min<std::size_t>(longest, DbfColContainer::kMaxTextLength));

  TextCells texts(rows, length);
  for (int row = 0; row < rows; ++row) texts.Set(row, cells.Cell(row, column));
  return {rows, {name, ColType::string, length}, std::move(texts)};
}

DbfColContainer MakeColumn(const CsvTable& cells, int column, const wxString& name) {
  using IntegerCells = DbfColContainer::IntegerCells;
  using RealCells = DbfColContainer::RealCells;

  // Such as a key with leading zeros, which a number would lose.
  if (cells.IsQuoted(column)) return TextColumn(cells, column, name);
  int failing_row = 0;
  if (IntegerCells::Values values;
      CsvColumnToInt64(cells, column, values.numbers, values.undefined, failing_row)) {
    constexpr int kLength = DbfColContainer::kMaxNumberLength;
    return {cells.NumRows(),
            {name, ColType::integer, kLength},
            IntegerCells(std::move(values), kLength, 0)};
  }
  if (RealCells::Values values;
      CsvColumnToDouble(cells, column, values.numbers, values.undefined, failing_row)) {
    const ColProperties properties = RealProperties(name, values.numbers);
    return {cells.NumRows(), properties,
            RealCells(std::move(values), properties.field_len, properties.decimals)};
  }
  return TextColumn(cells, column, name);
}

}  // namespace

TableContents TableFromCsv(const CsvTable& cells, std::span<const std::string> names,
                           const wxString& path) {
  TableContents table{.rows = cells.NumRows(), .file = {TableFile::csv, path}};
  table.columns.reserve(cells.NumColumns());
  for (int column = 0; const wxString& name : ColumnNames(names, cells.NumColumns())) {
    table.columns.push_back(MakeColumn(cells, column++, name));
  }
  return table;
}
