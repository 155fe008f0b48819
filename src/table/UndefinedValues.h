#pragma once

#include <optional>
#include <span>

#include <wx/string.h>

#include "util/VarInfo.h"

class DbfGridTableBase;

/// Why a statistic refuses its variables: it would read an undefined value as 0. Names the first
/// variable that has undefined values in a period that it uses (from its `time_min` to its
/// `time_max` once `GenUtils::UpdateVarInfoSecondaryAttribs` has seen the list), the period when
/// the column varies in time, and their count. Nothing when every value is defined.
std::optional<wxString> UndefinedValuesError(const DbfGridTableBase& table,
                                             std::span<const Plexa::VarInfo> var_info,
                                             std::span<const int> col_ids);

/// The same for one column in one period.
std::optional<wxString> UndefinedValuesError(const DbfGridTableBase& table, int col, int period);
