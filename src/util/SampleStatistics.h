#pragma once

#include <span>
#include <string>

#include "util/Sample.h"

/// Size, range, mean and spread of a sample. Equal values have exactly that value as their mean,
/// and a variance of exactly 0.
struct SampleStatistics {
  int sample_size = 0;
  double min = 0;
  double max = 0;
  double mean = 0;
  double var_with_bessel = 0;     ///< Divisor n - 1; 0 for a single value.
  double var_without_bessel = 0;  ///< Divisor n.
  double sd_with_bessel = 0;
  double sd_without_bessel = 0;

  SampleStatistics() = default;
  explicit SampleStatistics(std::span<const double> values) { CalculateFromSample(values); }

  /// An empty sample sets `sample_size` to 0 and leaves the rest.
  void CalculateFromSample(std::span<const double> values);
  void CalculateFromSortedSample(const SortedSample& sample);

  /// The largest double for an empty sample.
  static double CalcMin(std::span<const double> values);
  /// The lowest double for an empty sample.
  static double CalcMax(std::span<const double> values);
  /// An empty sample leaves `min` and `max` as they are.
  static void CalcMinMax(std::span<const double> values, double& min, double& max);

  /// 0 for an empty sample.
  static double CalcMean(std::span<const double> values);
  static double CalcMeanOfPairs(const SortedSample& sample);

  std::string ToString() const;
};
