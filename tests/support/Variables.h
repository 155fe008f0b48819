#pragma once

#include <utility>
#include <vector>

#include "project/Project.h"
#include "table/ColumnVarInfo.h"
#include "views/framework/ViewVariables.h"

/// These columns, each in that period, as the variable dialog would give them.
inline ViewVariables Choose(const Project& project,
                            const std::vector<std::pair<const char*, int>>& columns) {
  const DbfGridTableBase& table = *project.GetGridBase();
  std::vector<Plexa::VarInfo> var_info;
  std::vector<int> col_ids;
  for (const auto& [name, period] : columns) {
    col_ids.push_back(table.FindColId(name));
    var_info.push_back(VarInfoOfColumn(table, col_ids.back(), period));
  }
  return ViewVariables(table, var_info, col_ids);
}
