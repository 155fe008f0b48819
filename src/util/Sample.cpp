/*
 * Sorts samples, reads percentiles from them and centres or scales values in place. One template
 * serves plain values and value-index pairs, so both percentile functions interpolate alike.
 * Scaling builds on centring, which takes its mean from SampleStatistics.
 */
#include "util/Sample.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "util/SampleStatistics.h"

namespace GenUtils {
namespace {

template <class Values>
double PercentileOf(double percent, const Values& values) {
  const int n = static_cast<int>(values.size());
  const auto position = [n](int k) { return 100 * (k + 0.5) / n; };
  if (percent <= position(0)) return values[0];
  if (percent >= position(n - 1)) return values[n - 1];

  // The two returns above leave a percent strictly between the outermost positions, so the search
  // always finds a k. For 10, 20, 30, 40 the positions are 12.5, 37.5, 62.5 and 87.5; 50 percent
  // gives k = 2 and 20 + 10 * 12.5 * 4 / 100 = 25.
  const int k = *std::ranges::lower_bound(std::views::iota(1, n), percent, {}, position);
  if (percent == position(k)) return values[k];
  return values[k - 1] + (values[k] - values[k - 1]) * (percent - position(k - 1)) * n / 100;
}

}  // namespace

SortedSample SortSample(std::span<const double> values) {
  SortedSample sample;
  sample.reserve(values.size());
  for (const double value : values) sample.emplace_back(value, static_cast<int>(sample.size()));
  std::ranges::stable_sort(sample, {}, &DblIntPair::first);
  return sample;
}

double PercentileOfPairs(double percent, const SortedSample& sample) {
  return PercentileOf(percent, std::views::keys(sample));
}

double Percentile(double percent, std::span<const double> sorted) {
  return PercentileOf(percent, sorted);
}

void DeviationFromMean(std::span<double> values) {
  const double mean = SampleStatistics::CalcMean(values);
  for (double& value : values) value -= mean;
}

bool StandardizeData(std::span<double> values) {
  if (values.size() <= 1) return false;
  DeviationFromMean(values);
  double sum_squares = 0;
  for (const double value : values) sum_squares += value * value;
  const double sd = std::sqrt(sum_squares / static_cast<double>(values.size() - 1));
  // An exact test suffices for equal values: their mean is exactly that value, so every deviation
  // is exactly 0.
  if (sd == 0) return false;
  for (double& value : values) value /= sd;
  return true;
}

}  // namespace GenUtils
