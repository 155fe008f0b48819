#pragma once

#include <vector>

#include <wx/string.h>

namespace Plexa {

/// One variable of a view, and how it moves through time.
struct VarInfo {
  // What the user chose.
  wxString name;
  bool is_time_variant = false;
  int time = 0;             ///< The period shown.
  std::vector<double> min;  ///< One for each period of the column.
  std::vector<double> max;
  bool sync_with_global_time = false;
  bool fixed_scale = false;  ///< The view scales the variable over all its periods.

  // What `GenUtils::UpdateVarInfoSecondaryAttribs` derives from it.
  bool is_ref_variable = false;
  int ref_time_offset = 0;  ///< `time` less that of the reference variable.
  int time_min = 0;         ///< The periods that the view can show.
  int time_max = 0;
  double min_over_time = 0;  ///< The extremes over those periods.
  double max_over_time = 0;
};

/// Writes every field to the trace log.
void PrintVarInfoVector(const std::vector<VarInfo>& var_info);

}  // namespace Plexa

namespace GenUtils {

/// The first variable that follows the global time is the reference. All that follow it keep their
/// distances in time, so each can show only the periods in which none leaves the table.
/// Returns the index of the reference, or -1 when there is none.
int UpdateVarInfoSecondaryAttribs(std::vector<Plexa::VarInfo>& var_info);

}  // namespace GenUtils
