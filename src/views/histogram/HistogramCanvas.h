#pragma once

#include <vector>

#include "views/framework/BarCanvas.h"

/// The histogram of one variable: intervals of equal width over the range of all its periods, and
/// the counts of the period on show.
class HistogramCanvas : public BarCanvas {
 public:
  HistogramCanvas(TemplateFrame& frame, Project& project, ViewVariables variables);

  /// "Histogram: POP (2001)".
  wxString GetCanvasTitle() const override;

 protected:
  BinModel MakeBins(int num_ivals) const override;
  int ShownPeriod() const override { return variables[0].time; }
  wxString XAxisCaption() const override { return variables.GetNameWithTime(0); }
  const SampleStatistics& DataStats() const override { return data_stats_[ShownPeriod()]; }
  const HingeStats& Hinges() const override { return hinge_stats_[ShownPeriod()]; }

 private:
  /// Of every period of the variable's column.
  std::vector<SortedSample> sorted_data_;
  std::vector<SampleStatistics> data_stats_;
  std::vector<HingeStats> hinge_stats_;
};
