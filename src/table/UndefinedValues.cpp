/*
 * Builds the message that a statistic gives in place of a result when its data has gaps. The
 * overload for a list works out each variable's periods and asks the overload for one column about
 * them in turn, so the first gap found ends the search.
 */
#include "table/UndefinedValues.h"

#include <algorithm>
#include <vector>

#include "table/DbfGridTableBase.h"

std::optional<wxString> UndefinedValuesError(const DbfGridTableBase& table,
                                             std::span<const Plexa::VarInfo> var_info,
                                             std::span<const int> col_ids) {
  // The update writes into its argument, so it gets a copy and the caller's list stays untouched.
  std::vector<Plexa::VarInfo> periods(var_info.begin(), var_info.end());
  GenUtils::UpdateVarInfoSecondaryAttribs(periods);
  for (std::size_t var = 0; var < periods.size() && var < col_ids.size(); ++var) {
    for (int period = periods[var].time_min; period <= periods[var].time_max; ++period) {
      if (auto error = UndefinedValuesError(table, col_ids[var], period)) return error;
    }
  }
  return std::nullopt;
}

std::optional<wxString> UndefinedValuesError(const DbfGridTableBase& table, int col, int period) {
  const bool varies = table.IsColTimeVariant(col);
  // A column that does not vary is read at period 0, whichever period was asked for.
  const std::vector<bool> undefined = table.GetColUndefined(col, varies ? period : 0);
  const auto count = std::ranges::count(undefined, true);
  if (count == 0) return std::nullopt;
  wxString error = table.GetColName(col) + " has ";
  error << count << (count == 1 ? " undefined value" : " undefined values");
  if (varies) error << " in " << table.GetTimeString(period);
  error << ", which would count as 0. Fill " << (count == 1 ? "it" : "them")
        << " in, for example with Table > Variable Calculation, or choose another variable.";
  return error;
}
