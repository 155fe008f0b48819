#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <wx/string.h>

#include "table/DbfGridTableBase.h"
#include "util/PlexaSet.h"
#include "util/Randik.h"
#include "util/RunInRanges.h"
#include "util/VarInfo.h"
#include "weights/PlexaWeight.h"

/// How a permutation test is run. Tests fix the seed; the program draws it from the clock.
struct PermutationOptions {
  std::optional<int> seed;
  int workers = DefaultWorkerCount();
};

/// Draws the random neighbourhoods of a permutation test. One for each range of observations, so
/// that the threads share nothing.
class NeighborSampler {
 public:
  NeighborSampler(int num_obs, int seed);

  /// The sum of `values` over `count` distinct observations other than `obs`, drawn evenly. There
  /// are at most n - 1 of them to draw.
  double SumOfOthers(int obs, int count, std::span<const double> values);
  /// What as many calls of `SumOfOthers` as there are `sums` would give, one after another.
  void SumsOfOthers(int obs, int count, std::span<const double> values, std::span<double> sums);

  /// How many `SumOfOthers` draws for `count`.
  int Drawn(int count) const { return std::min(count, num_obs_ - 1); }

 private:
  /// From 0 to n - 1, each as likely as the others.
  int NextIndex();
  /// Fills `rows` with distinct others of `obs`, in the order drawn.
  void DrawOthers(int obs, std::span<int> rows);

  int num_obs_;
  /// Draws at or above it would favour the low indices.
  int limit_;
  /// For the remainder by n without a division.
  std::uint64_t reciprocal_;
  PlexaSet drawn_;
  Randik rng_;
  /// The rows of the draws whose values are summed together.
  std::vector<int> rows_;
};

/// The smaller tail of the permuted statistics about the observed one. A draw equal to the observed
/// one, as far as rounding tells, counts in both, so that ties never make a value significant.
class TailCount {
 public:
  explicit TailCount(double observed) : observed_(observed) {}

  void Add(double draw);
  int AtLeast() const { return at_least_; }
  int AtMost() const { return at_most_; }
  int Smaller() const { return std::min(at_least_, at_most_); }
  /// (smaller tail + 1) / (permutations + 1).
  double PseudoP(int permutations) const {
    return (Smaller() + 1.0) / (static_cast<double>(permutations) + 1.0);
  }

 private:
  double observed_;
  int at_least_ = 0;
  int at_most_ = 0;
};

/// What the local Moran and the Getis-Ord engines have in common: the variables and their periods,
/// the weights, the number of permutations and the significance filter.
///
/// Periods count from 0: period t stands for the reference variable's table period `time_min` + t.
/// The views read the public state, and may write `permutations` and the `time` and
/// `sync_with_global_time` of `var_info`, then call `RefreshTimeVariantState` and
/// `InitFromVarInfo`.
class LocalStatistics {
 public:
  static constexpr int kMinPermutations = 9;
  static constexpr int kMaxPermutations = 99999;
  static constexpr int kDefaultPermutations = 99;

  virtual ~LocalStatistics() = default;
  LocalStatistics(const LocalStatistics&) = delete;
  LocalStatistics& operator=(const LocalStatistics&) = delete;

  /// Recomputes everything for the current `var_info`.
  virtual void InitFromVarInfo() = 0;
  /// The permutation tests again, with the current `permutations`.
  virtual void CalcPseudoP() = 0;

  /// After a change of `var_info`, before `InitFromVarInfo`.
  void RefreshTimeVariantState();

  /// Ignores a filter outside 1..4.
  void SetSignificanceFilter(int filter);
  int GetSignificanceFilter() const { return significance_filter; }
  bool GetHasIsolates(int period) const { return period_has_isolates[period]; }
  bool GetHasUndefined(int period) const { return period_has_undefined[period]; }

  /// Into 9..99999.
  static int ClampPermutations(int permutations);

  int significance_filter = 1;
  double significance_cutoff = 0.05;
  int permutations = kDefaultPermutations;

  const std::shared_ptr<const GalWeight> weights_file;
  const GalArray& weights;
  const wxString weights_name;  ///< Without folder and extension.
  const int num_obs;
  int num_periods = 1;

  std::vector<ByPeriod<double>> var_data;  ///< Of every period of each variable's column.
  std::vector<Plexa::VarInfo> var_info;
  int ref_var_index = -1;
  bool any_time_variant = false;
  bool any_synced = false;

  std::vector<bool> period_valid;
  std::vector<wxString> period_error;
  std::vector<bool> period_has_undefined;
  std::vector<bool> period_has_isolates;

 protected:
  LocalStatistics(std::shared_ptr<const GalWeight> weights, const DbfGridTableBase& table,
                  std::vector<Plexa::VarInfo> var_info, std::span<const int> col_ids,
                  PermutationOptions options);

  /// The reference is the first of the first `candidates` variables that varies in time and
  /// follows the global time. Resets the period flags for the new number of periods.
  void FindReference(int candidates);
  /// The table period of variable `var` in period t.
  int PeriodOf(int var, int t) const;

  /// Calls `test(begin, end)` over ranges of all observations, on the workers.
  void RunOnWorkers(const std::function<void(int begin, int end)>& test) const;
  /// For the test of a range.
  NeighborSampler NewSampler() const;

 private:
  const PermutationOptions options_;
};
