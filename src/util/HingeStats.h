#pragma once

#include "util/Sample.h"

/// Tukey's hinges and fences: the figures of a box plot. Positions count from 0 in the sorted
/// sample and may fall halfway between two values.
struct HingeStats {
  int count = 0;
  double min_value = 0;
  double max_value = 0;
  bool even_count = false;
  double q1 = 0;
  double q1_pos = 0;
  double q2 = 0;
  double q2_pos = 0;
  double q3 = 0;
  double q3_pos = 0;
  int first_in_box = 0;  ///< The first position whose value is not below `q1`.
  int last_in_box = 0;   ///< The last position whose value is not above `q3`.
  double iqr = 0;
  double lower_fence_15 = 0;
  double lower_fence_30 = 0;
  double upper_fence_15 = 0;
  double upper_fence_30 = 0;

  /// All zero for an empty sample.
  void CalculateHingeStats(const SortedSample& sample);
};
