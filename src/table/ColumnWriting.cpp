/*
 * Writes results into one period of a column and tells the user about values that did not fit.
 * WriteValues hands whole vectors to the column, and its overload for doubles returns a count that
 * the caller passes to ReportCellsBeyondInt64. AssignBySelection instead builds its values, flags
 * and assignment mask cell by cell, keeps its own counts and reports them itself once the column
 * is written.
 */
#include "table/ColumnWriting.h"

#include <cmath>
#include <type_traits>

#include "table/NumberField.h"
#include "util/UserMessages.h"

int WriteValues(DbfColContainer& column, int period, const std::vector<double>& values,
                const std::vector<bool>* undefined) {
  // A mask of another length than the values is ignored, as if none were given.
  if (!undefined || undefined->size() != values.size())
    return column.SetFromDoubleVec(values, period);
  return column.SetCells(values, *undefined, std::vector<bool>(values.size(), true), period);
}

void WriteValues(DbfColContainer& column, int period, const std::vector<std::int64_t>& values,
                 const std::vector<bool>* undefined) {
  if (!undefined || undefined->size() != values.size()) {
    column.SetFromInt64Vec(values, period);
  } else {
    column.SetCells(values, *undefined, std::vector<bool>(values.size(), true), period);
  }
}

void ReportCellsBeyondInt64(int count) {
  if (count <= 0) return;
  UserMessages::Notice(
      count == 1 ? wxString("1 cell is left undefined: its value is beyond what a whole number of "
                            "64 bits can hold.")
                 : wxString::Format("%d cells are left undefined: their values are beyond what a "
                                    "whole number of 64 bits can hold.",
                                    count));
}

void ReportRoundedResults(int count) {
  if (count <= 0) return;
  UserMessages::Notice(
      count == 1 ? wxString("1 result is rounded: it has more digits than a real number can hold.")
                 : wxString::Format(
                       "%d results are rounded: they have more digits than a real number can hold.",
                       count));
}

void AssignBySelection(DbfColContainer& column, int period, const std::vector<bool>& is_selected,
                       std::optional<GivenNumber> selected_value,
                       std::optional<GivenNumber> unselected_value) {
  int beyond = 0;
  int rounded = 0;
  // The argument only picks the type, so that a whole number given for an integer column never
  // passes through a double.
  const auto assign = [&]<class Value>(Value) {
    const std::size_t size = is_selected.size();
    std::vector<Value> values(size);
    std::vector<bool> undefined(size);
    std::vector<bool> assigned(size);
    for (std::size_t i = 0; i < size; ++i) {
      const std::optional<GivenNumber>& value = is_selected[i] ? selected_value : unselected_value;
      // `assigned` stays false here, which leaves the cell as it is.
      if (!value) continue;
      std::optional<Value> number = StorableNumber<Value>(value->real);
      if constexpr (std::is_integral_v<Value>) {
        if (value->whole) number = *value->whole;
      } else {
        // Counts cells, not distinct numbers: 9007199254740993, which is 2^53 + 1, adds one for
        // each cell given it.
        rounded += value->whole && !IsHeldByDouble(*value->whole);
      }
      values[i] = number.value_or(0);
      undefined[i] = !number;
      assigned[i] = true;
      // In an integer column a value of 1e19 with no `whole` is counted; an infinite or NaN one is
      // left undefined without being counted.
      if (!number && std::isfinite(value->real)) ++beyond;
    }
    // The cells beyond 64 bits are flagged already, and counted here.
    static_cast<void>(column.SetCells(std::span<const Value>(values), undefined, assigned, period));
  };
  if (column.Properties().type == ColType::integer) {
    assign(std::int64_t());
  } else {
    assign(double());
  }
  ReportCellsBeyondInt64(beyond);
  ReportRoundedResults(rounded);
}
