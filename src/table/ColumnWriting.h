#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "table/DbfColContainer.h"

// Putting results into one period of a numeric column. The caller refreshes the view.

/// Writes `values`, of which those that are flagged or not finite become undefined.
void WriteValues(DbfColContainer& column, int period, const std::vector<double>& values,
                 const std::vector<bool>* undefined = nullptr);
void WriteValues(DbfColContainer& column, int period, const std::vector<std::int64_t>& values,
                 const std::vector<bool>* undefined = nullptr);

/// Gives the selected observations one value and the others another, without the fraction in an
/// integer column. A group that is given no value stays as it is.
void AssignBySelection(DbfColContainer& column, int period, const std::vector<bool>& is_selected,
                       std::optional<double> selected_value,
                       std::optional<double> unselected_value);
