/*
 * Computes the local G and G* statistics for each period and turns them into cluster codes and
 * flags for the maps. The constructor runs the whole chain: the values are copied per period,
 * CalcSums reduces them to sums and moments, CalcGs derives the statistics, z-scores and normal
 * p-values from those, and CalcPseudoP tests the statistics against random neighbours. Each stage
 * reads the arrays that the one before it filled, so the order is fixed. The const methods at the
 * end only combine the stored arrays.
 */
#include "analysis/autocorrelation/GStatCoordinator.h"

#include <cmath>
#include <utility>

#include "util/TraceLogger.h"

namespace {

/// One-sided: the probability of a z-score at least as far from 0 on its side.
double OneSidedP(double z) {
  const double below = 0.5 * std::erfc(-z / std::sqrt(2.0));
  return z >= 0 ? 1 - below : below;
}

/// The neighbourhood of one observation, in which it may list itself.
struct Neighborhood {
  Neighborhood(const GalElement& element, int obs, std::span<const double> x) {
    k = element.Size();
    for (const int neighbor : element.GetData()) {
      if (neighbor == obs) {
        self = true;
      } else {
        others += x[neighbor];
      }
    }
    // Passing false asks for the plain sum, not divided by the number of neighbours.
    all = element.SpatialLag(x, false);
  }

  int k = 0;
  bool self = false;
  double others = 0;  ///< The sum of the values of the others.
  double all = 0;     ///< The same with the observation's own, when it is listed.

  /// The number of others, which the permutations draw.
  int NumOthers() const { return self ? k - 1 : k; }
  /// The number of values in G*.
  int StarCount() const { return self ? k : k + 1; }
};

}  // namespace

GStatCoordinator::GStatCoordinator(std::shared_ptr<const GalWeight> weights,
                                   const DbfGridTableBase& table,
                                   std::vector<Plexa::VarInfo> var_info,
                                   std::span<const int> col_ids, bool row_standardize,
                                   PermutationOptions options)
    : LocalStatistics(std::move(weights), table, std::move(var_info), col_ids, options),
      row_standardize(row_standardize) {
  TRACE_MESSAGE("Entering GStatCoordinator::GStatCoordinator");
  InitFromVarInfo();
}

void GStatCoordinator::InitFromVarInfo() {
  // Sets the number of periods that the allocations below use, so it comes first. Only the first
  // variable is considered.
  FindReference(1);
  const auto allocate = [&]<class Value>(ByPeriod<Value>& arrays, Value value = {}) {
    arrays.assign(num_periods, std::vector<Value>(num_obs, value));
  };
  for (ByPeriod<double>* arrays :
       {&g_by_period, &g_star_by_period, &z_by_period, &p_by_period, &z_star_by_period,
        &p_star_by_period, &pseudo_p_by_period, &pseudo_p_star_by_period, &values_by_period}) {
    allocate(*arrays);
  }
  // Defined until CalcGs finds otherwise, which only ever clears these flags.
  allocate(g_defined_by_period, true);
  allocate(g_star_defined_by_period, true);
  for (std::vector<double>* values : {&n_with_neighbors, &sum_x, &sum_x2, &expected_g,
                                      &expected_g_star, &mean_x, &var_x, &var_g_star, &sd_g_star}) {
    values->assign(num_periods, 0);
  }

  const Plexa::VarInfo& first = var_info[0];
  for (int period = first.time_min; period <= first.time_max; ++period) {
    values_by_period[period - first.time_min] = var_data[0][period];
  }
  for (int t = 0; t < num_periods; ++t) {
    CalcSums(t);
    CalcGs(t);
  }
  CalcPseudoP();
}

void GStatCoordinator::CalcSums(int t) {
  const std::vector<double>& x = values_by_period[t];
  // A double, so that the quotients below are not integer divisions.
  double n = 0;
  double s1 = 0;
  double s2 = 0;
  for (int i = 0; i < num_obs; ++i) {
    if (weights[i].Size() == 0) continue;
    n += 1;
    s1 += x[i];
    s2 += x[i] * x[i];
  }
  n_with_neighbors[t] = n;
  sum_x[t] = s1;
  sum_x2[t] = s2;
  expected_g[t] = 1 / (n - 1);
  expected_g_star[t] = 1 / n;
  mean_x[t] = s1 / n;
  // The mean of the squares less the square of the mean, so the divisor is n and not n - 1.
  var_x[t] = s2 / n - mean_x[t] * mean_x[t];
  var_g_star[t] = var_x[t] / (n * n * mean_x[t] * mean_x[t]);
  sd_g_star[t] = std::sqrt(var_g_star[t]);
}

// Fills G first and G* in a second loop, because an observation can lack G and still have G*. Take
// the values 1, 2, 3, 4, all with neighbours, and the first one with the neighbours 2 and 3.
// Binary G is 5 / 9, row-standardised G is 2.5 / 9, and the z-score is about -1.22 for both.
// Binary G* is 6 / 10, with a z-score of about -1.34.
void GStatCoordinator::CalcGs(int t) {
  const std::vector<double>& x = values_by_period[t];
  const double n = n_with_neighbors[t];
  const double s1 = sum_x[t];
  const double s2 = sum_x2[t];
  const double m = mean_x[t];
  const double v = var_x[t];
  const double a = (n - 1) * std::sqrt(n - 2);

  for (int i = 0; i < num_obs; ++i) {
    const Neighborhood hood(weights[i], i, x);
    if (hood.k == 0) {
      // The defined flag stays true here, so readers must test the number of neighbours as well.
      period_has_isolates[t] = true;
      continue;
    }
    // The sum over the others. The observation has neighbours, so its own value is part of s1.
    const double d = s1 - x[i];
    if (d == 0 || s1 == 0) {
      g_defined_by_period[t][i] = false;
      period_has_undefined[t] = true;
      continue;
    }
    const double w = hood.NumOthers();
    g_by_period[t][i] = (row_standardize ? hood.others / hood.k : hood.others) / d;
    // The z-score uses the binary form under either weighting, to match the mean and sigma, which
    // are in terms of the count w.
    const double g_binary = hood.others / d;
    const double mean_others = d / (n - 1);
    const double variance = (s2 - x[i] * x[i]) / (n - 1) - mean_others * mean_others;
    // When all the others are neighbours, w is n - 1 and sigma is 0, so the z-score is not finite.
    // The readers below test for that.
    const double sigma = std::sqrt(w * (n - 1 - w) * variance) / (a * mean_others);
    z_by_period[t][i] = (g_binary - w / (n - 1)) / sigma;
    p_by_period[t][i] = OneSidedP(z_by_period[t][i]);
  }

  if (s1 == 0) {
    g_star_defined_by_period[t].assign(num_obs, false);
    return;
  }
  for (int i = 0; i < num_obs; ++i) {
    const Neighborhood hood(weights[i], i, x);
    const double sum = hood.self ? hood.all : hood.all + x[i];
    const double count = hood.StarCount();
    g_star_by_period[t][i] = row_standardize ? sum / (count * s1) : sum / s1;
    const double sigma = std::sqrt(count * (n - count) * v) / (n * std::sqrt(n - 1) * m);
    z_star_by_period[t][i] = (sum / s1 - count / n) / sigma;
    p_star_by_period[t][i] = OneSidedP(z_star_by_period[t][i]);
  }
}

void GStatCoordinator::CalcPseudoP() {
  for (int t = 0; t < num_periods; ++t) {
    // One period is finished before the next starts; only the observations within a period are
    // shared out.
    RunOnWorkers([this, t](int begin, int end) { CalcPseudoP_range(t, begin, end); });
  }
}

void GStatCoordinator::CalcPseudoP_range(int t, int begin, int end) {
  // Each range has its own sampler, since drawing changes the sampler's state.
  NeighborSampler sampler = NewSampler();
  const std::vector<double>& x = values_by_period[t];
  const double s1 = sum_x[t];
  std::vector<double> sums(std::max(permutations, 0));
  for (int i = begin; i < end; ++i) {
    const Neighborhood hood(weights[i], i, x);
    // G is also undefined wherever s1 is 0, so this skip keeps both divisors below from being 0.
    // The skipped p-values stay 0 and are flagged by UndefinedPValues.
    if (hood.k == 0 || !g_defined_by_period[t][i]) continue;
    const double d = s1 - x[i];
    // Divided as the observed statistics are, so that both are of the same neighbourhood size.
    const double g_divisor = row_standardize ? hood.k * d : d;
    const double g_star_divisor = row_standardize ? hood.StarCount() * s1 : s1;
    TailCount g_tails(g_by_period[t][i]);
    TailCount g_star_tails(g_star_by_period[t][i]);
    // One set of draws serves both statistics. G* adds the observation's own value, which stays
    // fixed while the neighbours are drawn.
    sampler.SumsOfOthers(i, hood.NumOthers(), x, sums);
    for (const double sum : sums) {
      g_tails.Add(sum / g_divisor);
      g_star_tails.Add((sum + x[i]) / g_star_divisor);
    }
    pseudo_p_by_period[t][i] = g_tails.PseudoP(permutations);
    pseudo_p_star_by_period[t][i] = g_star_tails.PseudoP(permutations);
  }
}

const std::vector<double>& GStatCoordinator::PValues(int t, bool is_gi, bool is_perm) const {
  if (is_gi) return is_perm ? pseudo_p_by_period[t] : p_by_period[t];
  return is_perm ? pseudo_p_star_by_period[t] : p_star_by_period[t];
}

void GStatCoordinator::FillClusterCats(int t, bool is_gi, bool is_perm,
                                       std::vector<std::int64_t>& out) const {
  out.resize(num_obs);
  const std::vector<double>& p = PValues(t, is_gi, is_perm);
  const std::vector<double>& z = is_gi ? z_by_period[t] : z_star_by_period[t];
  for (int i = 0; i < num_obs; ++i) {
    // Comes before the test of the flag, which is still true for an observation without
    // neighbours.
    if (weights[i].Size() == 0) {
      out[i] = g_neighborless;
    } else if (!g_defined_by_period[t][i] || !std::isfinite(z[i])) {
      // The sign of z picks high or low even for permutation p-values, so a z that is not finite
      // has no cluster.
      out[i] = g_undefined;
    } else if (p[i] > significance_cutoff) {
      // A p equal to the cutoff is significant: at 0.05, p = 0.05 with z = 1.8 is high.
      out[i] = g_not_significant;
    } else {
      out[i] = z[i] > 0 ? g_high : g_low;
    }
  }
}

std::vector<bool> GStatCoordinator::UndefinedStatistic(int t, bool is_gi) const {
  std::vector<bool> undefined(num_obs);
  for (int i = 0; i < num_obs; ++i) {
    undefined[i] = is_gi ? weights[i].Size() == 0 || !g_defined_by_period[t][i]
                         : !g_star_defined_by_period[t][i];
  }
  return undefined;
}

std::vector<bool> GStatCoordinator::UndefinedPValues(int t, bool is_gi, bool is_perm) const {
  std::vector<bool> undefined = UndefinedStatistic(t, is_gi);
  const std::vector<double>& z = is_gi ? z_by_period[t] : z_star_by_period[t];
  for (int i = 0; i < num_obs; ++i) {
    if (is_perm) {
      // The permutations skip the same observations for G and G*, so this replaces the flags of
      // the statistic and is the same for both.
      undefined[i] = weights[i].Size() == 0 || !g_defined_by_period[t][i];
    } else {
      undefined[i] = undefined[i] || !std::isfinite(z[i]);
    }
  }
  return undefined;
}
