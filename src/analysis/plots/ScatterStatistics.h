#pragma once

#include <span>
#include <vector>

#include <wx/string.h>

#include "util/SampleStatistics.h"
#include "util/SimpleLinearRegression.h"

/// The regressions of y on x over the selected observations and over the others ("excluded").
struct SubsetRegressions {
  SampleStatistics x_selected;
  SampleStatistics y_selected;
  SampleStatistics x_excluded;
  SampleStatistics y_excluded;
  SimpleLinearRegression selected;
  SimpleLinearRegression excluded;
  double error_sum_squares_selected = 0;
  double error_sum_squares_excluded = 0;
  int num_selected = 0;
};

/// Statistics of a subset from its sums: variances from centred sums, and exactly 0 when every
/// value is the same, so that equal values give no slope.
SampleStatistics SubsetStatistics(std::span<const double> values);

/// When nothing or everything is selected, that subset repeats the statistics of all observations
/// and the other stays empty, with `min` at the largest double and `max` at its negative.
SubsetRegressions CalcSubsetRegressions(std::span<const double> x, std::span<const double> y,
                                        const std::vector<bool>& highlight,
                                        const SampleStatistics& stats_x,
                                        const SampleStatistics& stats_y,
                                        const SimpleLinearRegression& regression_all);

/// Whether the two subsets lie on one line: F with 2 and n - 4 degrees of freedom.
struct ChowTest {
  bool valid = false;
  double f_ratio = 0;
  double p_value = 1;
  wxString text;  ///< As the plot shows it.
};

ChowTest ComputeChowTest(int num_obs, const SubsetRegressions& subsets,
                         double error_sum_squares_all);

/// Pixels of the bubble of each value: the area grows linearly with the value's z-score (population
/// standard deviation), from a radius of 3 up. Equal values all get a radius of 10.
std::vector<double> BubbleRadii(std::span<const double> sizes);
