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
      perm_keys_(workers_),
      next_keys_(workers_),
      keyed_(workers_),
      permuted_(workers_) {
  std::vector<double> permuted;
  moran_i = Statistic([](int j) { return j; }, permuted);
  expected_i = num_obs > 1 ? -1.0 / (num_obs - 1) : NAN;
  obs_bin = std::clamp(BinOf(moran_i), 1, num_bins - 1);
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

template <class Order>
double MoranRandomization::Statistic(const Order& order, std::vector<double>& permuted) const {
  // The lagged values are put in place once, rather than looked up through the order for each
  // neighbour; the sums are the same.
  const std::vector<double>& lagged = is_bivariate ? y_ : x_;
  permuted.resize(num_obs);
  for (int j = 0; j < num_obs; ++j) permuted[j] = lagged[order(j)];
  double sum = 0;
  for (int j = 0; j < num_obs; ++j) {
    const double value = is_bivariate ? x_[order(j)] : permuted[j];
    sum += value * weights_[j].SpatialLag(permuted);
  }
  // A single observation has no other to be related to.
  return num_obs > 1 ? sum / (num_obs - 1) : NAN;
}

void MoranRandomization::RunPermutations() {
  std::fill(hist.begin(), hist.end(), 0);
  hist[obs_bin] = 1;
  perm_count = 0;
  // The keys are drawn in the order of `Randik::PermuteWithKeys`, one permutation after another;
  // the sorting and the statistics run side by side, and beside them the keys of the next batch
  // are drawn.
  const auto draw_keys = [this](int first) {
    const int batch = std::min(workers_, num_permutations - first);
    for (int b = 0; b < batch; ++b) {
      next_keys_[b].resize(num_obs);
      for (int& key : next_keys_[b]) key = rng_.NextInt();
    }
  };
  draw_keys(0);
  while (perm_count < num_permutations) {
    const int batch = std::min(workers_, num_permutations - perm_count);
    std::swap(perm_keys_, next_keys_);
    const int next = perm_count + batch;
    // One more range than the batch: the last draws the next keys.
    RunInRanges(
        batch + 1,
        [&](int begin, int end) {
          for (int b = begin; b < end; ++b) {
            if (b == batch) {
              if (next < num_permutations) draw_keys(next);
              continue;
            }
            std::vector<KeyedIndex>& keyed = keyed_[b];
            keyed.resize(num_obs);
            for (int i = 0; i < num_obs; ++i) keyed[i] = {perm_keys_[b][i], i};
            QuickSortKeyed(keyed);
            perm_stats[perm_count + b] =
                Statistic([&keyed](int j) { return keyed[j].index; }, permuted_[b]);
          }
        },
        batch + 1);
    perm_count = next;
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
