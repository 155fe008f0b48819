#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "table/DbfColContainer.h"

// Putting results into one period of a numeric column. The caller refreshes the view.
//
// An integer column leaves undefined each result beyond what 64 bits can hold, in place of the
// nearest number that they can. A command that writes results tells the user how many there were,
// once, through `ReportCellsBeyondInt64`.

/// Writes `values`, of which those that are flagged or not finite become undefined, and those
/// beyond 64 bits in an integer column. Returns how many of the last, flagged ones aside.
[[nodiscard]] int WriteValues(DbfColContainer& column, int period,
                              const std::vector<double>& values,
                              const std::vector<bool>* undefined = nullptr);
void WriteValues(DbfColContainer& column, int period, const std::vector<std::int64_t>& values,
                 const std::vector<bool>* undefined = nullptr);

/// Says that `count` cells were left undefined for that reason; nothing when there were none.
void ReportCellsBeyondInt64(int count);
/// Says that `count` results are rounded to the digits that a double holds; nothing when there
/// were none.
void ReportRoundedResults(int count);

/// A number as the user gave it: a whole number is also kept as it is, since a double holds no
/// more than 53 bits of one.
struct GivenNumber {
  GivenNumber(double real, std::optional<std::int64_t> whole = std::nullopt)
      : real(real), whole(whole) {}

  double real;
  std::optional<std::int64_t> whole;
};

/// Gives the selected observations one value and the others another, without the fraction in an
/// integer column. A group that is given no value stays as it is, bytes and all. Reports the cells
/// that an integer column could not give the value, and those that a column of reals rounds.
void AssignBySelection(DbfColContainer& column, int period, const std::vector<bool>& is_selected,
                       std::optional<GivenNumber> selected_value,
                       std::optional<GivenNumber> unselected_value);
