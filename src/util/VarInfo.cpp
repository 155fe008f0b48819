/*
 * Derives from the chosen period of each variable which periods a view can show and the extremes
 * over them, and traces the result. Every variable is first confined to its own period; those that
 * follow the global time then get the range that they can share.
 */
#include "util/VarInfo.h"

#include <algorithm>
#include <ranges>

#include "util/TraceLogger.h"

using Plexa::VarInfo;

namespace {

void SetPeriods(VarInfo& var, int first, int last) {
  var.time_min = first;
  var.time_max = last;
  // The extremes start from the period shown, so `time` must be a valid index into `min` and
  // `max`.
  var.min_over_time = var.min[var.time];
  var.max_over_time = var.max[var.time];
  // A column that does not vary in time has one entry, however many periods the others have.
  for (int t = first; t <= last && t < std::ssize(var.min); ++t) {
    var.min_over_time = std::min(var.min_over_time, var.min[t]);
    var.max_over_time = std::max(var.max_over_time, var.max[t]);
  }
}

}  // namespace

int GenUtils::UpdateVarInfoSecondaryAttribs(std::vector<VarInfo>& var_info) {
  for (VarInfo& var : var_info) {
    var.is_ref_variable = false;
    var.ref_time_offset = 0;
    // This also clears what an earlier call derived, and is the final result for a variable that
    // does not follow the global time.
    SetPeriods(var, var.time, var.time);
  }

  auto synchronised = var_info | std::views::filter(&VarInfo::sync_with_global_time);
  if (synchronised.empty()) return -1;
  VarInfo& reference = synchronised.front();
  reference.is_ref_variable = true;

  const auto [earliest, latest] =
      std::ranges::minmax(synchronised | std::views::transform(&VarInfo::time));
  const int last_period = static_cast<int>(reference.max.size()) - 1;
  for (VarInfo& var : synchronised) {
    var.ref_time_offset = var.time - reference.time;
    // With ten periods and variables at 2 and 4, the group can go back by 2 and forward by 5. The
    // first variable gets periods 0 to 7 and the second 2 to 9, and their distance stays 2.
    SetPeriods(var, var.time - earliest, var.time + (last_period - latest));
  }
  // The filter passes on references to the vector's own elements, so the difference of the
  // addresses is the index.
  return static_cast<int>(&reference - var_info.data());
}

void Plexa::PrintVarInfoVector(const std::vector<VarInfo>& var_info) {
  TRACE_VALUE(var_info.size());
  for (const VarInfo& var : var_info) {
    TRACE_MESSAGE("Primary Attributes:");
    TRACE_VALUE(var.name.utf8_string());
    TRACE_VALUE(var.is_time_variant);
    TRACE_VALUE(var.time);
    for (std::size_t t = 0; t < var.min.size(); ++t) {
      TRACE_VALUE(var.min[t]);
      TRACE_VALUE(var.max[t]);
    }
    TRACE_VALUE(var.sync_with_global_time);
    TRACE_VALUE(var.fixed_scale);
    TRACE_MESSAGE("Secondary Attributes:");
    TRACE_VALUE(var.is_ref_variable);
    TRACE_VALUE(var.ref_time_offset);
    TRACE_VALUE(var.time_min);
    TRACE_VALUE(var.time_max);
    TRACE_VALUE(var.min_over_time);
    TRACE_VALUE(var.max_over_time);
    TRACE_MESSAGE("\n");
  }
}
