#include "analysis/autocorrelation/MoranRandomization.h"

#include <cmath>
#include <numeric>
#include <tuple>
#include <utility>

#include "analysis/autocorrelation/LocalStatistics.h"

MoranRandomization::MoranRandomization(std::vector<double> x, std::vector<double> y,
                                       const GalArray& weights, int num_permutations, int seed)
    : num_obs(static_cast<int>(x.size())),
      num_permutations(num_permutations),
      is_bivariate(!y.empty()),
      num_bins(NumBins(num_permutations)),
      bin_width((stop - start) / num_bins),
      perm_stats(num_permutations),
      hist(num_bins),
      weights_(weights),
      x_(std::move(x)),
      y_(std::move(y)),
      rng_(seed),
      perm_(num_obs),
      perm_keys_(num_obs) {
  std::vector<int> identity(num_obs);
  std::iota(identity.begin(), identity.end(), 0);
  moran_i = Statistic(identity);
  expected_i = -1.0 / (num_obs - 1);
  obs_bin = static_cast<int>(std::floor((moran_i - start) / bin_width));
  if (obs_bin <= 0) obs_bin = 1;
  if (obs_bin >= num_bins) obs_bin = num_bins - 1;
}

int MoranRandomization::NumBins(int num_permutations) {
  if (num_permutations <= 10) return 10;
  if (num_permutations <= 100) return 20;
  if (num_permutations <= 1000) return (num_permutations + 1) / 4;
  return 300;
}

int MoranRandomization::BinOf(double statistic) const {
  const double bin = std::floor((statistic - start) / bin_width);
  if (!(bin >= 0)) return 0;
  return bin > num_bins - 1 ? num_bins - 1 : static_cast<int>(bin);
}

double MoranRandomization::Statistic(std::span<const int> order) const {
  const std::vector<double>& lagged = is_bivariate ? y_ : x_;
  double sum = 0;
  for (int j = 0; j < num_obs; ++j) {
    sum += x_[order[j]] * weights_[j].SpatialLagVectorPermuted(lagged, order);
  }
  return sum / (num_obs - 1);
}

void MoranRandomization::RunPermutations() {
  std::fill(hist.begin(), hist.end(), 0);
  hist[obs_bin] = 1;
  perm_count = 0;
  for (int perm = 0; perm < num_permutations; ++perm) {
    std::ignore = rng_.PermuteWithKeys(perm_, perm_keys_);
    const double statistic = Statistic(perm_);
    perm_stats[perm_count++] = statistic;
    ++hist[BinOf(statistic)];
  }
  CalcStats();
}

void MoranRandomization::CalcStats() {
  const std::span<const double> stats(perm_stats.data(), perm_count);
  mean = std::accumulate(stats.begin(), stats.end(), 0.0) / perm_count;
  double squares = 0;
  for (const double statistic : stats) squares += (statistic - mean) * (statistic - mean);
  sd = std::sqrt(squares / perm_count);

  TailCount tails(moran_i);
  for (const double statistic : stats) tails.Add(statistic);
  lower_tail = tails.AtMost() < tails.AtLeast();
  pseudo_p = tails.PseudoP(perm_count);
}
