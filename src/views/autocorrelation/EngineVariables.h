#pragma once

#include "analysis/autocorrelation/LocalStatistics.h"
#include "views/framework/ViewVariables.h"

// A view of a local statistic keeps its own copies of the engine's variables, whose `time` is the
// period that it shows.

/// The engine's variables, each in the period in which `shown` has it.
ViewVariables ShownVariables(const LocalStatistics& engine, const ViewVariables& shown,
                             const DbfGridTableBase& table);

/// Lets variable `var` follow the global time, or stop following it, and computes the engine again
/// from the periods on show. False, with nothing changed, for a variable that does not vary in
/// time. The caller then notifies the engine's observers.
[[nodiscard]] bool ToggleEngineSync(LocalStatistics& engine, const ViewVariables& shown, int var);
