/*
 * Computes the numbers behind a scatter plot: statistics, regressions of the selected and the
 * other observations, a test of whether these differ, and bubble sizes. `CalcSubsetRegressions`
 * splits the data by the highlight and fits a line to each part from its `SubsetStatistics`.
 * `ComputeChowTest` needs that result, and compares the two error sums with the one of a single
 * line for all. `BubbleRadii` uses the same statistics to turn values into z-scores.
 */
#include "analysis/plots/ScatterStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <boost/math/distributions/fisher_f.hpp>

#include "util/NumberText.h"

namespace {

// Four times the smallest normal double. An x variance up to this counts as none, and no line is
// fitted.
constexpr double kNoVariance = 0x1p-1020;

// The bounds start reversed, so that the first value replaces both. An empty subset is left with
// `min` above `max`.
SampleStatistics EmptySubset() {
  SampleStatistics stats;
  stats.min = std::numeric_limits<double>::max();
  stats.max = -std::numeric_limits<double>::max();
  return stats;
}

}  // namespace

SampleStatistics SubsetStatistics(std::span<const double> values) {
  SampleStatistics stats = EmptySubset();
  const int n = static_cast<int>(values.size());
  stats.sample_size = n;
  if (n == 0) return stats;
  double sum = 0;
  for (const double value : values) {
    sum += value;
    stats.min = std::min(stats.min, value);
    stats.max = std::max(stats.max, value);
  }
  // A mean of equal values can be off by rounding: three times 0.1 gives 0.10000000000000002.
  // Taking the value itself avoids that, and skipping the loop below keeps the variance exactly 0.
  stats.mean = stats.min == stats.max ? stats.min : sum / n;
  double sum_squares = 0;
  if (stats.min != stats.max) {
    for (const double value : values) sum_squares += (value - stats.mean) * (value - stats.mean);
  }
  stats.var_without_bessel = sum_squares / n;
  stats.sd_without_bessel = std::sqrt(stats.var_without_bessel);
  // A single value would divide 0 by 0, so it takes the other variance, which is 0.
  stats.var_with_bessel = n == 1 ? stats.var_without_bessel : sum_squares / (n - 1);
  stats.sd_with_bessel = std::sqrt(stats.var_with_bessel);
  return stats;
}

SubsetRegressions CalcSubsetRegressions(std::span<const double> x, std::span<const double> y,
                                        const std::vector<bool>& highlight,
                                        const SampleStatistics& stats_x,
                                        const SampleStatistics& stats_y,
                                        const SimpleLinearRegression& regression_all) {
  SubsetRegressions subsets;
  subsets.x_selected = subsets.y_selected = subsets.x_excluded = subsets.y_excluded = EmptySubset();

  std::vector<double> x_sel, y_sel, x_exc, y_exc;
  // `highlight` and `y` must have an element for each one of `x`.
  for (std::size_t i = 0; i < x.size(); ++i) {
    (highlight[i] ? x_sel : x_exc).push_back(x[i]);
    (highlight[i] ? y_sel : y_exc).push_back(y[i]);
  }
  subsets.num_selected = static_cast<int>(x_sel.size());
  // With one side empty, the other is the whole data, and the results for all observations are
  // reused instead of fitted again. Without any observations both are empty, and the selected side
  // takes them.
  if (x_sel.empty() || x_exc.empty()) {
    const bool all = x_exc.empty();
    (all ? subsets.x_selected : subsets.x_excluded) = stats_x;
    (all ? subsets.y_selected : subsets.y_excluded) = stats_y;
    (all ? subsets.selected : subsets.excluded) = regression_all;
    (all ? subsets.error_sum_squares_selected : subsets.error_sum_squares_excluded) =
        regression_all.error_sum_squares;
    return subsets;
  }

  const auto fit = [](std::span<const double> xs, std::span<const double> ys, SampleStatistics& sx,
                      SampleStatistics& sy, SimpleLinearRegression& line, double& sse) {
    sx = SubsetStatistics(xs);
    sy = SubsetStatistics(ys);
    // Returning here leaves `line` and `sse` as they were, with the statistics already filled in.
    if (sx.sample_size < 2 || sx.var_without_bessel <= kNoVariance) return;
    line.CalculateRegression(xs, ys, sx.mean, sy.mean, sx.var_without_bessel,
                             sy.var_without_bessel);
    sse = line.error_sum_squares;
  };
  fit(x_sel, y_sel, subsets.x_selected, subsets.y_selected, subsets.selected,
      subsets.error_sum_squares_selected);
  fit(x_exc, y_exc, subsets.x_excluded, subsets.y_excluded, subsets.excluded,
      subsets.error_sum_squares_excluded);
  return subsets;
}

ChowTest ComputeChowTest(int num_obs, const SubsetRegressions& subsets,
                         double error_sum_squares_all) {
  constexpr int kCoefficients = 2;  // One regressor and the constant.
  ChowTest test;
  test.text = "Chow test for sel/unsel regression subsets: ";
  const int dof = num_obs - 2 * kCoefficients;
  const double rss = subsets.error_sum_squares_selected + subsets.error_sum_squares_excluded;
  if (dof <= 0) {
    test.text << "can't compute";
    return test;
  }
  // A subset that was not fitted has an error sum of 0, which would make `rss` too small, so this
  // is checked before `rss` is used.
  const int num_excluded = num_obs - subsets.num_selected;
  if (subsets.num_selected < 2 || num_excluded < 2 || !subsets.selected.valid ||
      !subsets.excluded.valid) {
    test.text << "need two valid regressions";
    return test;
  }
  // Both lines fit exactly, and the ratio would divide by 0.
  if (rss == 0) {
    test.text << "can't compute";
    return test;
  }
  // The subsets can only fit better than one line for all, so a negative ratio is rounding.
  test.f_ratio = std::max(0.0, (error_sum_squares_all - rss) * dof / (kCoefficients * rss));
  // The upper tail of F. Asking for the complement keeps small p-values accurate, where 1 minus
  // the distribution would lose digits.
  test.p_value = test.f_ratio == 0
                     ? 1
                     : cdf(complement(boost::math::fisher_f(kCoefficients, dof), test.f_ratio));
  test.valid = true;
  test.text << "distrib=F(" << kCoefficients << "," << dof
            << "), ratio=" << GenUtils::DblToStr(test.f_ratio, 4)
            << ", p-val=" << GenUtils::DblToStr(test.p_value, 4);
  return test;
}

std::vector<double> BubbleRadii(std::span<const double> sizes) {
  constexpr double kPi = 3.14159265;
  constexpr double kArea10 = kPi * 10 * 10;
  constexpr double kArea20 = kPi * 20 * 20;
  constexpr double kArea3 = kPi * 3 * 3;
  constexpr double kConstantRadius = 10;

  const SampleStatistics stats = SubsetStatistics(sizes);
  // Dividing by a tiny deviation would blow up differences that are mere rounding. Without any
  // sizes the reversed bounds also end up here, and the result is empty.
  if (stats.max - stats.min <= 1e-8 || stats.var_without_bessel == 0) {
    return std::vector<double>(sizes.size(), kConstantRadius);
  }
  std::vector<double> radii;
  radii.reserve(sizes.size());
  for (const double size : sizes) {
    const double z = (size - stats.mean) / stats.sd_without_bessel;
    // In units of pi, the area is 300 * z + 509. The mean gets a radius of about 22.6 and z = 1
    // about 28.4, while z = -2 would have a negative area and is held at radius 3.
    const double area = std::max(kArea3, (kArea20 - kArea10) * z + kArea10 + kArea3 + kArea20);
    radii.push_back(std::sqrt(area / kPi));
  }
  return radii;
}
