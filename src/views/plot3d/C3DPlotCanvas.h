#pragma once

#include <array>
#include <memory>
#include <vector>

#include <wx/glcanvas.h>

#include "analysis/plots/ScatterCube.h"
#include "drawing/Arcball.h"
#include "linking/HighlightState.h"
#include "views/framework/ViewVariables.h"

class C3DPlotFrame;

/// Three variables as a cloud of small shaded spheres in a wire cube, which the mouse turns,
/// shifts and zooms. In select mode a box selects the points inside it; a Ctrl-drag moves it in
/// the plane of the screen.
///
/// The canvas has a rendering context of its own, so that plots side by side draw apart.
class C3DPlotCanvas : public wxGLCanvas, public HighlightStateObserver {
 public:
  C3DPlotCanvas(wxWindow* parent, C3DPlotFrame& frame, HighlightState& highlight_state,
                ViewVariables variables);
  ~C3DPlotCanvas() override;

  /// Whether this machine can draw the plot at all.
  static bool IsOpenGLAvailable();

  wxString GetCanvasTitle() const;
  wxString GetNameWithTime(int var) const { return variables_.GetNameWithTime(var); }
  void TitleOrTimeChange();
  void TimeSyncVariableToggle(int var);
  void AddTimeVariantOptionsToMenu(wxMenu& menu) const;

  void SetSelectableFillColor(const wxColour& color);
  void SetHighlightColor(const wxColour& color);
  void SetCanvasBackgroundColor(const wxColour& color);
  const wxColour& selectable_fill_color() const { return selectable_fill_color_; }
  const wxColour& highlight_color() const { return highlight_color_; }
  const wxColour& canvas_background_color() const { return canvas_background_color_; }

  // What the control panel sets.
  void ShowPoints(bool show);
  /// Disks on the faces x = -1, y = -1 and z = -1.
  void SetProjections(bool zy, bool xz, bool xy);
  void SetSelectMode(bool select);
  SelectionBox& box() { return box_; }
  const SelectionBox& box() const { return box_; }
  bool IsSelectMode() const { return select_mode_; }
  /// Selects what lies inside the box, in select mode.
  void UpdateSelection();

  /// The scene as it is drawn, for a picture; empty without OpenGL.
  wxImage RenderToImage();
  const Arcball& arcball() const { return arcball_; }

  void update(HighlightState* state) override;

 private:
  void OnPaint();
  void OnMouseEvent(const wxMouseEvent& event);
  /// Makes the context current; false when there is none.
  bool MakeCurrent();
  void InitGL();
  void SetView();
  void BeginDraw();
  void RenderScene();
  /// The disks of every point on one face of the cube.
  void DrawProjection(int face_axis);
  void Draw();
  void CompileShapes();
  /// The centres of the unselected and of the selected points.
  void PlaceSpheres();
  /// A picture of a lit sphere, which every point shows facing the viewer.
  void MakeSphereTexture();
  void DrawSpheres(const std::vector<float>& centres);
  /// The points have moved, or changed colour.
  void InvalidateSpheres() { spheres_valid_ = false; }
  void MoveBox(const wxPoint& p);
  void RescaleData();
  Vector3 Unproject(int x, int y, double depth) const;
  Vector2 ViewportSize() const;
  double Scaled(int var, int i) const;

  C3DPlotFrame& frame_;
  HighlightState& highlight_state_;
  ViewVariables variables_;
  std::vector<ByPeriod<double>> scaled_data_;
  std::unique_ptr<wxGLContext> context_;
  bool gl_initialized_ = false;
  GLuint sphere_texture_ = 0;
  std::array<std::vector<float>, 2> sphere_centres_;
  bool spheres_valid_ = false;
  GLuint disk_list_ = 0;

  Arcball arcball_;
  SelectionBox box_;
  wxPoint last_;
  bool left_down_ = false;
  bool right_down_ = false;
  bool brushing_ = false;

  wxColour selectable_fill_color_{255, 255, 255};
  wxColour highlight_color_{255, 255, 0};
  wxColour canvas_background_color_{0, 0, 0};
  bool display_points_ = true;
  bool project_xy_ = false;
  bool project_xz_ = false;
  bool project_zy_ = false;
  bool select_mode_ = false;
};
