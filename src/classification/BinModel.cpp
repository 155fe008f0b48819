/*
 * Sorts observations into histogram bins for each time period and keeps the total, the selected
 * count and the ids of each bin. Bins come from equal widths or from given breaks, and `Fill`
 * counts for both; `Grouped` instead splits one period of a filled model by group. `Select` only
 * sends a change to the `HighlightState`; the counts follow when `UpdateSelectedCounts` is called
 * for that event.
 */
#include "classification/BinModel.h"

#include <algorithm>
#include <cmath>

BinModel::BinModel(std::span<const SortedSample> samples, double min, double max, int num_ivals,
                   const std::vector<bool>& highlight)
    : num_ivals_(num_ivals), min_(min), max_(max) {
  const double width = (max - min) / num_ivals;
  // There is one break fewer than bins: 0 to 10 in 5 bins gives 2, 4, 6 and 8.
  for (int k = 0; k + 1 < num_ivals; ++k) breaks_.push_back(min + (k + 1) * width);
  Fill(samples, highlight, CatClassification::TieRule::upward);
}

BinModel BinModel::AtBreaks(std::span<const SortedSample> samples, std::span<const double> breaks,
                            const std::vector<bool>& highlight, CatClassification::TieRule rule) {
  BinModel bins;
  bins.num_ivals_ = static_cast<int>(breaks.size()) + 1;
  bins.breaks_.assign(breaks.begin(), breaks.end());
  bool any = false;
  for (const SortedSample& sample : samples) {
    if (sample.empty()) continue;
    // Samples are in ascending order, so their ends are their extremes.
    bins.min_ = any ? std::min(bins.min_, sample.front().first) : sample.front().first;
    bins.max_ = any ? std::max(bins.max_, sample.back().first) : sample.back().first;
    any = true;
  }
  bins.Fill(samples, highlight, rule);
  return bins;
}

BinModel BinModel::Grouped(const BinModel& bins, int t, const std::vector<int>& group_of,
                           int num_groups, const std::vector<bool>& highlight) {
  BinModel grouped;
  grouped.num_ivals_ = num_groups * bins.num_ivals_;
  grouped.min_ = bins.min_;
  grouped.max_ = bins.max_;
  grouped.counts_.assign(1, std::vector<int>(grouped.num_ivals_));
  grouped.selected_.assign(1, std::vector<int>(grouped.num_ivals_));
  grouped.ids_.assign(1, std::vector<std::vector<int>>(grouped.num_ivals_));
  grouped.bin_of_.assign(1, std::vector<int>(bins.bin_of_[t].size()));
  for (int j = 0; j < bins.num_ivals_; ++j) {
    for (const int id : bins.ids_[t][j]) {
      // Bars lie group by group: with 3 bins, bin 1 of group 2 becomes bar 2 * 3 + 1 = 7.
      const int bar = group_of[id] * bins.num_ivals_ + j;
      grouped.ids_[0][bar].push_back(id);
      grouped.bin_of_[0][id] = bar;
      ++grouped.counts_[0][bar];
      if (highlight[id]) ++grouped.selected_[0][bar];
    }
  }
  return grouped;
}

void BinModel::Fill(std::span<const SortedSample> samples, const std::vector<bool>& highlight,
                    CatClassification::TieRule rule) {
  const int periods = static_cast<int>(samples.size());
  counts_.assign(periods, std::vector<int>(num_ivals_));
  selected_.assign(periods, std::vector<int>(num_ivals_));
  ids_.assign(periods, std::vector<std::vector<int>>(num_ivals_));
  bin_of_.resize(periods);
  for (int t = 0; t < periods; ++t) {
    const SortedSample& sample = samples[t];
    const std::vector<int> cuts = CatClassification::CutsAtBreaks(sample, breaks_, rule);
    bin_of_[t].assign(sample.size(), 0);
    // `j` only moves forward, which needs ascending cuts. Cuts of 3 and 5 put places 0 to 2 in bin
    // 0, 3 and 4 in bin 1 and the rest in bin 2. Two equal cuts leave the bin between them empty.
    int j = 0;
    for (int k = 0; k < std::ssize(sample); ++k) {
      while (j < std::ssize(cuts) && cuts[j] <= k) ++j;
      const int id = sample[k].second;
      ids_[t][j].push_back(id);
      bin_of_[t][id] = j;
      ++counts_[t][j];
      if (highlight[id]) ++selected_[t][j];
    }
  }
}

std::pair<double, double> BinModel::WidenedRange(double min, double max) {
  if (min != max) return {min, max};
  // Keeps the bin width above zero when all values are equal: 4 gives 4 to 6, -4 gives -4 to -2,
  // and 0 gives 0 to 1.
  return {min, max == 0 ? 1 : max + std::abs(max) / 2};
}

int BinModel::MaxNumIntervals(int num_obs) { return std::min(200, num_obs); }

int BinModel::DefaultNumIntervals(int num_obs) {
  const int most = MaxNumIntervals(num_obs);
  if (num_obs <= 49) return std::min(most, 7);
  // The root of 50 is cut to 7, so the number continues from the 7 above without a jump. 400
  // observations give 20, and from 625 on it stays at 25.
  return std::min({most, static_cast<int>(std::sqrt(num_obs)), 25});
}

int BinModel::MaxCount(int t) const {
  return counts_[t].empty() ? 0 : *std::ranges::max_element(counts_[t]);
}

int BinModel::MaxCountAll() const {
  int most = 0;
  for (int t = 0; t < num_periods(); ++t) most = std::max(most, MaxCount(t));
  return most;
}

void BinModel::UpdateSelectedCounts(const HighlightState& state) {
  switch (state.GetEventType()) {
    case HighlightState::unhighlight_all:
      for (std::vector<int>& period : selected_) std::ranges::fill(period, 0);
      break;
    case HighlightState::delta:
      for (int t = 0; t < num_periods(); ++t) {
        // Relies on the lists holding only ids whose state has changed; one that was already
        // highlighted would be counted twice.
        for (const int id : state.GetNewlyHighlighted()) ++selected_[t][bin_of_[t][id]];
        for (const int id : state.GetNewlyUnhighlighted()) --selected_[t][bin_of_[t][id]];
      }
      break;
    case HighlightState::invert:
      for (int t = 0; t < num_periods(); ++t) {
        for (int j = 0; j < num_ivals_; ++j) selected_[t][j] = counts_[t][j] - selected_[t][j];
      }
      break;
    case HighlightState::none: break;
  }
}

void BinModel::Select(HighlightState& state, int t, const std::vector<bool>& hit, bool click,
                      bool add) const {
  if (!add && std::ranges::find(hit, true) == hit.end()) return state.UnhighlightAll();
  const std::vector<bool>& highlight = state.GetHighlight();
  std::vector<int> on;
  std::vector<int> off;
  for (int j = 0; j < num_ivals_; ++j) {
    // A click on a fully selected bar clears it, even with `add`, while a click on a partly
    // selected one completes it. An empty bar counts as full but has no ids to send.
    const bool full = selected_[t][j] == counts_[t][j];
    for (const int id : ids_[t][j]) {
      if (hit[j] && click && full) {
        off.push_back(id);
      } else if (hit[j] && !full) {
        if (!highlight[id]) on.push_back(id);
      } else if (!hit[j] && !add && highlight[id]) {
        off.push_back(id);
      }
    }
  }
  if (!on.empty() || !off.empty()) state.SendDelta(std::move(on), std::move(off));
}

double BinModel::SdFromMean(double from, double to, double mean, double sd) {
  if (sd <= 0) return 0;
  // Measured from the edge nearest the mean and negative below it: a bar from 2 to 4 with mean 10
  // and deviation 3 gives -2.
  if (mean > to) return (to - mean) / sd;
  if (mean < from) return (from - mean) / sd;
  return 0;
}
