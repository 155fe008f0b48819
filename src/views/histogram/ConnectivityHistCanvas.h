#pragma once

#include <vector>

#include "views/framework/BarCanvas.h"
#include "weights/PlexaWeight.h"

/// The histogram of the number of neighbours that each observation has in a weights file. It keeps
/// the counts, so that later changes to the project's weights leave it as it is.
class ConnectivityHistCanvas : public BarCanvas {
 public:
  /// The weights must have a list for every observation.
  ConnectivityHistCanvas(TemplateFrame& frame, Project& project, const GalWeight& weights);

  /// "Connectivity Histogram - queen".
  wxString GetCanvasTitle() const override;
  void SetCheckMarks(wxMenu& menu) const override;

  bool HasIsolates() const { return num_isolates_ > 0; }
  /// Shown above the bars; empty without isolates.
  wxString IsolatesWarning() const;
  /// The selection becomes exactly the observations without neighbours.
  void SelectIsolates();
  void SaveConnectivityToTable();

 protected:
  BinModel MakeBins(int num_ivals) const override;
  wxString XAxisCaption() const override { return "Number of Neighbors"; }
  const SampleStatistics& DataStats() const override { return data_stats_; }
  const HingeStats& Hinges() const override { return hinge_stats_; }
  bool IsLastIntervalClosed() const override { return false; }
  void AddBackgroundExtras() override;
  int ExtraTopMargin() const override { return HasIsolates() ? 20 : 0; }

 private:
  wxString weights_name_;
  int num_isolates_ = 0;
  std::vector<int> num_nbrs_;
  SortedSample sorted_data_;
  SampleStatistics data_stats_;
  HingeStats hinge_stats_;
};
