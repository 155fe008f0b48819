/*
 * Describes a table column as a view's variable; a column that does not vary gets time 0, whatever
 * period is asked for.
 */
#include "table/ColumnVarInfo.h"

#include "table/DbfGridTableBase.h"

Plexa::VarInfo VarInfoOfColumn(const DbfGridTableBase& table, int col, int period) {
  Plexa::VarInfo info;
  info.name = table.GetColName(col);
  info.is_time_variant = table.IsColTimeVariant(col);
  info.time = info.is_time_variant ? period : 0;
  table.GetMinMaxVals(col, info.min, info.max);
  info.sync_with_global_time = info.is_time_variant;
  info.fixed_scale = true;
  return info;
}
