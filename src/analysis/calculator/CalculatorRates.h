#pragma once

#include <optional>

#include <wx/string.h>

#include "analysis/calculator/PeriodWalk.h"
#include "analysis/rates/Rates.h"

/// In the order of the calculator's list.
enum class RateMethod {
  raw_rate,
  excess_risk,
  empirical_bayes,
  spatial_rate,
  spatial_empirical_bayes,
  eb_standardization
};

bool NeedsWeights(RateMethod method);

/// Why the events or the bases cannot make rates, in every period that the calculation would
/// read; empty when they can.
wxString ProblemWithRateInputs(const DbfGridTableBase& table, const CalcOperand& events,
                               const CalcOperand& base);

/// The rates, undefined where the method gives none, and rounded where a whole number that a
/// double cannot hold went into them. `weights` is needed only by the spatial methods, and
/// `has_isolates` tells whether some observation had no neighbour.
CalcValues CalculateRates(RateMethod method, const CalcValues& base, const CalcValues& events,
                          const GalArray* weights, bool& has_isolates);
