#pragma once

#include <optional>
#include <span>
#include <vector>

#include "util/SampleStatistics.h"

/// How the axes of a parallel coordinate plot place a value. Every axis runs from 0 to 100.
struct ParallelScale {
  bool standardized = false;
  /// The largest distance from the mean of any variable in any period, in standard deviations.
  /// Unknown when every variable is constant throughout.
  std::optional<double> max_z;

  /// Multiplies z + `max_z` in the standardized view.
  double Factor() const { return max_z ? 100 / (2 * *max_z) : 1; }
};

/// Of the periods that are not constant.
std::optional<double> LargestZ(std::span<const std::vector<SampleStatistics>> stats_by_var);

/// Where `value` lies on an axis whose period has `stats`. On a fixed scale a value keeps its place
/// in every period, unless the variable never varies; a constant period lies at 50 otherwise.
double AxisPosition(double value, const SampleStatistics& stats, const ParallelScale& scale,
                    const std::optional<std::pair<double, double>>& fixed_range);

/// The whole numbers of standard deviations that get a reference line, from -max_z to max_z.
std::vector<int> ReferenceLevels(const ParallelScale& scale);

/// The order of the axes after the one at `dragged` has been dropped at the height `drop_y`.
/// `axis_y` is the height of each position on the screen, growing downwards; a drop level with an
/// axis counts as below it. `order` comes back unchanged when the axis would land where it is.
std::vector<int> MovedAxisOrder(std::span<const int> order, int dragged, int drop_y,
                                std::span<const int> axis_y);
