#include "table/ColumnWriting.h"

#include <cmath>

#include "table/NumberField.h"

void WriteValues(DbfColContainer& column, int period, const std::vector<double>& values,
                 const std::vector<bool>* undefined) {
  column.SetFromDoubleVec(values, period);
  if (!undefined || undefined->size() != values.size()) return;

  std::vector<bool> flags = *undefined;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!std::isfinite(values[i])) flags[i] = true;
  }
  column.SetUndefined(flags, period);
}

void WriteValues(DbfColContainer& column, int period, const std::vector<std::int64_t>& values,
                 const std::vector<bool>* undefined) {
  column.SetFromInt64Vec(values, period);
  if (undefined && undefined->size() == values.size()) column.SetUndefined(*undefined, period);
}

void AssignBySelection(DbfColContainer& column, int period, const std::vector<bool>& is_selected,
                       std::optional<double> selected_value,
                       std::optional<double> unselected_value) {
  const auto assign = [&]<class Value>(std::vector<Value> values) {
    std::vector<bool> undefined = column.GetUndefined(period);
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (const std::optional<double>& value = is_selected[i] ? selected_value : unselected_value) {
        values[i] = ConvertNumber<Value>(*value);
        undefined[i] = false;
      }
    }
    WriteValues(column, period, values, &undefined);
  };
  // A double would round the long integers that are to stay.
  if (column.Properties().type == ColType::integer) {
    assign(column.GetInt64Vec(period));
  } else {
    assign(column.GetDoubleVec(period));
  }
}
