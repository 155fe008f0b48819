#pragma once

#include <memory>

#include "classification/BinModel.h"
#include "drawing/MyAxis.h"
#include "views/conditional/ConditionalNewCanvas.h"

/// A histogram of variable 2 in every cell, over the same intervals and to the same height in all
/// cells and periods, so that their shapes compare. Each bar selects its observations.
class ConditionalHistogramCanvas : public ConditionalNewCanvas {
 public:
  ConditionalHistogramCanvas(TemplateFrame& frame, Project& project, ViewVariables variables);

  /// "Cond. Histogram - x: H, y: V, histogram: X".
  wxString GetCanvasTitle() const override;
  wxString GetCategoriesTitle() const override { return GetCanvasTitle(); }

  /// Of the step on show: bar (row * columns + column) * intervals + interval.
  const BinModel& bars() const { return bars_; }
  int num_ivals() const { return num_ivals_; }

  void ShowAxes(bool show);
  void OnShowAxes() { ShowAxes(!show_axes_); }
  /// Asks for the number of intervals.
  void HistogramIntervals();

  void SetCheckMarks(wxMenu& menu) const override;
  void update(HighlightState* state) override;

 protected:
  static constexpr int kHistVar = 2;

  void BuildCategories() override;
  void PopulateCanvas() override;
  void LayOutShapes(const MyScaleTrans& trans, const wxSize& size) override;
  void UpdateSelection(const Brush& brush, SelectMode mode) override;
  std::vector<int> DetermineMouseHoverObjects(const wxPoint& pointer) const override;
  wxString HoverText() const override;
  wxString BrushText() const override { return SelectedCountText(); }
  void DrawSelectableShapes(ShapePainter& painter) override;
  void DrawHighlightedShapes(ShapePainter& painter, const ShapeStyle& style,
                             const DirtyArea& area) override;

 private:
  void InitIntervals();

  BinModel intervals_;  ///< Of every step, over the range of all.
  BinModel bars_;
  int num_ivals_ = 1;
  int max_num_ivals_ = 1;
  int most_in_bar_ = 0;  ///< Over every step.
  bool show_axes_ = true;
  std::unique_ptr<MyAxis> x_axis_;
  std::unique_ptr<MyAxis> y_axis_;
};
