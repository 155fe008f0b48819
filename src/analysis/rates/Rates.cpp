/*
 * Turns events and their bases into raw, relative, smoothed and standardized rates. Except for the
 * raw rate, results pass through `Collect`, which replaces a missing one with a placeholder and
 * flags it. The empirical Bayes functions first build a `Prior` from the raw rates and then shrink
 * or standardize each rate against it. The spatial functions do their sums anew for each
 * observation's window of neighbours.
 */
#include "analysis/rates/Rates.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

using Values = std::span<const double>;

double Sum(Values values) { return std::accumulate(values.begin(), values.end(), 0.0); }

// A base of 0, a negative one and NaN all fail the test and give the fallback.
double RateOr(double events, double base, double fallback) {
  return base > 0 ? events / base : fallback;
}

double OverallRate(Values base, Values events) { return RateOr(Sum(events), Sum(base), 1); }

std::vector<double> RawRates(Values base, Values events, double fallback) {
  std::vector<double> rates(base.size());
  for (std::size_t i = 0; i < base.size(); ++i) rates[i] = RateOr(events[i], base[i], fallback);
  return rates;
}

/// `rate_of(i)` for each observation. Where that is nothing, `placeholder` and the flag.
template <class RateOf>
Rates Collect(std::size_t count, RateOf rate_of, double placeholder = 0) {
  Rates rates{std::vector<double>(count), std::vector<bool>(count)};
  for (std::size_t i = 0; i < count; ++i) {
    // `rate_of` may also return a plain double, which converts to a rate that is present.
    const std::optional<double> rate = rate_of(i);
    rates.values[i] = rate.value_or(placeholder);
    rates.undefined[i] = !rate;
  }
  return rates;
}

/// `rate_of(base, events)` of each observation's window, in which it comes first.
template <class RateOf>
Rates CollectByWindow(const GalArray& weights, Values base, Values events, RateOf rate_of) {
  // Kept outside the lambda so that their memory is reused from one window to the next; `assign`
  // drops the previous content.
  std::vector<double> window_base;
  std::vector<double> window_events;
  return Collect(base.size(), [&](std::size_t i) -> std::optional<double> {
    if (weights[i].Size() == 0) return std::nullopt;
    // The observation has to come first, because `CalculateSpatialEmpiricalBayes` reads it with
    // `front()`. If the weights list an observation as its own neighbour, it counts twice.
    window_base.assign(1, base[i]);
    window_events.assign(1, events[i]);
    for (const int neighbor : weights[i].GetData()) {
      window_base.push_back(base[neighbor]);
      window_events.push_back(events[neighbor]);
    }
    return rate_of(window_base, window_events);
  });
}

/// The distribution of the true rates, estimated by moments.
class Prior {
 public:
  Prior(Values base, Values raw_rates, double mean) : mean_(mean) {
    double squares = 0;
    for (std::size_t i = 0; i < base.size(); ++i) {
      squares += (raw_rates[i] - mean) * (raw_rates[i] - mean) * base[i];
    }
    const double total_base = Sum(base);
    // The spread of the rates, weighted by base, less what chance explains at the average base.
    // Two bases of 100 with rates 0.1 and 0.3 around 0.2 give 2 / 200 - 0.2 / 100 = 0.008. Where
    // chance explains more than the whole spread, the variance is 0 and `Shrink` moves rates fully
    // to a positive mean.
    variance_ = std::max(squares / total_base - mean / (total_base / base.size()), 0.0);
  }

  double Shrink(double raw_rate, double base) const {
    const double total = TotalVariance(base);
    // In the same example the total is 0.002 + 0.008 = 0.01 and the weight 0.8, so 0.1 becomes 0.8
    // * 0.1 + 0.2 * 0.2 = 0.12. A base of 0 makes the total infinite and yields a positive mean.
    // When mean and variance are both 0, the raw rate is kept.
    const double weight = total > 0 ? variance_ / total : 1;
    return weight * raw_rate + (1 - weight) * mean_;
  }

  double Standardize(double raw_rate, double base) const {
    const double error = base > 0 ? std::sqrt(TotalVariance(base)) : 0;
    // On a base of 100 in that example the error is 0.1, so a rate of 0.3 gives 1. A NaN error
    // fails the comparison and gives 0 as well.
    return error > 0 ? (raw_rate - mean_) / error : 0;
  }

 private:
  /// Of a rate that is observed on this base.
  double TotalVariance(double base) const { return mean_ / base + variance_; }

  double mean_;
  double variance_;
};

}  // namespace

bool Rates::HasUndefined() const {
  return std::find(undefined.begin(), undefined.end(), true) != undefined.end();
}

bool AreAllPositive(Values base) {
  // An empty base passes, and NaN does not.
  return std::ranges::all_of(base, [](double value) { return value > 0; });
}

Rates CalculateRawRate(Values base, Values events) {
  // No rate is flagged here, not even the 0 of a missing base.
  return {RawRates(base, events, 0), std::vector<bool>(base.size())};
}

Rates CalculateExcessRisk(Values base, Values events) {
  const double overall = OverallRate(base, events);
  const auto risk_of = [&](std::size_t i) {
    const double expected = base[i] * overall;
    // With an overall rate of 0.1, a base of 50 expects 5 events, so 8 events give 1.6.
    return expected > 0 ? std::optional(events[i] / expected) : std::nullopt;
  };
  return Collect(base.size(), risk_of, -1);
}

Rates CalculateEmpiricalBayes(Values base, Values events) {
  const std::vector<double> raw = RawRates(base, events, 0);
  const Prior prior(base, raw, OverallRate(base, events));
  return Collect(base.size(), [&](std::size_t i) { return prior.Shrink(raw[i], base[i]); });
}

Rates CalculateSpatialRate(const GalArray& weights, Values base, Values events) {
  return CollectByWindow(weights, base, events, [](Values window_base, Values window_events) {
    // This value counts as a present rate, so it isn't flagged as undefined; callers have to
    // compare with it.
    return RateOr(Sum(window_events), Sum(window_base), kRateWithoutBase);
  });
}

Rates CalculateSpatialEmpiricalBayes(const GalArray& weights, Values base, Values events) {
  return CollectByWindow(weights, base, events, [](Values window_base, Values window_events) {
    // The prior describes this window alone. A member with base 0 gets the rate 1, which adds
    // nothing to the sum of squares because the base weights it.
    const std::vector<double> raw = RawRates(window_base, window_events, 1);
    const Prior prior(window_base, raw, OverallRate(window_base, window_events));
    return prior.Shrink(raw.front(), window_base.front());
  });
}

std::optional<Rates> RateStandardizeEB(Values base, Values events) {
  const double total_base = Sum(base);
  // Both the overall rate and the prior divide by this total.
  if (total_base == 0) return std::nullopt;

  // Unlike the smoothers, this lets a negative base count towards the prior as it is.
  std::vector<double> raw(base.size());
  for (std::size_t i = 0; i < base.size(); ++i) raw[i] = base[i] == 0 ? 0 : events[i] / base[i];
  const Prior prior(base, raw, Sum(events) / total_base);
  return Collect(base.size(), [&](std::size_t i) { return prior.Standardize(raw[i], base[i]); });
}
