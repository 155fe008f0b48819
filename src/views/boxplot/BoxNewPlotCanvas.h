#pragma once

#include <vector>

#include "util/HingeStats.h"
#include "util/SampleStatistics.h"
#include "views/framework/VariablesCanvas.h"

/// Box plots of one variable, one for each of up to 100 periods side by side. Every observation
/// can be picked in every plot: as a mark outside the box, or as its own slice of the box.
///
/// The marks and slices are drawn and hit from the sorted values of each period, not as shapes:
/// their places on the screen are kept in arrays that run with the sorted values.
class BoxNewPlotCanvas : public VariablesCanvas {
 public:
  BoxNewPlotCanvas(TemplateFrame& frame, Project& project, ViewVariables variables);

  /// "Box Plot (Hinge=1.5): POP (2001)", or with the range of periods on show.
  wxString GetCanvasTitle() const override;

  void ShowAxes(bool show);
  void DisplayStatistics(bool display);
  void Hinge15();
  void Hinge30();
  bool IsShowAxes() const { return show_axes_; }
  bool IsDisplayStats() const { return display_stats_; }
  void OnShowAxes() { ShowAxes(!show_axes_); }
  void OnDisplayStatistics() { DisplayStatistics(!display_stats_); }

  int FirstShownPeriod() const { return cur_first_ind_; }
  int NumPlots() const { return cur_num_plots_; }
  const HingeStats& Hinges(int period) const { return hinge_stats_[period]; }
  const SampleStatistics& Stats(int period) const { return data_stats_[period]; }
  /// The ends of the whiskers of a period: its fences at 1.5 or 3.0 IQR.
  std::pair<double, double> Fences(int period) const;

  void TitleOrTimeChange() override;
  void TimeSyncVariableToggle(int var_index) override;
  void FixedScaleVariableToggle(int var_index) override;
  void PlotsPerView(int plots_per_view) override;
  void PlotsPerViewOther() override;
  void PlotsPerViewAll() override { PlotsPerView(max_plots_); }
  void AddTimeVariantOptionsToMenu(wxMenu& menu) const override;
  void SetCheckMarks(wxMenu& menu) const override;

  void update(HighlightState* state) override;

 protected:
  void PopulateCanvas() override;
  void LayOutShapes(const MyScaleTrans& trans, const wxSize& size) override;
  void UpdateSelection(const Brush& brush, SelectMode mode) override;
  std::vector<int> DetermineMouseHoverObjects(const wxPoint& pointer) const override;
  wxString HoverText() const override { return ListHoveredObs(); }
  wxString BrushText() const override { return SelectedCountText(); }

  void DrawSelectableShapes(ShapePainter& painter) override;
  void DrawHighlightedShapes(ShapePainter& painter, const ShapeStyle& style,
                             const DirtyArea& area) override;
  PaintRoute GetPaintRoute() const override;

 private:
  /// Where one plot lies on the screen.
  struct PlotLayout {
    int period = 0;
    int x = 0;         ///< Of its centre.
    int half_box = 0;  ///< Half the width of its box.
    /// By sorted position: the centre of the mark or slice, and the edges of the slice.
    std::vector<int> y;
    std::vector<int> top;
    std::vector<int> bottom;
  };

  bool IsTimeVariant() const { return variables[0].is_time_variant; }
  wxString TimeLabel(int period) const;
  /// The first period on show for `num_plots` plots around the variable's period.
  int CentredFirst(int num_plots) const;
  /// The slice of the box at a sorted position, in values.
  std::pair<double, double> SliceOf(const HingeStats& hinges, const SortedSample& sorted,
                                    int position) const;
  double ModelY(double value) const { return (value - range_min_) * scale_; }
  /// The positions whose centres lie from `low` to `high` pixels down, both included.
  static std::pair<int, int> PositionsBetween(const PlotLayout& plot, int low, int high);
  void Select(const std::vector<bool>& hit, bool add);

  std::vector<SortedSample> sorted_data_;
  std::vector<HingeStats> hinge_stats_;
  std::vector<SampleStatistics> data_stats_;
  int max_plots_ = 1;
  int cur_num_plots_ = 1;
  int cur_first_ind_ = 0;
  bool show_axes_ = true;
  bool display_stats_ = false;
  bool hinge_15_ = true;

  double range_min_ = 0;  ///< The value at the bottom of the model.
  double scale_ = 1;      ///< Model units per unit of value.
  std::vector<PlotLayout> layouts_;
};
