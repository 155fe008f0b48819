#pragma once

#include <vector>

#include "util/AxisScale.h"
#include "util/SimpleLinearRegression.h"
#include "views/conditional/ConditionalNewCanvas.h"

/// A scatter plot of variable 3 on variable 2 in every cell, on one pair of scales over all cells
/// and periods, with the least-squares line of each cell and, if asked, its slope.
class ConditionalScatterPlotCanvas : public ConditionalNewCanvas {
 public:
  ConditionalScatterPlotCanvas(TemplateFrame& frame, Project& project, ViewVariables variables);

  /// "Cond. Scatter Plot - x: H, y: V, x (ind.): X, y (dep.): Y".
  wxString GetCanvasTitle() const override;
  wxString GetCategoriesTitle() const override { return GetCanvasTitle(); }

  void DisplayAxesScaleValues(bool display);
  void DisplaySlopeValues(bool display);
  void OnDisplayAxesScaleValues() { DisplayAxesScaleValues(!display_axes_scale_values_); }
  void OnDisplaySlopeValues() { DisplaySlopeValues(!display_slope_values_); }

  /// Of each cell, row by row from the bottom.
  const std::vector<SimpleLinearRegression>& regressions() const { return regressions_; }
  /// The slope texts, which are shown only when asked for.
  std::vector<wxString> SlopeTexts() const;

  void SetCheckMarks(wxMenu& menu) const override;
  void SetSelectableOutlineColor(const wxColour& color) override;
  void SetSelectableFillColor(const wxColour& color) override;

 protected:
  static constexpr int kXVar = 2;
  static constexpr int kYVar = 3;

  void BuildCategories() override;
  void PopulateCanvas() override;
  void LayOutShapes(const MyScaleTrans& trans, const wxSize& size) override;
  wxString HoverText() const override;
  wxString BrushText() const override { return SelectedCountText(); }

 private:
  /// Of a value, in the square of 100 by 100 that every cell shows.
  Point CellPoint(double x, double y) const;
  void CalcCellsRegression();

  AxisScale axis_scale_x_;
  AxisScale axis_scale_y_;
  std::vector<SimpleLinearRegression> regressions_;
  std::vector<int> cell_counts_;
  bool display_axes_scale_values_ = true;
  bool display_slope_values_ = false;
};
