#pragma once

#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "analysis/plots/ScatterCube.h"
#include "views/framework/TemplateFrame.h"
#include "views/framework/ViewVariables.h"

class C3DPlotCanvas;
class C3DPlotFrame;

/// What the 3-D plot shows, and where its selection box lies and how large it is along each axis.
class C3DControlPan : public wxPanel {
 public:
  C3DControlPan(wxWindow* parent, C3DPlotCanvas& canvas);

  /// "X: POP (2001)" and so on.
  void UpdateAxisLabels(const wxString& x, const wxString& y, const wxString& z);
  void ShowBoxPosition(const SelectionBox& box);

 private:
  void OnSlider(int axis, bool position);

  C3DPlotCanvas& canvas_;
  std::array<wxStaticText*, 3> labels_{};
  std::array<wxSlider*, 3> positions_{};
  std::array<wxSlider*, 3> sizes_{};
};

/// The window of a 3-D scatter plot: the control panel beside the scene.
class C3DPlotFrame : public TemplateFrame {
 public:
  /// Nothing opens, after a message, where OpenGL cannot draw; null then.
  static C3DPlotFrame* Open(Project& project, ViewVariables variables);

  C3DPlotCanvas& GetCanvas() const { return *canvas_; }
  C3DControlPan& GetControl() const { return *control_; }
  void ShowBoxPosition(const SelectionBox& box);

  void update(FramesManager* manager) override;
  void OnCanvasBackgroundColor() override;
  void OnSelectableFillColor() override;
  void OnHighlightColor() override;
  void TimeSyncVariableToggle(int var_index) override;

 protected:
  void UpdateTitle() override;
  void AddTimeVariantOptionsToMenu(wxMenu& menu) const override;

 private:
  C3DPlotFrame(Project& project, ViewVariables variables);

  C3DPlotCanvas* canvas_ = nullptr;
  C3DControlPan* control_ = nullptr;
};
