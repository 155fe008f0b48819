/*
 * Packs the cells of a table into one text buffer and reads columns of it back as numbers.
 * Appending a row notes where each cell ends and updates the marks of its columns for quotes and
 * missing values. The conversions find their cells by those bounds.
 */
#include "io/CsvTable.h"

#include <optional>

#include "util/NumberText.h"
#include "util/Text.h"

namespace {

constexpr std::string_view kBareNa = "NA";

template <class Number>
bool ConvertColumn(const CsvTable& table, int column,
                   std::optional<Number> (*parse)(std::string_view), std::vector<Number>& values,
                   std::vector<bool>& undefined, int& failing_row) {
  // Here `failing_row` stays as the caller left it, unlike at a bad cell.
  if (column < 0 || column >= table.NumColumns()) return false;
  values.assign(table.NumRows(), 0);
  undefined.assign(table.NumRows(), false);
  for (int row = 0; row < table.NumRows(); ++row) {
    const std::string_view text = table.Cell(row, column);
    if (const std::optional<Number> number = parse(text)) {
      values[row] = *number;
    } else if (GenUtils::IsEmptyOrSpaces(text) || table.IsBareNa(row, column)) {
      undefined[row] = true;
    } else {
      failing_row = row;
      return false;
    }
  }
  return true;
}

}  // namespace

void CsvTable::Reserve(std::size_t cells, std::size_t bytes) {
  // One bound more than cells, since `bounds_` starts with 0.
  bounds_.reserve(cells + 1);
  quoted_.reserve(cells);
  text_.reserve(bytes);
}

// Needs exactly `NumColumns()` cells: a cell is found by row times columns, so a shorter row would
// shift all later ones.
void CsvTable::AppendRow(std::span<const std::string_view> cells, const std::vector<bool>& quoted) {
  for (std::size_t column = 0; column < cells.size(); ++column) {
    const std::string_view cell = cells[column];
    text_ += cell;
    bounds_.push_back(text_.size());
    quoted_.push_back(column < quoted.size() && quoted[column]);
    if (quoted_.back()) {
      has_value_[column] = true;
      continue;
    }
    // Outside quotes the blanks before a text are not part of it, so that an empty cell is empty.
    if (cell.empty()) continue;
    // As the blanks after a number are not part of it.
    if (GenUtils::Trim(cell) == kBareNa) {
      // The end of this cell is already in, after the leading 0: for the first cell the size is 2,
      // which gives index 0. Indices only grow, as the binary search in `IsBareNa` needs.
      bare_na_.push_back(bounds_.size() - 2);
      ++bare_na_count_[column];
      continue;
    }
    has_value_[column] = true;
    all_quoted_[column] = false;
  }
  ++num_rows_;
}

bool CsvColumnToInt64(const CsvTable& table, int column, std::vector<std::int64_t>& values,
                      std::vector<bool>& undefined, int& failing_row) {
  return ConvertColumn(table, column, GenUtils::ParseInt64, values, undefined, failing_row);
}

bool CsvColumnToDouble(const CsvTable& table, int column, std::vector<double>& values,
                       std::vector<bool>& undefined, int& failing_row) {
  return ConvertColumn(table, column, GenUtils::ParseDouble, values, undefined, failing_row);
}
