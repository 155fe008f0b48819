/*
 * Works out the values at which each theme divides a sorted sample. ThemeBreaks turns away empty
 * samples and clamps the number of categories before it picks a helper, so the helpers may read
 * the first and last value freely. SetBreakPoints puts the result into an existing list, or
 * adjusts the length of that list where there is nothing to compute.
 */
#include "classification/ThemeBreaks.h"

#include <iterator>
#include <numeric>

#include "util/HingeStats.h"
#include "util/SampleStatistics.h"

namespace CatClassification {
namespace {

using enum CatClassifType;

std::vector<double> HingeBreaks(const SortedSample& sample, CatClassifType theme) {
  HingeStats box;
  box.CalculateHingeStats(sample);
  // Both box maps share the quartiles and differ in the fences alone. Five breaks make six
  // classes.
  if (theme == hinge_15) return {box.lower_fence_15, box.q1, box.q2, box.q3, box.upper_fence_15};
  return {box.lower_fence_30, box.q1, box.q2, box.q3, box.upper_fence_30};
}

std::vector<double> QuantileBreaks(const SortedSample& sample, int num_cats) {
  std::vector<double> breaks;
  for (int i = 1; i < num_cats; ++i) {
    // Four categories give the percentiles 25, 50 and 75. The factor is a double, so that three
    // categories do not round down to 33 and 66.
    breaks.push_back(GenUtils::PercentileOfPairs(i * 100.0 / num_cats, sample));
  }
  return breaks;
}

std::vector<double> PercentileBreaks(const SortedSample& sample) {
  std::vector<double> breaks;
  for (const double percent : {1, 10, 50, 90, 99}) {
    breaks.push_back(GenUtils::PercentileOfPairs(percent, sample));
  }
  return breaks;
}

std::vector<double> StdDevBreaks(const SortedSample& sample) {
  SampleStatistics stats;
  stats.CalculateFromSortedSample(sample);
  const double mean = stats.mean;
  const double sd = stats.sd_with_bessel;
  // A mean of 10 and a deviation of 2 give 6, 8, 10, 12, 14. StdDevLabels relies on the mean being
  // the third.
  return {mean - 2 * sd, mean - sd, mean, mean + sd, mean + 2 * sd};
}

std::vector<double> UniqueValueBreaks(const SortedSample& sample, Seed seed, int num_periods) {
  const std::vector<UniqueValElem> groups = FindUniqueValues(sample);
  // Ten distinct values still get a class each, from nine breaks. An eleventh sends the sample to
  // the random search, the one case here that uses the seed.
  if (groups.size() > kMaxNumCats) return FindNaturalBreaks(kMaxNumCats, sample, seed, num_periods);
  std::vector<double> breaks;
  for (int i = 1; i < std::ssize(groups); ++i) {
    // The values 2 and 5 are cut at 3.5. A plain sum of the two could overflow for very large
    // values.
    breaks.push_back(std::midpoint(groups[i - 1].value, groups[i].value));
  }
  return breaks;
}

std::vector<double> EqualIntervalBreaks(const SortedSample& sample, int num_cats) {
  const double lo = sample.front().first;
  const double hi = sample.back().first;
  // Without a spread, all the breaks would fall on the same value. No breaks means a single class.
  if (lo == hi) return {};
  std::vector<double> breaks;
  // Dividing last keeps round breaks round: 3 / 10 is 0.3, and 3 times 1 / 10 is a little more.
  for (int i = 1; i < num_cats; ++i) breaks.push_back(lo + i * (hi - lo) / num_cats);
  return breaks;
}

}  // namespace

std::vector<double> ThemeBreaks(const SortedSample& sample, CatClassifType theme, int num_cats,
                                Seed seed, int num_periods) {
  if (sample.empty()) return {};
  num_cats = ClampNumCats(num_cats);
  switch (theme) {
    case hinge_15:
    case hinge_30: return HingeBreaks(sample, theme);
    case quantile: return QuantileBreaks(sample, num_cats);
    case percentile: return PercentileBreaks(sample);
    case std_dev: return StdDevBreaks(sample);
    // These are fixed ratios, whatever the sample holds.
    case excess_risk: return {0.25, 0.5, 1, 2, 4};
    case unique_values: return UniqueValueBreaks(sample, seed, num_periods);
    case natural_breaks: return FindNaturalBreaks(num_cats, sample, seed, num_periods);
    case equal_intervals: return EqualIntervalBreaks(sample, num_cats);
    default: return {};
  }
}

void SetBreakPoints(std::vector<double>& breaks, const SortedSample& sample, CatClassifType theme,
                    int num_cats, Seed seed, int num_periods) {
  if (IsStandardTheme(theme) && !sample.empty()) {
    breaks = ThemeBreaks(sample, theme, num_cats, seed, num_periods);
  } else {
    // ThemeBreaks would return an empty list here and so wipe out breaks that are already set.
    breaks.resize(NumCatsForType(theme, num_cats) - 1);
  }
}

}  // namespace CatClassification
