/*
 * Computes the size, extremes, mean and spread of a sample. Plain values and sorted pairs pass
 * through the same two templates, the pairs as a view of their first members, so both give the
 * same figures for the same values in the same order. The static functions compute single figures
 * without touching an object.
 */
#include "util/SampleStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ranges>
#include <sstream>

namespace {

template <class Values>
double MeanOf(const Values& values) {
  if (values.empty()) return 0;
  double sum = 0;
  bool all_equal = true;
  for (const double value : values) {
    sum += value;
    all_equal &= value == values.front();
  }
  // Three times 0.1, divided by 3, is not 0.1, which would give constant data a spread.
  return all_equal ? values.front() : sum / static_cast<double>(values.size());
}

template <class Values>
void Summarise(const Values& values, SampleStatistics& stats) {
  const int n = stats.sample_size = static_cast<int>(values.size());
  // Returning here avoids a division by zero and keeps minmax from an empty range, which it does
  // not allow. A reused object keeps the other figures of its last sample.
  if (n == 0) return;
  const auto [min, max] = std::ranges::minmax(values);
  stats.min = min;
  stats.max = max;
  stats.mean = MeanOf(values);

  // The mean of squares less the squared mean would cancel for values far from zero.
  double sum_squares = 0;
  // The mean must be set before this second pass. For 2, 4, 6 the sum is 8, so the variances are 8
  // / 3 without the correction and 8 / 2 = 4 with it.
  for (const double value : values) sum_squares += (value - stats.mean) * (value - stats.mean);
  stats.var_without_bessel = sum_squares / n;
  // For one value the sum is 0 and the divisor is raised to 1, which gives 0 instead of NaN.
  stats.var_with_bessel = sum_squares / std::max(n - 1, 1);
  stats.sd_without_bessel = std::sqrt(stats.var_without_bessel);
  stats.sd_with_bessel = std::sqrt(stats.var_with_bessel);
}

}  // namespace

void SampleStatistics::CalculateFromSample(std::span<const double> values) {
  Summarise(values, *this);
}

void SampleStatistics::CalculateFromSortedSample(const SortedSample& sample) {
  Summarise(std::views::keys(sample), *this);
}

double SampleStatistics::CalcMin(std::span<const double> values) {
  return values.empty() ? std::numeric_limits<double>::max() : std::ranges::min(values);
}

double SampleStatistics::CalcMax(std::span<const double> values) {
  // This is lowest() because min() of a double is the smallest positive normal number, not the
  // most negative one.
  return values.empty() ? std::numeric_limits<double>::lowest() : std::ranges::max(values);
}

void SampleStatistics::CalcMinMax(std::span<const double> values, double& min, double& max) {
  if (values.empty()) return;
  const auto extremes = std::ranges::minmax(values);
  min = extremes.min;
  max = extremes.max;
}

double SampleStatistics::CalcMean(std::span<const double> values) { return MeanOf(values); }

double SampleStatistics::CalcMeanOfPairs(const SortedSample& sample) {
  return MeanOf(std::views::keys(sample));
}

std::string SampleStatistics::ToString() const {
  std::ostringstream out;
  // The stream keeps its default of six significant digits, so 1234567.0 is written as
  // 1.23457e+06.
  out << "sample_size = " << sample_size << '\n'
      << "min = " << min << '\n'
      << "max = " << max << '\n'
      << "mean = " << mean << '\n'
      << "var_with_bessel = " << var_with_bessel << '\n'
      << "var_without_bessel = " << var_without_bessel << '\n'
      << "sd_with_bessel = " << sd_with_bessel << '\n'
      << "sd_without_bessel = " << sd_without_bessel << '\n';
  return out.str();
}
