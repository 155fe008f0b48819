/*
 * Carries the periods on show from a view's variables to a copy of the engine's, or into the
 * engine itself before it computes again.
 */
#include "views/autocorrelation/EngineVariables.h"

#include <algorithm>
#include <utility>

#include <wx/utils.h>

namespace {

void CopyPeriods(const ViewVariables& shown, std::vector<Plexa::VarInfo>& var_info) {
  // The shorter list sets the limit, so with an empty `shown` the engine's periods stay as they
  // are.
  for (int var = 0; var < std::min(shown.size(), static_cast<int>(var_info.size())); ++var) {
    var_info[var].time = shown[var].time;
  }
}

}  // namespace

ViewVariables ShownVariables(const LocalStatistics& engine, const ViewVariables& shown,
                             const DbfGridTableBase& table) {
  std::vector<Plexa::VarInfo> var_info = engine.var_info;
  CopyPeriods(shown, var_info);
  return ViewVariables(table, std::move(var_info));
}

bool ToggleEngineSync(LocalStatistics& engine, const ViewVariables& shown, int var) {
  if (var < 0 || var >= std::ssize(engine.var_info)) return false;
  Plexa::VarInfo& info = engine.var_info[var];
  if (!info.is_time_variant) return false;
  info.sync_with_global_time = !info.sync_with_global_time;
  // The flag and the periods have to be in place before the engine refreshes and computes from
  // them.
  CopyPeriods(shown, engine.var_info);
  engine.RefreshTimeVariantState();
  const wxBusyCursor busy;
  engine.InitFromVarInfo();
  return true;
}
