#pragma once

#include <span>
#include <utility>
#include <vector>

/// A value and the observation that has it.
using DblIntPair = std::pair<double, int>;

/// The values of a variable in ascending order.
using SortedSample = std::vector<DblIntPair>;

namespace GenUtils {

inline bool DblIntPairCmpLess(const DblIntPair& a, const DblIntPair& b) {
  return a.first < b.first;
}
inline bool DblIntPairCmpGreater(const DblIntPair& a, const DblIntPair& b) {
  return a.first > b.first;
}
inline bool DblIntPairCmpSecondLess(const DblIntPair& a, const DblIntPair& b) {
  return a.second < b.second;
}
inline bool DblIntPairCmpSecondGreater(const DblIntPair& a, const DblIntPair& b) {
  return a.second > b.second;
}

/// Equal values stay in the order of their observations. No value may be NaN.
SortedSample SortSample(std::span<const double> values);

/// The value at `percent` (0 to 100) of a sample that is not empty. Value k of n sits at
/// 100 (k + 0.5) / n; the result is linear between two values and constant beyond the outermost.
double PercentileOfPairs(double percent, const SortedSample& sample);
double Percentile(double percent, std::span<const double> sorted);

/// Subtracts the mean from every value.
void DeviationFromMean(std::span<double> values);

/// Turns the values into z-scores, with divisor n - 1. False for a single value, which stays, and
/// for equal values, which become 0.
bool StandardizeData(std::span<double> values);

}  // namespace GenUtils
