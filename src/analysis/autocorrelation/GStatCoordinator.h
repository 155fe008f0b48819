#pragma once

#include <cstdint>
#include <vector>

#include "analysis/autocorrelation/LocalStatistics.h"
#include "util/Observable.h"

/// Cluster codes of the Getis-Ord maps.
enum GStatCluster {
  g_not_significant = 0,
  g_high = 1,
  g_low = 2,
  g_neighborless = 3,
  g_undefined = 4,
};

class GStatCoordinator;
using GStatCoordinatorObserver = Observer<GStatCoordinator>;

/// The local statistics G and G* of the first variable of one request, in every period, with their
/// z-scores, normal p-values and the pseudo p-values of a conditional permutation test.
///
/// G and G* are those of the chosen weighting, row-standardised or binary. Both have the same
/// z-score under either, the one of the binary weights, since the variance of a statistic does not
/// change when it is divided by the number of neighbours. Observations without neighbours take no
/// part in the sums. It is made with `MakeOwned` and gone when its last map has left.
class GStatCoordinator : public Observable<GStatCoordinator>, public LocalStatistics {
 public:
  GStatCoordinator(std::shared_ptr<const GalWeight> weights, const DbfGridTableBase& table,
                   std::vector<Plexa::VarInfo> var_info, std::span<const int> col_ids,
                   bool row_standardize, PermutationOptions options = {});

  void InitFromVarInfo() override;
  void CalcPseudoP() override;

  /// The cluster code of every observation in period t, by the p-value of G (`is_gi`) or G*, from
  /// the permutations (`is_perm`) or the normal distribution.
  void FillClusterCats(int t, bool is_gi, bool is_perm, std::vector<std::int64_t>& out) const;
  /// The p-value of that choice.
  const std::vector<double>& PValues(int t, bool is_gi, bool is_perm) const;
  /// Where G (`is_gi`) or G* was not computed.
  std::vector<bool> UndefinedStatistic(int t, bool is_gi) const;
  /// Where those p-values were not computed, or their z-score is not finite. The same flags serve
  /// the z-score of the normal p-values.
  std::vector<bool> UndefinedPValues(int t, bool is_gi, bool is_perm) const;

  const bool row_standardize;

  // One value for each period, over the observations with neighbours.
  std::vector<double> n_with_neighbors;
  std::vector<double> sum_x;
  std::vector<double> sum_x2;
  std::vector<double> expected_g;
  std::vector<double> expected_g_star;
  std::vector<double> mean_x;
  std::vector<double> var_x;
  std::vector<double> var_g_star;
  std::vector<double> sd_g_star;

  // One array of `num_obs` values for each period. Entries that are not computed are 0.
  ByPeriod<double> g_by_period;
  ByPeriod<bool> g_defined_by_period;
  ByPeriod<double> g_star_by_period;
  ByPeriod<double> z_by_period;
  ByPeriod<double> p_by_period;
  ByPeriod<double> z_star_by_period;
  ByPeriod<double> p_star_by_period;
  ByPeriod<double> pseudo_p_by_period;
  ByPeriod<double> pseudo_p_star_by_period;
  ByPeriod<double> values_by_period;
  /// Whether G* of an observation was computed: not in a period whose values sum to 0.
  ByPeriod<bool> g_star_defined_by_period;

 private:
  void CalcSums(int t);
  void CalcGs(int t);
  void CalcPseudoP_range(int t, int begin, int end);
};
