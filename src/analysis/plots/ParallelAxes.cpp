/*
 * Places values on the axes of a parallel coordinate plot and reorders the axes after a drag.
 * `LargestZ` has to supply `max_z` before the standardized view is drawn, because `AxisPosition`
 * and `ReferenceLevels` both depend on it. `MovedAxisOrder` stands apart and works on positions
 * alone.
 */
#include "analysis/plots/ParallelAxes.h"

#include <algorithm>
#include <cmath>

std::optional<double> LargestZ(std::span<const std::vector<SampleStatistics>> stats_by_var) {
  std::optional<double> max_z;
  for (const std::vector<SampleStatistics>& periods : stats_by_var) {
    for (const SampleStatistics& s : periods) {
      // Written as a negation so that a NaN deviation is skipped too.
      if (s.max == s.min || !(s.sd_with_bessel > 0)) continue;
      const double h = std::max(std::abs((s.min - s.mean) / s.sd_with_bessel),
                                std::abs((s.max - s.mean) / s.sd_with_bessel));
      if (!max_z || h > *max_z) max_z = h;
    }
  }
  return max_z;
}

double AxisPosition(double value, const SampleStatistics& stats, const ParallelScale& scale,
                    const std::optional<std::pair<double, double>>& fixed_range) {
  if (scale.standardized) {
    if (stats.max == stats.min || !scale.max_z) return 50;
    // Maps -max_z to 0 and max_z to 100: with `max_z` 2.5 the factor is 20, and a z of 1 lies at
    // 3.5 * 20 = 70.
    return ((value - stats.mean) / stats.sd_with_bessel + *scale.max_z) * scale.Factor();
  }
  if (fixed_range && fixed_range->second > fixed_range->first) {
    return (value - fixed_range->first) / (fixed_range->second - fixed_range->first) * 100;
  }
  if (stats.max == stats.min) return 50;
  return (value - stats.min) / (stats.max - stats.min) * 100;
}

std::vector<int> ReferenceLevels(const ParallelScale& scale) {
  std::vector<int> levels{0};
  if (!scale.standardized || !scale.max_z) return levels;
  // The cast drops the fraction, so 2.7 gives 0, 1, -1, 2, -2.
  for (int l = 1; l <= static_cast<int>(*scale.max_z); ++l) {
    levels.push_back(l);
    levels.push_back(-l);
  }
  return levels;
}

std::vector<int> MovedAxisOrder(std::span<const int> order, int dragged, int drop_y,
                                std::span<const int> axis_y) {
  // There must be at least one axis, and a height for each.
  const int n = static_cast<int>(order.size());
  std::vector<int> result(order.begin(), order.end());
  // The position before which the dragged axis is to go; n for the bottom.
  int before = 0;
  if (drop_y < axis_y[0]) {
    before = 0;
  } else if (drop_y >= axis_y[n - 1]) {
    before = n;
  } else {
    before = 1;
    while (before < n - 1 && drop_y >= axis_y[before]) ++before;
  }
  if (before == dragged || before == dragged + 1) return result;
  const int moved = result[dragged];
  result.erase(result.begin() + dragged);
  // Erasing moves later positions up by one. Dragging position 0 of {4, 5, 6, 7} to before 3
  // inserts at 2, giving {5, 6, 4, 7}.
  result.insert(result.begin() + (before > dragged ? before - 1 : before), moved);
  return result;
}
