#pragma once

#include <optional>
#include <vector>

#include "table/DbfGridTableBase.h"

/// Nothing stands for an undefined value.
using TableCells = std::vector<std::optional<double>>;

/// None when there is no such column.
inline TableCells CellsOfColumn(const DbfGridTableBase& table, const wxString& column, int period) {
  const int col = table.FindColId(column);
  if (col == DbfGridTableBase::kNoColumn) return {};
  const std::vector<double> values = table.GetColDataForTime(col, period);
  const std::vector<bool> undefined = table.GetColUndefined(col, period);
  TableCells cells(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!undefined[i]) cells[i] = values[i];
  }
  return cells;
}
