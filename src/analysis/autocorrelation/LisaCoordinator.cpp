/*
 * Computes the local Moran statistic for each period, from raw columns to clusters and pseudo
 * p-values. The constructor runs every stage: FillValues selects or derives the values,
 * StandardizeData rescales them in place, CalcLisa multiplies each value by its neighbours' lag,
 * and CalcPseudoP compares that product with products from random neighbours. A period whose rate
 * fails is marked invalid in the first stage, and the later ones pass over it.
 */
#include "analysis/autocorrelation/LisaCoordinator.h"

#include <tuple>
#include <utility>

#include "analysis/rates/Rates.h"
#include "util/Sample.h"
#include "util/TraceLogger.h"

namespace {

constexpr int kEvents = 0;
constexpr int kBase = 1;

int ClusterOf(double value, double lag) {
  if (value > 0 && lag < 0) return high_low;
  if (value < 0 && lag > 0) return low_high;
  if (value < 0 && lag < 0) return low_low;
  return high_high;
}

}  // namespace

int LisaSignificanceCategory(double pseudo_p) {
  if (pseudo_p <= 0.0001) return 4;
  if (pseudo_p <= 0.001) return 3;
  if (pseudo_p <= 0.01) return 2;
  if (pseudo_p <= 0.05) return 1;
  return 0;
}

LisaCoordinator::LisaCoordinator(std::shared_ptr<const GalWeight> weights,
                                 const DbfGridTableBase& table,
                                 std::vector<Plexa::VarInfo> var_info, std::span<const int> col_ids,
                                 LisaType lisa_type, bool calc_significances,
                                 PermutationOptions options)
    : Observable(NotifyOrder::newest_first),
      LocalStatistics(std::move(weights), table, std::move(var_info), col_ids, options),
      lisa_type(lisa_type),
      is_bivariate(lisa_type == LisaType::bivariate),
      calc_significances(calc_significances) {
  TRACE_MESSAGE("Entering LisaCoordinator::LisaCoordinator");
  InitFromVarInfo();
}

void LisaCoordinator::InitFromVarInfo() {
  // Any of the variables may set the periods here, the first synchronised one that varies in time
  // being taken.
  FindReference(static_cast<int>(var_info.size()));
  const auto allocate = [&]<class Value>(ByPeriod<Value>& arrays, int periods) {
    arrays.assign(periods, std::vector<Value>(num_obs));
  };
  allocate(lag_by_period, num_periods);
  allocate(moran_by_period, num_periods);
  allocate(cluster_by_period, num_periods);
  allocate(values_by_period, num_periods);
  allocate(pseudo_p_by_period, calc_significances ? num_periods : 0);
  allocate(sig_cat_by_period, calc_significances ? num_periods : 0);
  allocate(values2_by_period, is_bivariate ? var_info[1].time_max - var_info[1].time_min + 1 : 0);

  // The standardising overwrites the values, so a new run has to refill them from the columns
  // first.
  FillValues();
  StandardizeData();
  CalcLisa();
  if (calc_significances) CalcPseudoP();
}

void LisaCoordinator::FillValues() {
  for (int t = 0; t < num_periods; ++t) {
    if (lisa_type != LisaType::eb_rate) {
      values_by_period[t] = var_data[0][PeriodOf(0, t)];
      continue;
    }
    // The base is passed before the events, the reverse of their order among the variables.
    std::optional<Rates> rates = RateStandardizeEB(var_data[kBase][PeriodOf(kBase, t)],
                                                   var_data[kEvents][PeriodOf(kEvents, t)]);
    if (rates) {
      values_by_period[t] = std::move(rates->values);
    } else {
      // The values stay at the zeros they were allocated with, and the statistics of the period do
      // too.
      period_valid[t] = false;
      period_error[t] = wxString("Emprical Bayes Rate ") + "Standardization failed.";
    }
  }
  for (int k = 0; k < std::ssize(values2_by_period); ++k) {
    values2_by_period[k] = var_data[1][var_info[1].time_min + k];
  }
}

void LisaCoordinator::StandardizeData() {
  for (int t = 0; t < num_periods; ++t) {
    if (period_valid[t]) std::ignore = GenUtils::StandardizeData(values_by_period[t]);
  }
  for (std::vector<double>& values : values2_by_period) {
    std::ignore = GenUtils::StandardizeData(values);
  }
}

const std::vector<double>& LisaCoordinator::LaggedValues(int t) const {
  if (!is_bivariate) return values_by_period[t];
  const Plexa::VarInfo& second = var_info[1];
  // The array starts at the second variable's own first period, so t indexes it directly. A
  // variable that does not follow the global time uses its first period throughout.
  return values2_by_period[second.is_time_variant && second.sync_with_global_time ? t : 0];
}

void LisaCoordinator::CalcLisa() {
  for (int t = 0; t < num_periods; ++t) {
    if (!period_valid[t]) continue;
    const std::vector<double>& x = values_by_period[t];
    const std::vector<double>& y = LaggedValues(t);
    for (int i = 0; i < num_obs; ++i) {
      const GalElement& neighbors = weights[i];
      const double lag = neighbors.SpatialLag(y);
      lag_by_period[t][i] = lag;
      moran_by_period[t][i] = x[i] * lag;
      if (neighbors.Size() == 0) {
        // Set apart from ClusterOf, which would take a lag of 0 for high-high.
        cluster_by_period[t][i] = neighborless;
        period_has_isolates[t] = true;
      } else {
        cluster_by_period[t][i] = ClusterOf(x[i], lag);
      }
    }
  }
}

void LisaCoordinator::CalcPseudoP() {
  // The arrays for the results have no periods in that case, so there is nothing to write into.
  if (!calc_significances) return;
  for (int t = 0; t < num_periods; ++t) {
    if (!period_valid[t]) continue;
    RunOnWorkers([this, t](int begin, int end) { CalcPseudoP_range(t, begin, end); });
  }
}

void LisaCoordinator::CalcPseudoP_range(int t, int begin, int end) {
  NeighborSampler sampler = NewSampler();
  const std::vector<double>& x = values_by_period[t];
  const std::vector<double>& y = LaggedValues(t);
  std::vector<double> sums(std::max(permutations, 0));
  for (int i = begin; i < end; ++i) {
    const int k = weights[i].Size();
    if (k == 0) {
      // The smallest p-value that the permutations could give, 0.001 for 999 of them. Category 5
      // is what tells these observations from significant ones.
      pseudo_p_by_period[t][i] = 1.0 / (permutations + 1.0);
      sig_cat_by_period[t][i] = 5;
      continue;
    }
    const int drawn = sampler.Drawn(k);
    TailCount tails(moran_by_period[t][i]);
    sampler.SumsOfOthers(i, k, y, sums);
    // The observation keeps its value and only the lag is random: a value of 2 and 4 drawn rows
    // that sum to 3 give 2 * 0.75 = 1.5. With nothing drawn the product is 0, which avoids
    // dividing by 0.
    for (const double sum : sums) tails.Add(drawn > 0 ? x[i] * (sum / drawn) : 0.0);
    pseudo_p_by_period[t][i] = tails.PseudoP(permutations);
    sig_cat_by_period[t][i] = LisaSignificanceCategory(pseudo_p_by_period[t][i]);
  }
}
