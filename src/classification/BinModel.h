#pragma once

#include <span>
#include <utility>
#include <vector>

#include "classification/BreakRule.h"
#include "linking/HighlightState.h"
#include "util/Sample.h"

/// The bars of a histogram: equal intervals over one range, the observations that fall into each,
/// and how many of those are selected. Each period has counts of its own over the same intervals.
///
/// Interval j holds the values from its lower bound up to, but not including, the next: a value on
/// an inner bound is counted in the upper interval, and the last interval also takes the top.
class BinModel {
 public:
  BinModel() = default;
  /// `samples` has one sorted sample of every observation for each period. `min` must be below
  /// `max`, and `num_ivals` at least 1.
  BinModel(std::span<const SortedSample> samples, double min, double max, int num_ivals,
           const std::vector<bool>& highlight);

  /// Bins cut at the ascending `breaks`, one more than there are breaks, with a value on a break
  /// going by `rule`. The outer bins reach to the extremes of the samples.
  static BinModel AtBreaks(
      std::span<const SortedSample> samples, std::span<const double> breaks,
      const std::vector<bool>& highlight,
      CatClassification::TieRule rule = CatClassification::TieRule::toward_middle);

  /// The bars of `bins` at period `t`, split further by a group of each observation: bar
  /// g * num_ivals + j holds the observations of group g in interval j. One period.
  static BinModel Grouped(const BinModel& bins, int t, const std::vector<int>& group_of,
                          int num_groups, const std::vector<bool>& highlight);

  /// The range of a histogram of values from `min` to `max`: a single value is widened upwards by
  /// half its size, or to 1 when it is 0.
  static std::pair<double, double> WidenedRange(double min, double max);
  /// Seven, one for each observation when there are fewer, and about the square root of a larger
  /// number, but never more than 25.
  static int DefaultNumIntervals(int num_obs);
  static int MaxNumIntervals(int num_obs);

  int num_periods() const { return static_cast<int>(counts_.size()); }
  int num_ivals() const { return num_ivals_; }
  double min() const { return min_; }
  double max() const { return max_; }
  /// The bounds of interval j.
  double From(int j) const { return j == 0 ? min_ : breaks_[j - 1]; }
  double To(int j) const { return j == num_ivals_ - 1 ? max_ : breaks_[j]; }

  int Count(int t, int j) const { return counts_[t][j]; }
  int Selected(int t, int j) const { return selected_[t][j]; }
  int MaxCount(int t) const;
  int MaxCountAll() const;
  /// In ascending order of value.
  const std::vector<int>& Ids(int t, int j) const { return ids_[t][j]; }
  int BinOf(int t, int id) const { return bin_of_[t][id]; }

  /// Follows the change that `state` is announcing, in every period at once.
  void UpdateSelectedCounts(const HighlightState& state);

  /// What a gesture over the bars of period `t` does. A click on a bar that is all selected
  /// unselects it; `add` keeps the rest of the selection. Nothing hit and not `add` unselects all.
  void Select(HighlightState& state, int t, const std::vector<bool>& hit, bool click,
              bool add) const;

  /// The signed distance, in standard deviations, of the interval's bound nearer to the mean; 0 for
  /// the interval that holds the mean, and without spread.
  static double SdFromMean(double from, double to, double mean, double sd);

 private:
  void Fill(std::span<const SortedSample> samples, const std::vector<bool>& highlight,
            CatClassification::TieRule rule);

  int num_ivals_ = 0;
  double min_ = 0;
  double max_ = 0;
  std::vector<double> breaks_;  ///< The inner bounds.
  std::vector<std::vector<int>> counts_;
  std::vector<std::vector<int>> selected_;
  std::vector<std::vector<int>> bin_of_;
  std::vector<std::vector<std::vector<int>>> ids_;
};
