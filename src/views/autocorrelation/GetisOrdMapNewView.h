#pragma once

#include <cstdint>

#include "analysis/autocorrelation/GStatCoordinator.h"
#include "views/autocorrelation/EngineFrame.h"
#include "views/autocorrelation/StatisticsMapCanvas.h"
#include "views/map/MapNewFrame.h"

/// A map of G or G*: of clusters or of significance levels, by pseudo or by normal p-values.
///
/// Map types 0 to 3 are of G and 4 to 7 of G*; 0, 1, 4 and 5 are cluster maps; the even ones go
/// by the pseudo p-values.
class GetisOrdMapNewCanvas : public StatisticsMapCanvas {
 public:
  GetisOrdMapNewCanvas(TemplateFrame& frame, Project& project, GStatCoordinator& gstat,
                       int map_type);

  wxString GetCanvasTitle() const override;
  /// The statistic, its cluster, its z-score (for normal p-values) and its p-value in the period
  /// on show.
  void OnSaveGetisOrd();

 private:
  std::vector<StatisticCategory> MainCategories() const override;
  std::vector<int> Classes(int t) const override;
  std::vector<bool> Cores(int t) const override;
  void NotifyEngine() override { gstat_coord_.notifyObservers(); }

  std::vector<std::int64_t> Codes(int t) const;

  GStatCoordinator& gstat_coord_;
  const bool is_gi_;
  const bool is_perm_;
};

class GetisOrdMapNewFrame
    : public EngineFrame<GStatCoordinator, MapNewFrame, GetisOrdMapNewCanvas> {
 public:
  GetisOrdMapNewFrame(Project& project, GStatCoordinator& gstat, int map_type);

  const int map_type;
};
