#pragma once

#include <vector>

#include <wx/colour.h>

#include "analysis/autocorrelation/LocalStatistics.h"
#include "views/map/MapNewCanvas.h"

/// A category of a statistics map, as its legend shows it.
struct StatisticCategory {
  wxString label;
  wxColour colour;
};

/// The map of a local statistic, whose categories come from its engine: the base of the local
/// Moran and the Getis-Ord maps. It offers the engine's commands (permutations, significance
/// filter, selecting the significant cores) and follows the global time with its own copies of the
/// engine's variables. Its classification cannot be changed.
///
/// The engine outlives the canvas: the frame leaves it only as it closes.
class StatisticsMapCanvas : public MapNewCanvas {
 public:
  /// Into 9..99999, then the permutation tests again, and every view of the engine is rebuilt.
  void SetPermutations(int permutations);
  /// Asks for the number first.
  void SetPermutationsOther();
  /// Does nothing for the filter in force.
  void SetSigFilter(int filter);

  // Each makes the selection exactly that, in the period on show. A core is significant at the
  // filter in force and in one of the clusters.
  void OnSelectCores();
  void OnSelectNeighborsOfCores();
  void OnSelectCoresAndNeighbors();

  /// For the frame, when the engine has changed.
  void SyncFromEngine() { Rebuild(); }

  void SetCheckMarks(wxMenu& menu) const override;
  void TimeSyncVariableToggle(int var_index) override;

 protected:
  /// The class of an observation that is in no category of the statistic.
  static constexpr int kNeighborless = -1;
  static constexpr int kUndefined = -2;

  /// `cluster_type` and `significance_type` are the theme of the map, the one that `is_cluster_map`
  /// chooses. To be followed by `Rebuild`.
  StatisticsMapCanvas(TemplateFrame& frame, Project& project, LocalStatistics& engine,
                      bool is_cluster_map, CatClassifType cluster_type,
                      CatClassifType significance_type);

  /// The categories of a period before "Neighborless" and "Undefined".
  virtual std::vector<StatisticCategory> MainCategories() const = 0;
  /// For each observation in period t, its index among `MainCategories`, `kNeighborless` or
  /// `kUndefined`. Only valid periods are asked for.
  virtual std::vector<int> Classes(int t) const = 0;
  virtual std::vector<bool> Cores(int t) const = 0;
  /// Has every view of the engine rebuild itself.
  virtual void NotifyEngine() = 0;

  /// "Not Significant", then the levels from the filter in force down to 0.0001.
  std::vector<StatisticCategory> SignificanceCategories() const;
  /// The index of a p-value among `SignificanceCategories`.
  int SignificanceClass(double p) const;

  void BuildCategories() override;
  /// The classification stays.
  void ChangeTheme(ThemeChoice) override {}

  LocalStatistics& engine;
  const bool is_cluster_map;

 private:
  void SetHighlight(const std::vector<bool>& flags);
  /// The cores, and when asked their neighbours, which are no cores.
  std::vector<bool> CoresAndNeighbors(bool cores, bool neighbors) const;

  const CatClassifType type_;
};
