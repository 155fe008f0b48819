/*
 * Finds where ascending breaks cut a sorted sample, with one binary search for each break.
 */
#include "classification/BreakRule.h"

#include <algorithm>

namespace CatClassification {

std::vector<int> CutsAtBreaks(const SortedSample& sample, std::span<const double> breaks,
                              TieRule rule) {
  const int num_breaks = static_cast<int>(breaks.size());
  std::vector<int> cuts;
  auto rest = sample.begin();
  for (int i = 0; i < num_breaks; ++i) {
    const bool tie_goes_up = TieGoesUp(i, num_breaks, rule);
    // Searching on from the last cut relies on ascending breaks, and it keeps the cuts from ever
    // going back.
    rest = std::partition_point(rest, sample.end(), [&](const DblIntPair& element) {
      return tie_goes_up ? element.first < breaks[i] : element.first <= breaks[i];
    });
    cuts.push_back(static_cast<int>(rest - sample.begin()));
  }
  return cuts;
}

}  // namespace CatClassification
