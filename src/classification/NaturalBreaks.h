#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "util/Sample.h"

// Classes that are as homogeneous as a random search can make them. A "cut" is the position in the
// sorted sample at which a class begins; the first class needs none.
namespace CatClassification {

/// The same seed gives the same breaks on every machine.
using Seed = std::uint32_t;

/// The next of a sequence that starts from the clock. For the GUI thread only.
Seed NextSeed();

/// A run of equal values in a sorted sample.
struct UniqueValElem {
  double value;
  int first;  ///< Its position in the sample.
};

std::vector<UniqueValElem> FindUniqueValues(const SortedSample& sample);

/// Scores the partitions of one sample, in a time that does not depend on its size.
class VarianceFit {
 public:
  explicit VarianceFit(const SortedSample& sample);

  /// The goodness of variance fit: 1 less the share of the variance that lies within the classes.
  /// No class may be empty. Not a number for equal values, which have no variance.
  double CalculateGvf(std::span<const int> cuts) const;

 private:
  /// What the values from `begin` up to `end` add to the sum of squares by way of their mean.
  double SquaresOfMean(int begin, int end) const;

  std::vector<double> sums_;  ///< Entry j adds up the deviations of the first j values.
  double total_squares_ = 0;
};

/// How many partitions to try for so many values, counted over all the periods of a view.
int NaturalBreaksTries(std::int64_t num_values);

/// The cuts of the best of `tries` random partitions; of equally good ones, the first. Equal values
/// share a class, so there are no more classes than distinct values.
std::vector<int> FindNaturalCuts(int num_cats, const SortedSample& sample, int tries, Seed seed);

/// The smallest value of each class but the first. The search is shorter for a sample that is one
/// of several periods, as it is when they are classified together.
std::vector<double> FindNaturalBreaks(int num_cats, const SortedSample& sample,
                                      Seed seed = NextSeed(), int num_periods = 1);

}  // namespace CatClassification
