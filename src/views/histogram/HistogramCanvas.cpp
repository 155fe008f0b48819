/*
 * Sorts the values of variable 0 for each period and draws them as bars over a range common to all
 * periods.
 */
#include "views/histogram/HistogramCanvas.h"

#include <algorithm>
#include <utility>

HistogramCanvas::HistogramCanvas(TemplateFrame& frame, Project& project, ViewVariables variables)
    : BarCanvas(frame, project, std::move(variables)) {
  // `this->` is needed, as the parameter of the same name has been moved from.
  for (const std::vector<double>& values : this->variables.Data(0)) {
    sorted_data_.push_back(GenUtils::SortSample(values));
    data_stats_.emplace_back().CalculateFromSortedSample(sorted_data_.back());
    hinge_stats_.emplace_back().CalculateHingeStats(sorted_data_.back());
  }
  // Comes after the loop, since `MakeBins` reads the samples and statistics.
  InitIntervals(BinModel::DefaultNumIntervals(num_obs), BinModel::MaxNumIntervals(num_obs));
  Rebuild();
}

BinModel HistogramCanvas::MakeBins(int num_ivals) const {
  double min = data_stats_[0].min;
  double max = data_stats_[0].max;
  // Periods with values from 2 to 9 and from 4 to 15 share the range 2 to 15, before it is
  // widened.
  for (const SampleStatistics& stats : data_stats_) {
    min = std::min(min, stats.min);
    max = std::max(max, stats.max);
  }
  const auto [from, to] = BinModel::WidenedRange(min, max);
  return BinModel(sorted_data_, from, to, num_ivals, highlight_state.GetHighlight());
}

wxString HistogramCanvas::GetCanvasTitle() const {
  return "Histogram: " + variables.GetNameWithTime(0);
}
