#pragma once

#include <optional>

#include <wx/string.h>

#include "table/DbfColContainer.h"

/// Why the cells of `period` cannot name their rows as whole numbers, or nothing: " has no value in
/// records 2 and 5", or " holds a whole number beyond what 64 bits can hold in record 3: 1...".
/// A missing id would otherwise be taken for 0, and match the row whose id is 0.
std::optional<wxString> MissingIdsProblem(const DbfColContainer& column, int period = 0);
