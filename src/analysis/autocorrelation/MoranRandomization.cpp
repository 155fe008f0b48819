#include "analysis/autocorrelation/MoranRandomization.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "analysis/autocorrelation/LocalStatistics.h"

MoranRandomization::MoranRandomization(std::vector<double> x, std::vector<double> y,
                                       const GalArray& weights, int num_permutations, int seed,
                                       int workers)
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
      workers_(std::clamp(workers, 1, std::max(num_permutations, 1))),
      rng_(seed),
      perms_(workers_, std::vector<int>(num_obs)),
      perm_keys_(workers_, std::vector<int>(num_obs)) {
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
  // The keys are drawn in the order of `Randik::PermuteWithKeys`, one permutation after another;
  // only the sorting and the statistics run side by side.
  while (perm_count < num_permutations) {
    const int batch = std::min(workers_, num_permutations - perm_count);
    for (int b = 0; b < batch; ++b) {
      for (int& key : perm_keys_[b]) key = rng_.NextInt();
    }
    RunInRanges(
        batch,
        [&](int begin, int end) {
          for (int b = begin; b < end; ++b) {
            std::iota(perms_[b].begin(), perms_[b].end(), 0);
            QuickSortByKey(perm_keys_[b], perms_[b], 0, num_obs - 1);
            perm_stats[perm_count + b] = Statistic(perms_[b]);
          }
        },
        workers_);
    perm_count += batch;
  }
  for (const double statistic : perm_stats) ++hist[BinOf(statistic)];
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
