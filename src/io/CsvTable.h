#pragma once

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
    const std::size_t cell = static_cast<std::size_t>(row) * num_columns_ + column;
    return std::string_view(text_).substr(bounds_[cell], bounds_[cell + 1] - bounds_[cell]);
  }

  /// Whether the column has cells and every one of them was in quotes, as a writer may mark texts.
  bool IsQuoted(int column) const { return num_rows_ > 0 && all_quoted_[column]; }

  void Reserve(std::size_t cells, std::size_t bytes);
  /// One text for each column, and whether it was in quotes.
  void AppendRow(std::span<const std::string_view> cells, const std::vector<bool>& quoted = {});

 private:
  int num_columns_;
  int num_rows_ = 0;
  std::string text_;
  std::vector<std::size_t> bounds_ = {0};
  std::vector<bool> all_quoted_ = std::vector<bool>(num_columns_, true);
};

// A column as numbers, with 0 and undefined for a blank cell. False when there is no such column,
// or at the first cell that holds anything else, whose row is then `failing_row`.

[[nodiscard]] bool CsvColumnToInt64(const CsvTable& table, int column,
                                    std::vector<std::int64_t>& values, std::vector<bool>& undefined,
                                    int& failing_row);
/// "inf" and "nan" are not numbers.
[[nodiscard]] bool CsvColumnToDouble(const CsvTable& table, int column, std::vector<double>& values,
                                     std::vector<bool>& undefined, int& failing_row);
