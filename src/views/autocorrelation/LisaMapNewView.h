#pragma once

#include "analysis/autocorrelation/LisaCoordinator.h"
#include "views/autocorrelation/EngineFrame.h"
#include "views/autocorrelation/StatisticsMapCanvas.h"
#include "views/map/MapNewFrame.h"

/// The cluster or the significance map of a local Moran statistic.
class LisaMapNewCanvas : public StatisticsMapCanvas {
 public:
  LisaMapNewCanvas(TemplateFrame& frame, Project& project, LisaCoordinator& lisa,
                   bool is_cluster_map);

  wxString GetCanvasTitle() const override;
  /// The statistic, its cluster and its pseudo p-value in the period on show.
  void OnSaveLisa();

 private:
  std::vector<StatisticCategory> MainCategories() const override;
  std::vector<int> Classes(int t) const override;
  std::vector<bool> Cores(int t) const override;
  void NotifyEngine() override { lisa_coord_.notifyObservers(); }

  /// The cluster of an observation, or 0 when it is not significant.
  int SignificantCluster(int t, int obs) const;

  LisaCoordinator& lisa_coord_;
  const bool is_bi_;
  const bool is_rate_;
};

class LisaMapNewFrame : public EngineFrame<LisaCoordinator, MapNewFrame, LisaMapNewCanvas> {
 public:
  LisaMapNewFrame(Project& project, LisaCoordinator& lisa, bool is_cluster_map);
};
