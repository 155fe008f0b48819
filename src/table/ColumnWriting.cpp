#include "table/ColumnWriting.h"

#include <cmath>

#include "table/NumberField.h"
#include "util/UserMessages.h"

int WriteValues(DbfColContainer& column, int period, const std::vector<double>& values,
                const std::vector<bool>* undefined) {
  const int beyond = column.SetFromDoubleVec(values, period);
  if (!undefined || undefined->size() != values.size()) return beyond;

  const bool is_integer = column.Properties().type == ColType::integer;
  std::vector<bool> flags = *undefined;
  int beyond_unflagged = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const bool is_beyond = is_integer && IsBeyondInt64(values[i]);
    if (is_beyond && !flags[i]) ++beyond_unflagged;
    if (!std::isfinite(values[i]) || is_beyond) flags[i] = true;
  }
  column.SetUndefined(flags, period);
  return beyond > 0 ? beyond_unflagged : 0;
}

void WriteValues(DbfColContainer& column, int period, const std::vector<std::int64_t>& values,
                 const std::vector<bool>* undefined) {
  column.SetFromInt64Vec(values, period);
  if (undefined && undefined->size() == values.size()) column.SetUndefined(*undefined, period);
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

void AssignBySelection(DbfColContainer& column, int period, const std::vector<bool>& is_selected,
                       std::optional<double> selected_value,
                       std::optional<double> unselected_value) {
  const auto assign = [&]<class Value>(std::vector<Value> values) {
    std::vector<bool> undefined = column.GetUndefined(period);
    int beyond = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (const std::optional<double>& value = is_selected[i] ? selected_value : unselected_value) {
        const std::optional<Value> number = StorableNumber<Value>(*value);
        values[i] = number.value_or(0);
        undefined[i] = !number;
        if (!number && std::isfinite(*value)) ++beyond;
      }
    }
    // The cells beyond 64 bits are flagged already, and counted here.
    static_cast<void>(WriteValues(column, period, values, &undefined));
    return beyond;
  };
  // A double would round the long integers that are to stay.
  ReportCellsBeyondInt64(column.Properties().type == ColType::integer
                             ? assign(column.GetInt64Vec(period))
                             : assign(column.GetDoubleVec(period)));
}
