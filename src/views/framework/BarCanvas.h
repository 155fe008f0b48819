#pragma once

#include <string>

#include "classification/BinModel.h"
#include "util/AxisScale.h"
#include "util/HingeStats.h"
#include "util/SampleStatistics.h"
#include "views/framework/VariablesCanvas.h"

/// The bars of a `BinModel`, each of which selects its observations and shows the selected part of
/// its height hatched. Under the bars it can show a table of the intervals and a line of summary
/// statistics. The histograms are built on it.
class BarCanvas : public VariablesCanvas {
 public:
  void ShowAxes(bool show);
  void DisplayStatistics(bool display);
  bool IsShowAxes() const { return show_axes_; }
  bool IsDisplayStats() const { return display_stats_; }
  /// Asks for the number of intervals.
  void HistogramIntervals();

  // The frame's commands, which flip an option.
  void OnShowAxes() { ShowAxes(!show_axes_); }
  void OnDisplayStatistics() { DisplayStatistics(!display_stats_); }

  const BinModel& bins() const { return bins_; }
  int num_ivals() const { return num_ivals_; }

  void SetCheckMarks(wxMenu& menu) const override;
  void update(HighlightState* state) override;

  // For any canvas whose selectable shapes are the bars of `bins`, period `t`.

  /// Each bar in its own colour, leaving out the empty ones.
  static void DrawBars(ShapePainter& painter, const ShapeList& bars, const BinModel& bins, int t);
  /// The selected part of each bar's height, from its foot.
  static void DrawBarHighlights(ShapePainter& painter, const ShapeList& bars, const BinModel& bins,
                                int t);
  /// A tick at each of the `num_ivals` + 1 bounds from `min` to `max`, every `every`th labelled
  /// with `least_digits` significant digits, or more where neighbours would read the same.
  static AxisScale IntervalScale(double min, double max, int num_ivals, int every,
                                 int least_digits);
  /// Which bars `brush` hits: a click those under it, a rectangle those that it meets.
  static std::vector<bool> HitBars(const ShapeList& bars, const Brush& brush, int num_bars);

 protected:
  BarCanvas(TemplateFrame& frame, Project& project, ViewVariables variables);

  /// Makes the intervals anew for `num_ivals`.
  virtual BinModel MakeBins(int num_ivals) const = 0;
  /// The period of the bins that is on show.
  virtual int ShownPeriod() const { return 0; }
  virtual wxString XAxisCaption() const = 0;
  /// Of the values of the period on show.
  virtual const SampleStatistics& DataStats() const = 0;
  virtual const HingeStats& Hinges() const = 0;
  /// Whether the last interval takes its upper bound.
  virtual bool IsLastIntervalClosed() const { return true; }
  /// Shapes a view adds behind the bars, and the room they need above them.
  virtual void AddBackgroundExtras() {}
  virtual int ExtraTopMargin() const { return 0; }

  /// To be called by the constructor, before the first population.
  void InitIntervals(int num_ivals, int max_num_ivals);

  void PopulateCanvas() override;
  void UpdateSelection(const Brush& brush, SelectMode mode) override;
  std::vector<int> DetermineMouseHoverObjects(const wxPoint& pointer) const override;
  wxString HoverText() const override;

  void DrawSelectableShapes(ShapePainter& painter) override;
  void DrawHighlightedShapes(ShapePainter& painter, const ShapeStyle& style,
                             const DirtyArea& area) override;

 private:
  void AddAxes();
  /// Returns the height of the tables.
  int AddStatistics();

  BinModel bins_;
  int num_ivals_ = 1;
  int max_num_ivals_ = 1;
  bool show_axes_ = true;
  bool display_stats_ = false;
};
