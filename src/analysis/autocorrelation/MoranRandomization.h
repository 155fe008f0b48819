#pragma once

#include <span>
#include <vector>

#include "util/Randik.h"
#include "util/RunInRanges.h"
#include "weights/GalElement.h"

/// The reference distribution of Moran's I under random permutations of the values over the
/// locations, as a histogram from -1 to 1.
///
/// The univariate form relates standardised values `x` to their own spatial lag, the bivariate form
/// to that of `y`. The generator keeps running from one `RunPermutations` to the next.
class MoranRandomization {
 public:
  /// `y` is empty in the univariate form. No permutation is drawn yet. The permutations are the
  /// same whatever the number of `workers` that compute them.
  MoranRandomization(std::vector<double> x, std::vector<double> y, const GalArray& weights,
                     int num_permutations, int seed = Randik::ClockSeed(),
                     int workers = DefaultWorkerCount());

  /// 10 bins up to 10 permutations, 20 up to 100, a quarter of them up to 1000, then 300.
  static int NumBins(int num_permutations);

  /// Replaces the permuted statistics, the counts and the statistics with a new set.
  void RunPermutations();

  /// The bin of a statistic, within the histogram.
  int BinOf(double statistic) const;
  /// (I - mean) / sd, or 0 when every permuted statistic is the same.
  double ZValue() const { return sd > 0 ? (moran_i - mean) / sd : 0; }

  const int num_obs;
  const int num_permutations;
  const bool is_bivariate;
  const double start = -1.0;
  const double stop = 1.0;
  const int num_bins;
  const double bin_width;

  // Both NaN for fewer than two observations, as are then the statistics of the permutations.
  double moran_i = 0;
  double expected_i = 0;  ///< -1 / (n - 1).
  /// Marked apart from the others: never the first bin, which would hide it at the edge.
  int obs_bin = 0;

  // Of the last run.
  std::vector<double> perm_stats;
  std::vector<int> hist;  ///< The observed statistic counts once in its own bin.
  int perm_count = 0;
  double mean = 0;
  double sd = 0;  ///< With divisor m.
  double pseudo_p = 0;
  /// The pseudo p-value counts the statistics at or below the observed one, else those above.
  bool lower_tail = true;

 private:
  /// Moran's I when location j has the value of `order[j]`. `permuted` is room for n values.
  template <class Order>
  double Statistic(const Order& order, std::vector<double>& permuted) const;
  void CalcStats();

  const GalArray& weights_;
  const std::vector<double> x_;
  const std::vector<double> y_;
  const int workers_;
  Randik rng_;
  // The sort keys of a batch of permutations, one for each worker, drawn in turn from `rng_`; the
  // next batch is drawn while the last one is sorted.
  std::vector<std::vector<int>> perm_keys_;
  std::vector<std::vector<int>> next_keys_;
  // For each worker, its permutation with the keys and the values that it puts in place.
  std::vector<std::vector<KeyedIndex>> keyed_;
  std::vector<std::vector<double>> permuted_;
};
