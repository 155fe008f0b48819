/*
 * Looks for homogeneous classes by scoring random partitions of a sorted sample. FindNaturalCuts
 * draws numbers of groups of equal values, turns them into positions in the sample and keeps the
 * partition that VarianceFit scores highest; FindNaturalBreaks then reads the values at those
 * positions. Each search has a generator of its own, so its result depends on the arguments alone.
 * The generator behind NextSeed is the one state that outlasts a call.
 */
#include "classification/NaturalBreaks.h"

#include <algorithm>
#include <ctime>
#include <iterator>
#include <random>
#include <utility>

#include "util/SampleStatistics.h"

namespace CatClassification {
namespace {

/// From 0 up to 1. The standard distributions differ from one library to the next.
double NextFraction(std::mt19937& generator) {
  // The largest draw, 4294967295, is divided by 4294967296 and so stays below 1. A double holds
  // both exactly.
  return static_cast<double>(generator()) / (std::mt19937::max() + 1.0);
}

/// `count` of the group numbers 1 to `num_groups` - 1, ascending. Group 0 begins the first class.
std::vector<int> RandomBreaks(int count, int num_groups, std::mt19937& generator) {
  std::vector<int> drawn;
  drawn.reserve(count);
  // Duplicates are drawn again, so this ends only if `count` is at most `num_groups` - 1.
  // FindNaturalCuts sees to that.
  while (std::ssize(drawn) < count) {
    // With 5 groups, a fraction of 0.6 gives 1 + 2 = 3. The result runs from 1 to 4, so group 0 is
    // never drawn and the first class is never empty.
    const int group = 1 + static_cast<int>(NextFraction(generator) * (num_groups - 1));
    const auto place = std::ranges::lower_bound(drawn, group);
    if (place == drawn.end() || *place != group) drawn.insert(place, group);
  }
  return drawn;
}

std::vector<int> GroupsToDataIndices(std::vector<int> numbers,
                                     std::span<const UniqueValElem> groups) {
  // Later groups begin at later positions, so ascending numbers become ascending cuts.
  for (int& number : numbers) number = groups[number].first;
  return numbers;
}

}  // namespace

Seed NextSeed() {
  static std::mt19937 generator(static_cast<Seed>(std::time(nullptr)));
  return static_cast<Seed>(generator());
}

std::vector<UniqueValElem> FindUniqueValues(const SortedSample& sample) {
  std::vector<UniqueValElem> groups;
  groups.reserve(sample.size());
  for (int i = 0; i < std::ssize(sample); ++i) {
    const double value = sample[i].first;
    // The sample must be sorted, or equal values would not be neighbours. The values 2, 2, 5 give
    // the groups {2, 0} and {5, 2}.
    if (groups.empty() || value != groups.back().value) groups.push_back({value, i});
  }
  return groups;
}

VarianceFit::VarianceFit(const SortedSample& sample) {
  // Sums of the values themselves would cancel for values far from zero.
  const double mean = SampleStatistics::CalcMeanOfPairs(sample);
  sums_.reserve(sample.size() + 1);
  // The leading 0 lets the sum over any range be one subtraction, even when the range begins at
  // the first value.
  sums_.push_back(0);
  for (const auto& [value, id] : sample) {
    const double deviation = value - mean;
    sums_.push_back(sums_.back() + deviation);
    total_squares_ += deviation * deviation;
  }
}

double VarianceFit::CalculateGvf(std::span<const int> cuts) const {
  const int n = static_cast<int>(sums_.size()) - 1;
  double between_classes = 0;
  int begin = 0;
  // The exchange hands over the old start and moves `begin` on to this cut. Cuts 2 and 5 of 8
  // values score 0 to 2 and 2 to 5 here, and 5 to 8 after the loop.
  for (const int end : cuts) between_classes += SquaresOfMean(std::exchange(begin, end), end);
  between_classes += SquaresOfMean(begin, n);

  // Nothing but the rounding of the mean keeps this from being 0.
  const double off_centre = SquaresOfMean(0, n);
  // The values 1, 1, 5, 5 have deviations -2, -2, 2, 2 and a total of 16. A cut at 2 gives 16 / 2
  // + 16 / 2 = 16 between the classes, so the fit is 1.
  return (between_classes - off_centre) / (total_squares_ - off_centre);
}

double VarianceFit::SquaresOfMean(int begin, int end) const {
  const double sum = sums_[end] - sums_[begin];
  return sum * sum / (end - begin);
}

int NaturalBreaksTries(std::int64_t num_values) {
  constexpr std::int64_t kTriesTimesValues = 44'000'000;
  constexpr std::int64_t kFewest = 10;
  constexpr std::int64_t kMost = 10'000;
  // 44,000 values get 1,000 tries; 1,000 values would get 44,000 and are held to 10,000. The lower
  // bound of 1 avoids a division by zero.
  const std::int64_t tries = kTriesTimesValues / std::max<std::int64_t>(num_values, 1);
  return static_cast<int>(std::clamp(tries, kFewest, kMost));
}

std::vector<int> FindNaturalCuts(int num_cats, const SortedSample& sample, int tries, Seed seed) {
  const std::vector<UniqueValElem> groups = FindUniqueValues(sample);
  const int num_groups = static_cast<int>(groups.size());
  // One class fewer than there are distinct values or categories, whichever is less. An empty
  // sample ends up below 0 and returns at once.
  const int num_cuts = std::min(num_cats, num_groups) - 1;
  if (num_cuts <= 0) return {};

  const VarianceFit fit(sample);
  std::mt19937 generator(seed);
  std::vector<int> best;
  double max_gvf = 0;
  for (int i = 0; i < tries; ++i) {
    std::vector<int> cuts =
        GroupsToDataIndices(RandomBreaks(num_cuts, num_groups, generator), groups);
    const double gvf = fit.CalculateGvf(cuts);
    // The first try stands even without a score, as when the squares overflow.
    if (best.empty() || gvf > max_gvf) {
      best = std::move(cuts);
      max_gvf = gvf;
    }
  }
  return best;
}

std::vector<double> FindNaturalBreaks(int num_cats, const SortedSample& sample, Seed seed,
                                      int num_periods) {
  // Three periods of 44,000 values count as 132,000, which leaves 333 tries for each.
  const int tries = NaturalBreaksTries(num_periods * std::ssize(sample));
  std::vector<double> breaks;
  for (const int cut : FindNaturalCuts(num_cats, sample, tries, seed)) {
    breaks.push_back(sample[cut].first);
  }
  return breaks;
}

}  // namespace CatClassification
