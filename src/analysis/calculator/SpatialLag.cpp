/*
 * Averages the neighbours of each observation in one pass, and passes on why a mean is undefined
 * or inexact, so that a later step can tell the two apart.
 */
#include "analysis/calculator/SpatialLag.h"

#include <algorithm>
#include <span>

CalcValues SpatialLag(const GalArray& weights, const CalcValues& x) {
  CalcValues lag = CalcValues::Constant(x.Size(), 0);
  for (int i = 0; i < x.Size(); ++i) {
    const std::span<const int> neighbors =
        i < std::ssize(weights) ? weights[i].GetData() : std::span<const int>();
    const bool defined = !neighbors.empty() &&
                         std::ranges::none_of(neighbors, [&](int j) { return x.undefined[j]; });
    lag.undefined[i] = !defined;
    if (!defined) {
      // Marked only if no neighbour is undefined for another reason: one ordinary missing value
      // makes the mean simply missing.
      if (!neighbors.empty() &&
          std::ranges::none_of(neighbors, [&](int j) { return x.IsMissing(j); })) {
        lag.MarkBeyondInt64(i);
      }
      continue;
    }
    double sum = 0;
    for (const int j : neighbors) sum += x.values[j];
    if (std::ranges::any_of(neighbors, [&](int j) { return x.IsInexact(j); })) {
      // An empty vector means that nothing is rounded, so it is sized at the first inexact mean.
      if (lag.rounded.empty()) lag.rounded.resize(x.Size());
      lag.rounded[i] = true;
    }
    lag.values[i] = sum / static_cast<double>(neighbors.size());
  }
  return lag;
}
