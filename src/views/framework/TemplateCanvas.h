#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <wx/menu.h>
#include <wx/window.h>

#include "drawing/Viewport.h"
#include "project/Project.h"
#include "views/framework/CanvasScene.h"
#include "views/framework/MouseGesture.h"

class TemplateFrame;

/// The drawing area of a view. It fits its shapes into the window, keeps their highlights in step
/// with the project's selection, and selects, zooms and pans with the mouse.
///
/// A view fills the lists of `CanvasScene`, sets `shps_orig`, and calls `ResizeSelectableShps`. All
/// else is optional. The window draws nothing, and places no shape, until it is painted or used.
class TemplateCanvas : public wxWindow, public CanvasScene, public HighlightStateObserver {
 public:
  enum class AspectRatio { free, fixed };

  ~TemplateCanvas() override;

  TemplateFrame& template_frame;

  /// To be called when the shapes, the extent or the margins have changed.
  void ResizeSelectableShps();
  /// To be called when only their colours or categories have.
  void InvalidateLayers() { Redraw(Layer::shapes); }

  /// What the window shows, at its full size, without the brush, the controls and the scroll bars,
  /// with one pixel for each of the window's whatever the screen.
  wxBitmap GetPicture();
  /// The same as vectors, with solid highlights.
  void RenderToDC(wxDC& dc);

  void update(HighlightState* state) override;

  /// Of the current period. Does nothing for a category that is not there.
  void SelectAllInCategory(int category, SelectMode mode);
  /// Offers the categories of the current period as a column: from 1, and 0 for no category.
  /// Into a column chosen by the user. `period` is the table period that they belong to, if any.
  void SaveCategories(const wxString& title, const wxString& label, const wxString& field_default,
                      std::optional<int> period = std::nullopt);

  MouseMode GetMouseMode() const { return gesture_.mode(); }
  void SetMouseMode(MouseMode mode);
  BrushType GetBrushType() const { return gesture_.brush_type(); }
  void SetBrushType(BrushType type) { gesture_.SetBrushType(type); }

  /// Zooming and panning turn it off. Turning it on undoes them, and returns to selecting.
  bool GetFitToWindowMode() const { return fit_to_window_mode_; }
  void SetFitToWindowMode(bool fit);
  bool GetFixedAspectRatioMode() const { return fixed_aspect_ratio_mode_; }
  void SetFixedAspectRatioMode(bool fixed);

  void SetSelectableOutlineVisible(bool visible);
  virtual void SetSelectableOutlineColor(const wxColour& color);
  virtual void SetSelectableFillColor(const wxColour& color);
  virtual void SetHighlightColor(const wxColour& color);
  virtual void SetCanvasBackgroundColor(const wxColour& color);

  // What the frame and the legend ask of a view.

  virtual wxString GetCanvasTitle() const { return {}; }
  virtual wxString GetCategoriesTitle() const { return GetCanvasTitle(); }
  /// The table has moved to another period.
  virtual void TitleOrTimeChange() {}
  /// These two complete a fresh copy of the view's Options menu. See ViewMenus.h.
  virtual void AddTimeVariantOptionsToMenu(wxMenu&) const {}
  virtual void SetCheckMarks(wxMenu&) const {}
  virtual void TimeSyncVariableToggle(int /*var_index*/) {}
  virtual void FixedScaleVariableToggle(int /*var_index*/) {}
  virtual void PlotsPerView(int /*plots_per_view*/) {}
  virtual void PlotsPerViewOther() {}
  virtual void PlotsPerViewAll() {}

 protected:
  TemplateCanvas(TemplateFrame& frame, Project& project, AspectRatio aspect_ratio);

  Project& project;

  /// The extent of the model, all of which shows until the user zooms.
  Box shps_orig;
  /// The values for which that extent stands in `ScreenToModel`.
  Box data_scale;
  int left_margin = 20;
  int right_margin = 20;
  int top_margin = 20;
  int bottom_margin = 20;

  /// What `DetermineMouseHoverObjects` last found.
  std::vector<int> hover_obs;

  void SetMargins(int left, int right, int top, int bottom);

  /// Makes the project's layer the selectable shapes, and its box the extent.
  void CreateShapesFromProject();

  /// For a shape that has changed on its own. Follow with `Redraw`, unless `update` does that.
  void ApplyScaleTransToShape(MyShape& shape) const { shape.applyScaleTrans(viewport_.Trans()); }
  void Redraw(Layer layer);

  /// As if the view were not zoomed.
  Point ScreenToModel(const wxPoint& pixel) const;

  const MouseGesture& gesture() const { return gesture_; }
  /// Also when the mode changes, or another window takes the pointer.
  virtual void EndGesture();

  /// Gives every shape its place in a picture of `size`. `trans` fits the extent, or the part of it
  /// that the user has zoomed to, inside the margins.
  virtual void LayOutShapes(const MyScaleTrans& trans, const wxSize& size);

  /// The shapes are in place, and the pointer is captured while the left button is down.
  virtual void OnMouseEvent(const wxMouseEvent& event);
  virtual void UpdateSelection(const Brush& brush, SelectMode mode);
  virtual std::vector<int> DetermineMouseHoverObjects(const wxPoint& pointer) const;

  // The status bar, while the pointer moves freely and while it selects.
  virtual wxString HoverText() const;
  virtual wxString BrushText() const { return {}; }
  /// "obs 3, obs 7, obs 8, ...", each followed by its `details`.
  wxString ListHoveredObs(const std::function<wxString(int id)>& details = {}) const;
  /// "#selected=12".
  wxString SelectedCountText() const;

  /// Over the picture, on the screen only.
  virtual void PaintControls(wxDC&) {}

  // For a view that moves about in a way of its own.
  virtual void ResetShapes();
  virtual ScrollBar ScrollBarAlong(wxOrientation orientation) const;
  virtual void OnScrollChanged(wxOrientation orientation, int position);

 private:
  void BindEvents();
  void EnsureLayout();
  void OnPaint();
  void PaintSelectionOutline(wxDC& dc) const;
  void OnAnyMouseEvent(const wxMouseEvent& event);
  void Perform(MouseGesture::Action action, const wxPoint& pointer);
  void Hover(const wxPoint& pointer);
  void UpdateStatusBar(const wxString& text);
  void OnViewportMoved();

  MouseGesture gesture_;
  Viewport viewport_;
  bool fixed_aspect_ratio_mode_;
  bool fit_to_window_mode_ = true;
  bool is_laid_out_ = false;
};
