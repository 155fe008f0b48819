#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// A grid of texts, all kept in one buffer.
class CsvTable {
 public:
  explicit CsvTable(int num_columns = 0) : num_columns_(num_columns) {}

  int NumRows() const { return num_rows_; }
  int NumColumns() const { return num_columns_; }

  std::string_view Cell(int row, int column) const {
    const std::size_t cell = CellIndex(row, column);
    return std::string_view(text_).substr(bounds_[cell], bounds_[cell + 1] - bounds_[cell]);
  }

  /// Whether the column has cells that hold something and every one of them was in quotes, as a
  /// writer may mark texts. An empty cell, and a bare `NA`, hold nothing.
  bool IsQuoted(int column) const { return has_value_[column] && all_quoted_[column]; }

  /// Whether the cell is `NA` without quotes, as R writes a missing value. In quotes it is a text,
  /// such as the code of Namibia.
  bool IsBareNa(int row, int column) const {
    return bare_na_count_[column] > 0 &&
           std::ranges::binary_search(bare_na_, CellIndex(row, column));
  }
  int CountBareNa(int column) const { return bare_na_count_[column]; }
  /// Whether the cell was in quotes.
  bool IsQuotedCell(int row, int column) const { return quoted_[CellIndex(row, column)]; }

  void Reserve(std::size_t cells, std::size_t bytes);
  /// One text for each column, and whether it was in quotes.
  void AppendRow(std::span<const std::string_view> cells, const std::vector<bool>& quoted = {});

 private:
  std::size_t CellIndex(int row, int column) const {
    return static_cast<std::size_t>(row) * num_columns_ + column;
  }

  int num_columns_;
  int num_rows_ = 0;
  std::string text_;
  std::vector<std::size_t> bounds_ = {0};
  std::vector<bool> all_quoted_ = std::vector<bool>(num_columns_, true);
  std::vector<bool> quoted_;
  std::vector<bool> has_value_ = std::vector<bool>(num_columns_, false);
  std::vector<std::size_t> bare_na_;  ///< In the order of the cells.
  std::vector<int> bare_na_count_ = std::vector<int>(num_columns_, 0);
};

// A column as numbers, with 0 and undefined for a blank cell or a bare `NA`. False when there is no
// such column, or at the first cell that holds anything else, whose row is then `failing_row`.

[[nodiscard]] bool CsvColumnToInt64(const CsvTable& table, int column,
                                    std::vector<std::int64_t>& values, std::vector<bool>& undefined,
                                    int& failing_row);
/// "inf" and "nan" are not numbers.
[[nodiscard]] bool CsvColumnToDouble(const CsvTable& table, int column, std::vector<double>& values,
                                     std::vector<bool>& undefined, int& failing_row);
