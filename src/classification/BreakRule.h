#pragma once

#include <span>
#include <vector>

#include "util/Sample.h"

namespace CatClassification {

/// Which class gets a value that equals a break.
enum class TieRule {
  /// The upper one at the lower half of the breaks, the lower one from the middle break on. The
  /// breaks -1, 0, 1 make the classes (-inf, -1), [-1, 0], (0, 1] and (1, inf).
  toward_middle,
  upward,
};

/// Whether a value on break `index` belongs to the class above it.
constexpr bool TieGoesUp(int index, int num_breaks, TieRule rule = TieRule::toward_middle) {
  return rule == TieRule::upward || index < num_breaks / 2;
}

/// For each of the ascending breaks, the position in the sample at which the class above it begins.
std::vector<int> CutsAtBreaks(const SortedSample& sample, std::span<const double> breaks,
                              TieRule rule = TieRule::toward_middle);

}  // namespace CatClassification
