#pragma once

#include <vector>

#include "analysis/plots/ScatterStatistics.h"
#include "drawing/MyPolyLine.h"
#include "drawing/MyTable.h"
#include "drawing/MyText.h"
#include "util/AxisScale.h"
#include "views/framework/ThemedCanvas.h"

/// Two variables against each other, with the least-squares line of all observations and, on
/// request, of the selected and of the other ones. As a bubble chart it also sizes its circles by a
/// third variable and colours them by a theme of a fourth.
///
/// The shapes live in a square from 0 to 100 across the axis scales. A view that plots values of
/// its own, such as the Moran scatter plot, derives from the second constructor and overrides
/// `PlotValues`, `DataRange`, `GetCanvasTitle` and `HoverText` as it needs; `PopulateCanvasExtras`
/// adds what it shows besides.
class ScatterNewPlotCanvas : public ThemedCanvas {
 public:
  /// x and y, and for a bubble chart the size and the colour.
  ScatterNewPlotCanvas(TemplateFrame& frame, Project& project, ViewVariables variables,
                       bool is_bubble_chart);

  void ViewStandardizedData();
  void ViewOriginalData();
  void ViewRegressionSelected(bool display);
  void ViewRegressionSelectedExcluded(bool display);
  void DisplayStatistics(bool display);
  void ShowAxesThroughOrigin(bool show);

  bool IsStandardized() const { return standardized_; }
  bool IsRegressionSelected() const { return show_reg_selected_; }
  bool IsRegressionExcluded() const { return show_reg_excluded_; }
  bool IsDisplayStats() const { return display_stats_; }
  bool IsShowAxesThroughOrigin() const { return show_axes_through_origin_; }

  // The frame's commands, which flip an option.
  void OnViewStandardizedData() { ViewStandardizedData(); }
  void OnViewOriginalData() { ViewOriginalData(); }
  void OnViewRegressionSelected() { ViewRegressionSelected(!show_reg_selected_); }
  void OnViewRegressionSelectedExcluded() { ViewRegressionSelectedExcluded(!show_reg_excluded_); }
  void OnDisplayStatistics() { DisplayStatistics(!display_stats_); }
  void OnShowAxesThroughOrigin() { ShowAxesThroughOrigin(!show_axes_through_origin_); }

  const SimpleLinearRegression& regression_all() const { return regression_all_; }
  const SubsetRegressions& subsets() const { return subsets_; }
  const ChowTest& chow_test() const { return chow_; }
  const AxisScale& axis_scale_x() const { return axis_scale_x_; }
  const AxisScale& axis_scale_y() const { return axis_scale_y_; }

  wxString GetCanvasTitle() const override;
  void AddTimeVariantOptionsToMenu(wxMenu& menu) const override;
  void SetCheckMarks(wxMenu& menu) const override;

  void SetSelectableOutlineColor(const wxColour& color) override;
  void SetCanvasBackgroundColor(const wxColour& color) override;
  void SetSelectableFillColor(const wxColour& color) override;
  void SetHighlightColor(const wxColour& color) override;

  void update(HighlightState* state) override;

  /// Fits `line` to `regression` within the two scales, clipped at the ends of the y scale. An
  /// invalid regression gets the transparent pen.
  static void CalcRegressionLine(MyPolyLine& line, const AxisScale& ax, const AxisScale& ay,
                                 const SimpleLinearRegression& regression, const wxPen& pen);

 protected:
  /// Shows nothing until the derived view has its values and calls `Rebuild`.
  ScatterNewPlotCanvas(TemplateFrame& frame, Project& project, ViewVariables variables);

  /// The values to plot in the step on show: x, y and, for a bubble chart, the sizes.
  virtual void PlotValues(std::vector<double>& x, std::vector<double>& y,
                          std::vector<double>& z) const;
  /// The range of the axis of x (0) or y (1) for data that are not standardized.
  virtual std::pair<double, double> DataRange(int axis) const;
  virtual wxString AxisCaption(int axis) const { return variables.GetNameWithTime(axis); }
  /// Called near the end of `PopulateCanvas`.
  virtual void PopulateCanvasExtras() {}

  void BuildCategories() override;
  void PopulateCanvas() override;

  wxString HoverText() const override;
  wxString BrushText() const override;

  std::vector<double> X;
  std::vector<double> Y;
  std::vector<double> Z;
  SampleStatistics stats_x;
  SampleStatistics stats_y;
  SampleStatistics stats_z;

 private:
  /// The rank of each observation by its size, largest first, in each period of the size variable.
  void RankSizes();
  void OrderBubbles();
  /// Bands of the background colour over everything outside the model square, in the foreground.
  void CoverMargins();

  /// Shows or hides the line of one subset and its row of the table.
  void ViewSubsetRegression(bool display, bool& shown, MyPolyLine* line,
                            void (ScatterNewPlotCanvas::*update_line)());
  void CalcStatsFromSelected();
  void UpdateRegSelectedLine();
  void UpdateRegExcludedLine();
  void FitSubsetLine(MyPolyLine* line, const SimpleLinearRegression& regression,
                     const wxColour& colour);
  void UpdateAxesThroughOrigin();
  void UpdateStatsTable();
  /// Sizes the bottom margin for the table; true when the number of its lines has changed.
  bool UpdateDisplayLinesAndMargins();
  int TableHeight() const;
  void ApplyTrans(MyShape* shape) const;

  const bool is_bubble_chart_;
  bool standardized_ = false;
  bool show_reg_selected_ = false;
  bool show_reg_excluded_ = false;
  bool display_stats_ = false;
  bool show_axes_through_origin_ = true;
  int stats_display_lines_ = 0;

  AxisScale axis_scale_x_;
  AxisScale axis_scale_y_;
  SimpleLinearRegression regression_all_;
  SubsetRegressions subsets_;
  ChowTest chow_;

  /// [period][observation], for a bubble chart.
  std::vector<std::vector<int>> size_rank_;

  // Owned by the lists of shapes.
  MyPolyLine* x_axis_through_origin_ = nullptr;
  MyPolyLine* y_axis_through_origin_ = nullptr;
  MyPolyLine* reg_line_ = nullptr;
  MyPolyLine* reg_line_selected_ = nullptr;
  MyPolyLine* reg_line_excluded_ = nullptr;
  MyText* chow_test_text_ = nullptr;
  MyTable* stats_table_ = nullptr;
};
