/*
 * Derives the figures of a box plot in steps that build on each other: positions from the count,
 * hinges from the positions, fences from the hinges, and last the positions inside the box by
 * binary search. The sample must be in ascending order of its values.
 */
#include "util/HingeStats.h"

#include <algorithm>
#include <cmath>

void HingeStats::CalculateHingeStats(const SortedSample& sample) {
  *this = {};
  if (sample.empty()) return;

  count = static_cast<int>(sample.size());
  even_count = count % 2 == 0;
  min_value = sample.front().first;
  max_value = sample.back().first;

  const double n = count;
  // With an odd count the median belongs to both halves. Five values give positions 1, 2 and 3;
  // six give 1, 2.5 and 4; four give 0.5, 1.5 and 2.5.
  q1_pos = (n + (even_count ? 2 : 3)) / 4 - 1;
  q2_pos = (n + 1) / 2 - 1;
  q3_pos = (3 * n + (even_count ? 2 : 1)) / 4 - 1;

  const auto value_at = [&](double position) {
    // At a whole position both indexes are the same, and the value is averaged with itself.
    const auto below = static_cast<std::size_t>(std::floor(position));
    const auto above = static_cast<std::size_t>(std::ceil(position));
    return (sample[below].first + sample[above].first) / 2;
  };
  q1 = value_at(q1_pos);
  q2 = value_at(q2_pos);
  q3 = value_at(q3_pos);

  iqr = q3 - q1;
  lower_fence_15 = q1 - 1.5 * iqr;
  lower_fence_30 = q1 - 3.0 * iqr;
  upper_fence_15 = q3 + 1.5 * iqr;
  upper_fence_30 = q3 + 3.0 * iqr;

  // For the values 1, 2, 3, 4 the hinges are 1.5 and 3.5, so the box holds positions 1 to 2.
  const auto box_begin = std::ranges::lower_bound(sample, q1, {}, &DblIntPair::first);
  const auto box_end = std::ranges::upper_bound(sample, q3, {}, &DblIntPair::first);
  first_in_box = std::min(static_cast<int>(box_begin - sample.begin()), count - 1);
  last_in_box = std::max(static_cast<int>(box_end - sample.begin()) - 1, 0);
}
