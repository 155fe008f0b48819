#pragma once

#include <vector>

#include "analysis/plots/ParallelAxes.h"
#include "drawing/MyCircle.h"
#include "drawing/MyPolyLine.h"
#include "drawing/MyText.h"
#include "views/framework/ThemedCanvas.h"

/// Two or more variables as horizontal axes, one above the other, and every observation as a line
/// across them. The lines are coloured by a theme of one variable, which a click on its label
/// chooses; the handle at the left end of an axis drags it to another place.
///
/// The shapes live in a square from 0 to 100: the first axis at the top, the last at the bottom.
class PCPNewCanvas : public ThemedCanvas {
 public:
  PCPNewCanvas(TemplateFrame& frame, Project& project, ViewVariables variables);

  wxString GetCanvasTitle() const override;
  void SetCheckMarks(wxMenu& menu) const override;
  /// Colours the lines anew, without asking for a number of classes.
  void TimeSyncVariableToggle(int var_index) override;

  void DisplayStatistics(bool display);
  void ShowAxes(bool show);
  void ViewStandardizedData(bool standardized);
  bool IsDisplayStats() const { return display_stats_; }
  bool IsShowAxes() const { return show_axes_; }
  bool IsStandardized() const { return scale_.standardized; }

  // The frame's commands.
  void OnDisplayStatistics() { DisplayStatistics(!display_stats_); }
  void OnShowAxes() { ShowAxes(!show_axes_); }
  void OnViewStandardizedData() { ViewStandardizedData(true); }
  void OnViewOriginalData() { ViewStandardizedData(false); }

  /// The variable on each axis, from the top.
  const std::vector<int>& var_order() const { return var_order_; }
  int ThemeVariable() const { return theme_var; }
  const ParallelScale& scale() const { return scale_; }
  const SampleStatistics& Stats(int var, int period) const { return data_stats_[var][period]; }

 protected:
  void PopulateCanvas() override;
  void OnMouseEvent(const wxMouseEvent& event) override;
  void EndGesture() override;
  void PaintControls(wxDC& dc) override;
  wxString HoverText() const override;
  wxString BrushText() const override { return SelectedCountText(); }

 private:
  /// What the left button is doing to the axes.
  enum class ControlState { none, handle_pressed, label_pressed, dragging };

  void AddAxis(int position, double y);
  void AddReferenceLines();
  /// The axis `control_line_sel_` has been dropped at this height.
  void MoveControlLine(int y);
  void ChangeThemeVariable();
  void ResetControls();
  int HandleAt(const wxPoint& point) const;
  int LabelAt(const wxPoint& point) const;
  void Relayout();

  std::vector<std::vector<SampleStatistics>> data_stats_;  ///< [variable][period]
  ParallelScale scale_;
  std::vector<int> var_order_;
  bool show_axes_ = true;
  bool display_stats_ = false;

  // Owned by the background shapes, and made anew with them.
  std::vector<MyText*> control_labels_;
  std::vector<MyCircle*> control_circs_;
  std::vector<MyPolyLine*> control_lines_;

  ControlState control_state_ = ControlState::none;
  int control_label_sel_ = 0;
  int control_line_sel_ = 0;
  bool show_control_line_ = false;
  wxPoint press_point_;
  wxPoint drag_point_;
};
