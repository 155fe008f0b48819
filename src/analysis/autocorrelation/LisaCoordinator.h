#pragma once

#include <vector>

#include "analysis/autocorrelation/LocalStatistics.h"
#include "util/Observable.h"

enum class LisaType { univariate = 0, bivariate = 1, eb_rate = 2 };

/// Cluster codes of the local Moran statistic. A value or lag of exactly 0 is high-high.
enum LisaCluster { high_high = 1, low_low = 2, low_high = 3, high_low = 4, neighborless = 5 };

class LisaCoordinator;
using LisaCoordinatorObserver = Observer<LisaCoordinator>;

/// The local Moran statistic of one request, in every period: the spatial lag of the standardised
/// variable, the statistic, its cluster and, when asked for, the pseudo p-value of a conditional
/// permutation test and its significance category.
///
/// The bivariate form lags the second variable; the rate form standardises the empirical Bayes
/// rate of its first variable, the events, over its second, the base. It is made with `MakeOwned`,
/// shared by the views of its request and gone when the last of them has left.
class LisaCoordinator : public Observable<LisaCoordinator>, public LocalStatistics {
 public:
  /// Everything is computed when it returns. `weights` has an element for each row of `table`.
  LisaCoordinator(std::shared_ptr<const GalWeight> weights, const DbfGridTableBase& table,
                  std::vector<Plexa::VarInfo> var_info, std::span<const int> col_ids,
                  LisaType lisa_type, bool calc_significances, PermutationOptions options = {});

  void InitFromVarInfo() override;
  /// Does nothing without significances.
  void CalcPseudoP() override;

  const LisaType lisa_type;
  const bool is_bivariate;
  const bool calc_significances;

  // One array of `num_obs` values for each period; those of an invalid period are all 0.
  ByPeriod<double> lag_by_period;
  ByPeriod<double> moran_by_period;
  ByPeriod<double> pseudo_p_by_period;  ///< Only with significances.
  ByPeriod<int> sig_cat_by_period;      ///< Only with significances.
  ByPeriod<int> cluster_by_period;
  ByPeriod<double> values_by_period;  ///< The standardised variable, or rate.
  /// Of the second variable of the bivariate form, for each period of its own range.
  ByPeriod<double> values2_by_period;

 private:
  void FillValues();
  void StandardizeData();
  void CalcLisa();
  /// The values that are lagged in period t.
  const std::vector<double>& LaggedValues(int t) const;
  void CalcPseudoP_range(int t, int begin, int end);
};

/// Significance categories: 1 to 4 for p at most 0.05, 0.01, 0.001, 0.0001; 5 without neighbours.
int LisaSignificanceCategory(double pseudo_p);
