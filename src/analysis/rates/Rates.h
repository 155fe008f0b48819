#pragma once

#include <optional>
#include <span>
#include <vector>

#include "weights/GalElement.h"

// Rates of events over a base, the population at risk. The spans and the weights have an element
// for each observation. A base that is not positive gives the fixed values named below, so callers
// test with `AreAllPositive` first.

struct Rates {
  std::vector<double> values;
  std::vector<bool> undefined;

  bool HasUndefined() const;
};

bool AreAllPositive(std::span<const double> base);

/// 0 where the base is not positive.
Rates CalculateRawRate(std::span<const double> base, std::span<const double> events);

/// The events over those that the overall rate lets expect. Undefined, and -1, where it lets expect
/// none.
Rates CalculateExcessRisk(std::span<const double> base, std::span<const double> events);

/// Shrinks each rate towards the overall rate, the more the smaller its base (Marshall 1991).
Rates CalculateEmpiricalBayes(std::span<const double> base, std::span<const double> events);

// These two pool each observation with its neighbours. One without any is undefined, and 0.

inline constexpr double kRateWithoutBase = -9999;

/// `kRateWithoutBase` where the pooled base is not positive.
Rates CalculateSpatialRate(const GalArray& weights, std::span<const double> base,
                           std::span<const double> events);
Rates CalculateSpatialEmpiricalBayes(const GalArray& weights, std::span<const double> base,
                                     std::span<const double> events);

/// The distance of each rate from the overall rate in its own standard errors (Assunção and Reis
/// 1999); 0 where the base is not positive. Nothing when the bases sum to 0.
std::optional<Rates> RateStandardizeEB(std::span<const double> base,
                                       std::span<const double> events);
