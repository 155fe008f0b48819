#pragma once

#include "analysis/autocorrelation/LisaCoordinator.h"
#include "views/autocorrelation/EngineFrame.h"
#include "views/scatter/ScatterNewPlotCanvas.h"
#include "views/scatter/ScatterNewPlotFrame.h"

/// The Moran scatter plot: the standardised values against their spatial lag, whose line of least
/// squares has Moran's I as its slope. Both axes have one range, symmetric about 0.
class LisaScatterPlotCanvas : public ScatterNewPlotCanvas {
 public:
  LisaScatterPlotCanvas(TemplateFrame& frame, Project& project, LisaCoordinator& lisa);

  /// Into 9..99999, then the reference distribution of the period on show.
  void ShowRandomization(int permutations);
  /// Asks for the number first.
  void ShowRandomizationOther();
  /// The values on both axes.
  void SaveMoranI();

  /// For the frame, when the engine has changed.
  void SyncFromEngine() { Rebuild(); }
  /// "Moran's I: 0.75", as the plot shows it.
  const wxString& moran_text() const { return moran_text_; }

  wxString GetCanvasTitle() const override;
  void AddTimeVariantOptionsToMenu(wxMenu& menu) const override;
  /// Those of the scatter plot. The permutation counts are commands, and stay unticked.
  void SetCheckMarks(wxMenu& menu) const override;
  void TimeSyncVariableToggle(int var_index) override;
  /// Both axes keep their one range.
  void FixedScaleVariableToggle(int) override {}

 protected:
  void PlotValues(std::vector<double>& x, std::vector<double>& y,
                  std::vector<double>& z) const override;
  std::pair<double, double> DataRange(int axis) const override;
  wxString AxisCaption(int axis) const override;
  void PopulateCanvasExtras() override;
  void BuildCategories() override;

 private:
  /// "X", "X and lagged Y" or "X / Y", as the title names the variables.
  wxString Name(int var) const { return variables.GetNameWithTime(var); }
  /// The largest absolute value on either axis in period t.
  double Extent(int t) const;

  LisaCoordinator& lisa_coord_;
  const bool is_bi_;
  const bool is_rate_;
  wxString moran_text_;
};

class LisaScatterPlotFrame
    : public EngineFrame<LisaCoordinator, ScatterNewPlotFrame, LisaScatterPlotCanvas> {
 public:
  LisaScatterPlotFrame(Project& project, LisaCoordinator& lisa);
};
