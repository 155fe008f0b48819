/*
 * Joins the scene to a scrolled window: it lays the shapes out for the viewport, shows the layers
 * and turns mouse actions into selections, zooms and pans. Changes of size, zoom or scroll
 * position pass through ResizeSelectableShps, which only marks the layout as stale; EnsureLayout
 * places the shapes once a painting, an export or a mouse event needs them. Mouse events run
 * through OnAnyMouseEvent, the gesture and Perform. Selections go to highlight_state, whose
 * announcements arrive in update and mark the changed shapes for redrawing.
 */
#include "views/framework/TemplateCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <wx/dcclient.h>
#include <wx/statusbr.h>

#include "dialogs/table/SaveToTableDlg.h"
#include "views/framework/TemplateFrame.h"

namespace {

wxCursor CursorFor(MouseMode mode) {
  if (mode == MouseMode::select) return *wxSTANDARD_CURSOR;
  return mode == MouseMode::pan ? wxCURSOR_HAND : wxCURSOR_MAGNIFIER;
}

// Whatever is neither a point nor a polyline counts as a polygon.
ShpsType TypeOfShapes(Shapefile::ShapeType type) {
  if (type == Shapefile::POINT) return ShpsType::points;
  return type == Shapefile::POLY_LINE ? ShpsType::polylines : ShpsType::polygons;
}

}  // namespace

TemplateCanvas::TemplateCanvas(TemplateFrame& frame, Project& project, AspectRatio aspect_ratio)
    : CanvasScene(*project.GetHighlightState()),
      template_frame(frame),
      project(project),
      fixed_aspect_ratio_mode_(aspect_ratio == AspectRatio::fixed) {
  // OnPaint covers the window with its own bitmap, so the toolkit need not erase the background
  // first, which could flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(&frame, wxID_ANY, wxDefaultPosition, frame.GetClientSize(),
         wxHSCROLL | wxVSCROLL | wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
  SetMinSize(wxDefaultSize);
  BindEvents();
  // Comes last, so that an announcement finds a window that has been created.
  highlight_state.registerObserver(this);
}

TemplateCanvas::~TemplateCanvas() {
  // A window must not be destroyed while it holds the mouse, and highlight_state must not go on
  // calling an observer that is gone.
  if (HasCapture()) ReleaseMouse();
  highlight_state.removeObserver(this);
}

void TemplateCanvas::BindEvents() {
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    // Scroll bars that come and go can cause size events while the outer size stays the same.
    // Without the test, each would start a new layout, which sets the scroll bars again.
    if (GetSize() != viewport_.size()) ResizeSelectableShps();
    event.Skip();
  });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { EndGesture(); });
  for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN,
                           wxEVT_RIGHT_UP, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW}) {
    Bind(type, [this](wxMouseEvent& event) { OnAnyMouseEvent(event); });
  }
  for (const auto& type :
       {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
        wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
        wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
    Bind(type, [this](wxScrollWinEvent& event) {
      OnScrollChanged(static_cast<wxOrientation>(event.GetOrientation()), event.GetPosition());
    });
  }
}

// Layout.

void TemplateCanvas::SetMargins(int left, int right, int top, int bottom) {
  // Nothing is laid out here: the margins take effect at the next ResizeSelectableShps.
  left_margin = left;
  right_margin = right;
  top_margin = top;
  bottom_margin = bottom;
}

void TemplateCanvas::CreateShapesFromProject() {
  const Shapefile::Header& header = project.main_data.header;
  selectable_shps = ShapesOfLayer(project.main_data);
  selectable_shps_type = TypeOfShapes(header.shape_type);
  shps_orig = {{header.bbox_x_min, header.bbox_y_min}, {header.bbox_x_max, header.bbox_y_max}};
}

void TemplateCanvas::ResizeSelectableShps() {
  const ScreenMargins margins{1.0 * top_margin, 1.0 * bottom_margin, 1.0 * left_margin,
                              1.0 * right_margin};
  // The whole window, not its client area: scroll bars then cover a strip of the margin when they
  // appear, and move nothing.
  viewport_.SetLayout({shps_orig, margins, GetSize(), fixed_aspect_ratio_mode_});
  for (const wxOrientation orientation : {wxHORIZONTAL, wxVERTICAL}) {
    const ScrollBar bar = ScrollBarAlong(orientation);
    SetScrollbar(orientation, bar.position, bar.thumb, bar.range);
  }
  // Several changes before the next painting thus cost only one layout. The hovered ids are
  // dropped, since other shapes may now lie under the pointer.
  is_laid_out_ = false;
  hover_obs.clear();
  InvalidateLayers();
}

void TemplateCanvas::EnsureLayout() {
  // The flag does not tell whether the selectable shapes have been replaced since the last layout,
  // so the index is asked as well.
  if (is_laid_out_ && shape_index().IsOf(selectable_shps)) return;
  LayOutShapes(viewport_.Trans(), viewport_.size());
  // The index reads the places of the shapes, so it has to follow LayOutShapes.
  IndexShapes(viewport_.size());
  is_laid_out_ = true;
}

void TemplateCanvas::LayOutShapes(const MyScaleTrans& trans, const wxSize& size) {
  ApplyScaleTrans(background_shps, trans);
  ApplyScaleTrans(selectable_shps, trans);
  ApplyScaleTrans(foreground_shps, trans);
  for (ShapeOverlay& underlay : underlays) underlay.LayOut(trans, size);
  for (ShapeOverlay& overlay : overlays) overlay.LayOut(trans, size);
}

Point TemplateCanvas::ScreenToModel(const wxPoint& pixel) const {
  const Point model = viewport_.UnzoomedTrans().transformBack(pixel);
  // The pixel's share of the extent of the shapes is carried over to data_scale: model.x = 25 in
  // an extent from 0 to 100 is a quarter, which is 15 on a scale from 10 to 30. An extent without
  // width or height is widened first, as the division would otherwise be by zero.
  const auto [min, max] = WidenEmptyExtent(shps_orig);
  return {std::lerp(data_scale.Bmin.x, data_scale.Bmax.x, (model.x - min.x) / (max.x - min.x)),
          std::lerp(data_scale.Bmin.y, data_scale.Bmax.y, (model.y - min.y) / (max.y - min.y))};
}

// Zooming and scrolling.

void TemplateCanvas::SetFitToWindowMode(bool fit) {
  // Turning the mode on resets the viewport. Turning it off leaves the picture where it is, which
  // OnViewportMoved relies on.
  fit_to_window_mode_ = fit;
  if (fit) ResetShapes();
}

void TemplateCanvas::SetFixedAspectRatioMode(bool fixed) {
  fixed_aspect_ratio_mode_ = fixed;
  ResizeSelectableShps();
}

void TemplateCanvas::ResetShapes() {
  viewport_.Reset();
  SetMouseMode(MouseMode::select);
  ResizeSelectableShps();
}

ScrollBar TemplateCanvas::ScrollBarAlong(wxOrientation orientation) const {
  return viewport_.Bar(orientation);
}

void TemplateCanvas::OnScrollChanged(wxOrientation orientation, int position) {
  if (viewport_.ScrollTo(orientation, position)) ResizeSelectableShps();
}

void TemplateCanvas::OnViewportMoved() {
  SetFitToWindowMode(false);
  ResizeSelectableShps();
  template_frame.UpdateOptionMenuItems();
}

// Painting.

void TemplateCanvas::Redraw(Layer layer) {
  InvalidateLayer(layer);
  Refresh();
}

void TemplateCanvas::update(HighlightState*) {
  // Has to happen during the call, since the lists in highlight_state describe the event being
  // announced. Refresh only asks for a painting, so the areas of several events can gather before
  // it comes.
  InvalidateChangedShapes();
  Refresh();
}

// Draws one pixel for each of the window's, without the brush outline and the controls, which
// OnPaint adds by itself. On a screen with a higher scale, the next painting has to build all
// layers again.
wxBitmap TemplateCanvas::GetPicture() {
  EnsureLayout();
  return DrawLayers(1);
}

void TemplateCanvas::RenderToDC(wxDC& dc) {
  EnsureLayout();
  DrawAsVectors(dc);
}

void TemplateCanvas::OnPaint() {
  // The bitmap is drawn at a whole scale of at least 1: a factor of 1.5 is rounded to 2, and 0.4
  // would round to 0 but is raised to 1.
  wxPaintDC dc(this);
  EnsureLayout();
  // GTK's scale factors are whole numbers.
  dc.DrawBitmap(DrawLayers(std::max(static_cast<int>(std::lround(GetContentScaleFactor())), 1)), 0,
                0);
  // Drawn over the bitmap and not into a layer, so a moving outline alone makes no layer invalid.
  if (gesture_.ShowsOutline()) PaintSelectionOutline(dc);
  PaintControls(dc);
}

void TemplateCanvas::PaintSelectionOutline(wxDC& dc) const {
  const Brush& brush = gesture_.brush();
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  switch (brush.type) {
    case BrushType::rectangle: dc.DrawRectangle(brush.rect()); break;
    case BrushType::line: dc.DrawLine(brush.sel1, brush.sel2); break;
    // sel1 is the centre and the length of the brush the radius, cut to whole pixels: 12.7 becomes
    // 12.
    case BrushType::circle: dc.DrawCircle(brush.sel1, static_cast<int>(brush.length())); break;
    case BrushType::click: break;
  }
}

void TemplateCanvas::SetSelectableOutlineVisible(bool visible) {
  selectable_outline_visible = visible;
  InvalidateLayers();
}

void TemplateCanvas::SetSelectableOutlineColor(const wxColour& color) {
  selectable_outline_color = color;
  InvalidateLayers();
}

void TemplateCanvas::SetSelectableFillColor(const wxColour& color) {
  selectable_fill_color = color;
  InvalidateLayers();
}

void TemplateCanvas::SetHighlightColor(const wxColour& color) {
  highlight_color = color;
  // The highlight colour first appears in layer 1, so layer 0 can stay as it is.
  Redraw(Layer::highlights);
}

void TemplateCanvas::SetCanvasBackgroundColor(const wxColour& color) {
  canvas_background_color = color;
  InvalidateLayers();
}

// The mouse.

void TemplateCanvas::SetMouseMode(MouseMode mode) {
  gesture_.SetMode(mode);
  SetCursor(CursorFor(mode));
  // SetMode has already ended the gesture, but the mouse capture, the status text and an outline
  // on the screen are still to be cleared.
  EndGesture();
}

void TemplateCanvas::EndGesture() {
  gesture_.End();
  // ReleaseMouse may be called only while this window has the capture, and this method also runs
  // after the capture was lost.
  if (HasCapture()) ReleaseMouse();
  UpdateStatusBar({});
  Refresh();
}

void TemplateCanvas::OnAnyMouseEvent(const wxMouseEvent& event) {
  // With the capture, the release arrives even if the pointer has left the window. Without it, the
  // gesture could remain stuck in a drag.
  if (event.LeftDown() && !HasCapture()) CaptureMouse();
  if (event.LeftUp() && HasCapture()) ReleaseMouse();
  // Hit tests ask the index, which has to match the current layout before the event is handled.
  EnsureLayout();
  OnMouseEvent(event);
}

void TemplateCanvas::OnMouseEvent(const wxMouseEvent& event) {
  const bool showed_outline = gesture_.ShowsOutline();
  const MouseGesture::Action action = gesture_.Handle(event);
  // The state before the event counts too: when a drag ends, one more painting has to take its
  // outline away.
  if (showed_outline || gesture_.ShowsOutline()) Refresh();
  Perform(action, event.GetPosition());
}

void TemplateCanvas::Perform(MouseGesture::Action action, const wxPoint& pointer) {
  using enum MouseGesture::Action;
  // By now the gesture may be back at its start, yet its brush still holds the points of the
  // finished drag. The copy stays the same even if the gesture changes while the action runs.
  const Brush brush = gesture_.brush();
  bool moved = false;
  switch (action) {
    case none: break;
    case hover: Hover(pointer); break;
    case select:
      UpdateSelection(brush, gesture_.select_mode());
      brush.type == BrushType::click ? Hover(pointer) : UpdateStatusBar(BrushText());
      break;
    case zoom_in: moved = viewport_.ZoomIn(brush.sel1, brush.sel2); break;
    case zoom_out: moved = viewport_.ZoomOut(brush.sel1, brush.sel2); break;
    case pan: moved = viewport_.Pan(brush.sel1, brush.sel2); break;
    case context_menu: template_frame.DisplayRightClickMenu(*this, pointer); break;
  }
  if (moved) OnViewportMoved();
}

void TemplateCanvas::UpdateSelection(const Brush& brush, SelectMode mode) {
  // Ids of observations and indices of shapes agree only under this condition, so without it the
  // selection is left alone.
  if (!HasShapePerObservation()) return;
  highlight_state.Select(mode, [&](int id) { return shape_index().IsHit(id, brush); });
}

// Categories.

void TemplateCanvas::SelectAllInCategory(int category, SelectMode mode) {
  const int t = cat_data.GetCurrentCanvasTmStep();
  if (category < 0 || category >= cat_data.GetNumCategories(t) || !HasShapePerObservation()) return;
  // A table by id, since Select asks about one id at a time and the list of the category would
  // have to be searched for each.
  std::vector<bool> is_member(num_obs);
  for (const int id : cat_data.GetIdsRef(t, category)) is_member[id] = true;
  highlight_state.Select(mode, [&](int id) -> bool { return is_member[id]; });
}

void TemplateCanvas::SaveCategories(const wxString& title, const wxString& label,
                                    const wxString& field_default, std::optional<int> period) {
  const int t = cat_data.GetCurrentCanvasTmStep();
  // Categories are saved from 1 upwards, so category 0 becomes 1, and 0 remains for observations
  // in no category. The entry below points to this vector, which has to live until the dialog has
  // closed.
  std::vector<std::int64_t> numbers(num_obs);
  for (int category = 0; category < cat_data.GetNumCategories(t); ++category) {
    for (const int id : cat_data.GetIdsRef(t, category)) numbers[id] = category + 1;
  }
  const SaveToTableEntry entry{.int_vals = &numbers,
                               .label = label,
                               .default_name = field_default,
                               .type = ColType::integer};
  SaveToTableDlg(this, project, title, {entry}, period).ShowModal();
}

// The status bar.

void TemplateCanvas::Hover(const wxPoint& pointer) {
  // With the status bar hidden the search is skipped, and hover_obs keeps its earlier ids.
  if (!template_frame.IsStatusBarVisible()) return;
  EnsureLayout();
  // Has to be set before HoverText runs, which reads it.
  hover_obs = DetermineMouseHoverObjects(pointer);
  UpdateStatusBar(HoverText());
}

std::vector<int> TemplateCanvas::DetermineMouseHoverObjects(const wxPoint& pointer) const {
  return HasShapePerObservation() ? shape_index().Hovered(pointer) : std::vector<int>();
}

void TemplateCanvas::UpdateStatusBar(const wxString& text) {
  // The frame may have no status bar, in which case the text is dropped.
  if (wxStatusBar* bar = template_frame.GetStatusBar()) bar->SetStatusText(text);
}

wxString TemplateCanvas::HoverText() const {
  // This is the pointer itself while hovering, and the point of the press after a click. Ids count
  // from 0 but are shown from 1.
  const wxPoint pointer = gesture_.brush().sel1;
  wxString text = wxString::Format("mouse position = (%d,%d)", pointer.x, pointer.y);
  if (!hover_obs.empty()) text << ", sel obs id: " << hover_obs.front() + 1;
  return text;
}

wxString TemplateCanvas::ListHoveredObs(const std::function<wxString(int id)>& details) const {
  constexpr std::size_t kMostListed = 3;
  wxString text;
  // The hovered ids 4, 7, 9 and 12 give "obs 5, obs 8, obs 10, ...", while three ids are listed in
  // full without the dots. An empty details function leaves just the numbers.
  for (std::size_t i = 0; i < hover_obs.size(); ++i) {
    if (i > 0) text << ", ";
    if (i == kMostListed) return text << "...";
    text << "obs " << hover_obs[i] + 1;
    if (details) text << details(hover_obs[i]);
  }
  return text;
}

wxString TemplateCanvas::SelectedCountText() const {
  return wxString("#selected=") << highlight_state.GetTotalHighlighted();
}
