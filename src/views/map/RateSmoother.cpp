/*
 * Turns an events variable and a base variable into rates, one time step at a time. RatesAt checks
 * the base and picks the calculation for the smoothing type; Samples runs it over all steps and
 * sorts the results for classification.
 */
#include "views/map/RateSmoother.h"

#include <algorithm>
#include <span>

namespace {

constexpr const char* kBaseNotPositive =
    "Error: Base values contain non-positive numbers. Cannot perform smoothing.";

}  // namespace

const SmoothingTraits& RateSmoother::traits() const {
  // The result is dereferenced directly, so `type` must have a row in `kSmoothings`;
  // `no_smoothing` has none.
  return *std::ranges::find(kSmoothings, type, &SmoothingTraits::type);
}

std::optional<Rates> RateSmoother::RatesAt(const ViewVariables& variables, int step) const {
  const std::span<const double> events = variables.ValuesAt(0, step);
  const std::span<const double> base = variables.ValuesAt(1, step);
  // One bad base value rules out the whole step: with bases 120, 0 and 45 no record gets a rate.
  if (!AreAllPositive(base)) return std::nullopt;

  using enum SmoothingType;
  switch (type) {
    case no_smoothing: break;
    case raw_rate: return CalculateRawRate(base, events);
    case excess_risk: return CalculateExcessRisk(base, events);
    case empirical_bayes: return CalculateEmpiricalBayes(base, events);
    case spatial_rate: return CalculateSpatialRate(gal_weight->gal, base, events);
    case spatial_empirical_bayes:
      return CalculateSpatialEmpiricalBayes(gal_weight->gal, base, events);
  }
  return std::nullopt;
}

ThemeValues RateSmoother::Samples(const ViewVariables& variables) const {
  ThemeValues values;
  // Each step adds one sample and one status, so both stay indexed by step. A failed step adds an
  // empty sample and the error to show.
  for (int step = 0; step < variables.NumSteps(); ++step) {
    const std::optional<Rates> rates = RatesAt(variables, step);
    values.samples.push_back(rates ? GenUtils::SortSample(rates->values) : SortedSample());
    values.status.push_back(rates ? PeriodStatus() : PeriodStatus{false, kBaseNotPositive});
  }
  return values;
}
