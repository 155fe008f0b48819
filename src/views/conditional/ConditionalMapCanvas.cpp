/*
 * Draws the whole layer in grey in every cell of a conditional grid, and over it the coloured
 * observations that belong to the cell. PopulateCanvas makes two sets of shapes: outline_, kept
 * and transformed again as needed, and selectable_shps, each of which LayOutShapes moves into one
 * cell. Zooming sets drawn_, the size of the maps without margins, and scrolling sets scrolled_;
 * PictureSize, Layout and View turn these into the cell transforms. Whatever changes either value
 * must clamp the position with ScrollTo and then lay the shapes out again.
 */
#include "views/conditional/ConditionalMapCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <wx/dcmemory.h>

#include "drawing/DcShapePainter.h"
#include "drawing/MyText.h"
#include "views/framework/TemplateFrame.h"

namespace {

const wxColour kOutlineGrey(200, 200, 200);
// The distance from the grid to its break values, on both sides.
constexpr int kLabelPad = 7;
constexpr int kTitleOffset = 18;
/// Above this, a zoomed cell is drawn shape by shape rather than kept as an image.
constexpr double kMostCellImagePixels = 16e6;

// How far the picture may be zoomed.
constexpr double kMostZoomedArea = 50'000'000;
constexpr double kMostZoomedSide = 12'000;
// A halved side must exceed this after its fraction is dropped, so 200 may be halved to 100, but
// 199 may not.
constexpr double kLeastZoomedSide = 99;

}  // namespace

ConditionalMapCanvas::ConditionalMapCanvas(TemplateFrame& frame, Project& project,
                                           ViewVariables variables)
    : ConditionalNewCanvas(frame, project, AspectRatio::fixed, std::move(variables)) {
  SetMargins(50, 25, 25, 50);
  selectable_fill_color = wxColour(49, 163, 84);
  const Shapefile::Header& header = project.main_data.header;
  // The box of a layer can have no width or height, as with a single point, and a cell could not
  // be fitted to it without the widening.
  shps_orig = WidenEmptyExtent(
      {{header.bbox_x_min, header.bbox_y_min}, {header.bbox_x_max, header.bbox_y_max}});
  if (header.shape_type == Shapefile::POINT) highlight_color = *wxRED;
  theme_var = kMapVar;
  // With 5 observations or fewer, each distinct value is a category; from 6 on, the hinge theme is
  // used.
  theme.Set({num_obs < 6 ? CatClassifType::unique_values : CatClassifType::hinge_15});
  Rebuild();
}

wxString ConditionalMapCanvas::GetCanvasTitle() const {
  wxString title = "Conditional Map - x: " + variables.GetNameWithTime(kHorizVar) +
                   ", y: " + variables.GetNameWithTime(kVertVar);
  if (theme.type() != CatClassifType::themeless) title << ", " << GetCategoriesTitle();
  return title;
}

// A custom choice keeps its own number of classes. Any other takes the number on show, at least 1,
// unless the current step has no categories, in which case the choice stays as it came.
void ConditionalMapCanvas::ChangeTheme(ThemeChoice choice) {
  const int step = cat_data.GetCurrentCanvasTmStep();
  if (!choice.custom && step < cat_data.GetCanvasTmSteps()) {
    choice.num_classes = std::max(cat_data.GetNumCategories(step), 1);
  }
  theme.Set(choice);
  Rebuild();
}

void ConditionalMapCanvas::PopulateCanvas() {
  UpdateGrid();
  ClearShapes();
  // The layer does not change with the theme or the step, so its grey shapes are made once and
  // kept.
  if (outline_.empty()) outline_ = ShapesOfLayer(project.main_data);
  // With an invalid theme there are no coloured shapes, and the cells show the grey layer alone.
  if (theme.status().valid) {
    selectable_shps = ShapesOfLayer(project.main_data);
    selectable_shps_type = project.main_data.header.shape_type == Shapefile::POINT
                               ? ShpsType::points
                               : ShpsType::polygons;
  }
  ResizeSelectableShps();
}

// The layout.

wxSize ConditionalMapCanvas::PictureSize() const {
  const wxSize window = GetSize();
  // Not zoomed, the picture is the window itself. Once zoomed, the margins are added to drawn_,
  // and the result is kept at least as large as the window: maps needing 300 pixels in a window of
  // 500 give a picture of 500.
  if (!drawn_) return window;
  const wxSize needed(static_cast<int>(left_margin + right_margin + drawn_->width),
                      static_cast<int>(top_margin + bottom_margin + drawn_->height));
  return {std::max(needed.x, window.x), std::max(needed.y, window.y)};
}

CellLayout ConditionalMapCanvas::Layout() const {
  const wxSize picture = PictureSize();
  const ConditionalGrid& cells = grid();
  const ScreenMargins outer{1.0 * top_margin, 1.0 * bottom_margin, 1.0 * left_margin,
                            1.0 * right_margin};
  // The gap is reckoned from the picture and not the window, so it grows with the zoom.
  CellLayout layout = LayOutCells(picture.x, picture.y, outer, cells.num_rows, cells.num_cols,
                                  MapCellGap(picture.x, picture.y, cells.num_rows, cells.num_cols));
  layout.pad_x = layout.pad_y = kLabelPad;
  return layout;
}

ConditionalNewCanvas::CellView ConditionalMapCanvas::View() const {
  // An empty target size tells the cell transforms that the user has not zoomed.
  return {scrolled_, drawn_.value_or(ScreenSize{})};
}

std::vector<wxRect> ConditionalMapCanvas::CellRects() const {
  std::vector<wxRect> rects;
  for (const MyScaleTrans& cell : CellTransforms(Layout(), PictureSize(), View())) {
    const wxPoint low = cell.transform(shps_orig.Bmin);
    const wxPoint high = cell.transform(shps_orig.Bmax);
    // Screen y grows downwards, so the upper edge comes from the largest y of the layer and the
    // lower edge from the smallest.
    rects.emplace_back(wxPoint(low.x, high.y), wxPoint(high.x, low.y));
  }
  return rects;
}

void ConditionalMapCanvas::LayOutShapes(const MyScaleTrans&, const wxSize&) {
  // This must come before View is read below, as a larger window leaves less to scroll.
  ScrollTo(scrolled_);  // The window may have grown.
  // LayOutPlotCells appends its labels, so the old ones have to go first.
  background_shps.clear();
  const std::vector<MyScaleTrans> cells =
      LayOutPlotCells(
          Layout(), PictureSize(),
          {.title_offset = kTitleOffset, .vert_extra = {}, .horiz_extra = {}, .side_titles = true},
          View())
          .transforms;
  const ConditionalGrid& members = grid();
  for (int id = 0; id < std::ssize(selectable_shps) && id < std::ssize(members.row_of); ++id) {
    // The cell numbers of the grid and the order of the transforms agree, row by row. Each
    // observation appears in one cell.
    selectable_shps[id]->applyScaleTrans(cells[members.CellOf(id)]);
  }
  DrawCellImage(cells);
}

// Expects at least one cell. Each corner is rounded down to a whole pixel, since the one image is
// copied to whole positions.
void ConditionalMapCanvas::DrawCellImage(const std::vector<MyScaleTrans>& cells) {
  const Box& box = shps_orig;
  cell_corners_.clear();
  cell_transes_ = cells;
  for (const MyScaleTrans& cell : cells) {
    const wxRealPoint low = cell.transformReal(box.Bmin);
    const wxRealPoint high = cell.transformReal(box.Bmax);
    cell_corners_.emplace_back(static_cast<int>(std::floor(std::min(low.x, high.x))),
                               static_cast<int>(std::floor(std::min(low.y, high.y))));
  }
  const wxRealPoint low = cells[0].transformReal(box.Bmin);
  const wxRealPoint high = cells[0].transformReal(box.Bmax);
  // The extra pixel covers a cell that starts within a pixel: from 10.6 to 20.3 the corner is 10
  // and the size ceil(9.7) + 1 = 11, which reaches pixel 20.
  const wxSize size(static_cast<int>(std::ceil(std::abs(high.x - low.x))) + 1,
                    static_cast<int>(std::ceil(std::abs(high.y - low.y))) + 1);
  // The product is taken in floating point, as two int sides could overflow. An image of 4000 by
  // 4000 is still kept; above that, the null bitmap tells PaintBackground to draw the shapes
  // themselves.
  if (1.0 * size.x * size.y > kMostCellImagePixels) {
    cell_image_ = wxNullBitmap;
    return;
  }
  // The image depends on the size of the cells alone.
  if (cell_image_.IsOk() && cell_image_.GetSize() == size) return;

  // Moves the first cell to the origin of the image. A corner of 10 under a cell starting at 10.6
  // leaves the layer 0.6 pixels in.
  MyScaleTrans local = cells[0];
  local.trans_x -= cell_corners_[0].x;
  local.trans_y -= cell_corners_[0].y;
  ApplyScaleTrans(outline_, local);
  cell_image_ = wxBitmap(size);
  // The bitmap stays selected into this context until the function ends, and can be drawn
  // elsewhere after that.
  wxMemoryDC dc(cell_image_);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  DcShapePainter painter(dc);
  painter.SetStyle({.fill = kOutlineGrey, .outline = kOutlineGrey});
  for (const auto& shape : outline_) painter.Draw(*shape);
}

void ConditionalMapCanvas::PaintBackground(wxDC& dc) {
  if (cell_image_.IsOk()) {
    for (const wxPoint& corner : cell_corners_) dc.DrawBitmap(cell_image_, corner);
  } else {
    DcShapePainter painter(dc);
    painter.SetStyle({.fill = kOutlineGrey, .outline = kOutlineGrey});
    for (const MyScaleTrans& cell : cell_transes_) {
      // The one set of grey shapes is moved from cell to cell, so it must be transformed anew
      // before each drawing.
      ApplyScaleTrans(outline_, cell);
      for (const auto& shape : outline_) painter.Draw(*shape);
    }
  }
  // Comes last, so that what the base class paints lies over the grey maps.
  ConditionalNewCanvas::PaintBackground(dc);
}

// Zooming and scrolling.

void ConditionalMapCanvas::OnMouseEvent(const wxMouseEvent& event) {
  const MouseMode mode = GetMouseMode();
  if (mode == MouseMode::select) return ConditionalNewCanvas::OnMouseEvent(event);
  if (event.RightDown()) return template_frame.DisplayRightClickMenu(*this, event.GetPosition());
  if (mode == MouseMode::zoom) {
    // One zoom step per click, taken on release.
    if (event.LeftUp()) Zoom(event.CmdDown() ? ZoomStep::out : ZoomStep::in);
    return;
  }
  // A press soon after a click comes as a double click.
  if (event.LeftDown() || event.LeftDClick()) pan_from_ = event.GetPosition();
  // The last move may come only with the release.
  if ((event.Dragging() && event.LeftIsDown()) || event.LeftUp()) {
    // The picture follows the pointer: dragging from x = 100 to 80 adds 20 to the scroll position.
    // The start moves along even where ScrollTo stops at an edge, so dragging back takes effect at
    // once.
    ScrollTo(scrolled_ + pan_from_ - event.GetPosition());
    pan_from_ = event.GetPosition();
    ResizeSelectableShps();
  }
}

void ConditionalMapCanvas::Zoom(ZoomStep step) {
  // Fitted to the window, the maps take the room within the margins, kept to the layer's own
  // aspect ratio when that is fixed.
  const ScreenMargins margins{1.0 * top_margin, 1.0 * bottom_margin, 1.0 * left_margin,
                              1.0 * right_margin};
  ScreenSize drawn = drawn_.value_or(
      MyScaleTrans::CalcAffineParams(shps_orig, margins, {1.0 * GetSize().x, 1.0 * GetSize().y},
                                     GetFixedAspectRatioMode())
          .imageSize(shps_orig));
  // Doubling both sides makes the area four times as large. From 3000 by 2000 the new area is 24
  // million, so the step is taken; from 6000 by 4000 it would be 96 million, so the size stays.
  if (step == ZoomStep::in && std::trunc(drawn.width * drawn.height * 4) <= kMostZoomedArea &&
      2 * drawn.width <= kMostZoomedSide && 2 * drawn.height <= kMostZoomedSide) {
    drawn = {2 * drawn.width, 2 * drawn.height};
  }
  if (step == ZoomStep::out && std::trunc(drawn.width / 2) > kLeastZoomedSide &&
      std::trunc(drawn.height / 2) > kLeastZoomedSide) {
    drawn = {drawn.width / 2, drawn.height / 2};
  }
  // Stored even when a limit refused the step, so the picture then keeps its present size and no
  // longer follows the window.
  drawn_ = drawn;
  SetFitToWindowMode(false);
  // Needs the new drawn_, from which PictureSize gives the limits of scrolling.
  ScrollTo(scrolled_);
  ResizeSelectableShps();
  template_frame.UpdateOptionMenuItems();
}

// Sets the position without laying anything out; that is left to the caller. A picture of 800 in a
// window of 500 scrolls from 0 to 300, and one that fits stays at 0.
void ConditionalMapCanvas::ScrollTo(wxPoint position) {
  const wxSize most = PictureSize() - GetSize();
  scrolled_ = {std::clamp(position.x, 0, std::max(most.x, 0)),
               std::clamp(position.y, 0, std::max(most.y, 0))};
}

void ConditionalMapCanvas::ResetShapes() {
  // The zoom and the scroll are dropped before the base class resets the rest, so a layout made
  // from there fits the window again.
  drawn_.reset();
  scrolled_ = {};
  ConditionalNewCanvas::ResetShapes();
}

ScrollBar ConditionalMapCanvas::ScrollBarAlong(wxOrientation orientation) const {
  const bool across = orientation == wxHORIZONTAL;
  const int picture = across ? PictureSize().x : PictureSize().y;
  const int window = across ? GetSize().x : GetSize().y;
  // A direction in which the whole picture shows gets an empty scroll bar.
  if (picture <= window) return {};
  return {across ? scrolled_.x : scrolled_.y, window, picture};
}

void ConditionalMapCanvas::OnScrollChanged(wxOrientation orientation, int position) {
  // The position in the other direction is kept.
  ScrollTo(orientation == wxHORIZONTAL ? wxPoint(position, scrolled_.y)
                                       : wxPoint(scrolled_.x, position));
  ResizeSelectableShps();
}

wxString ConditionalMapCanvas::HoverText() const {
  const std::span<const double> values = variables.Values(kMapVar);
  return ListHoveredObs([&](int id) { return wxString::Format(" = %g", values[id]); });
}
