/*
 * Paints shapes into stacked bitmaps and hands out the topmost, redrawing only what the noted
 * changes reach. Changes go into layer0_valid_, layer1_dirty_ and layer2_valid_, and DrawLayers
 * reads these from the bottom up, so that each layer is built on a finished one. The shapes must
 * have been placed and passed to IndexShapes first, since the drawing uses its size and its index.
 * DrawAsVectors calls the same painting methods for another device context and leaves the layers
 * as they are.
 */
#include "views/framework/CanvasScene.h"

#include "drawing/DcShapePainter.h"

namespace {

// A transparent brush or pen yields a default wxColour, which is not a valid colour, so the colour
// it was given does not reach the painter.
ShapeStyle OwnStyle(const MyShape& shape) {
  return {shape.getBrush().IsNonTransparent() ? shape.getBrush().GetColour() : wxColour(),
          shape.getPen().IsNonTransparent() ? shape.getPen().GetColour() : wxColour()};
}

// Paints one overlay at a time, since each names its own route. The order of the list decides
// which lies on top.
void PaintOverlays(const std::vector<ShapeOverlay>& overlays, PictureLayer& layer,
                   const DirtyArea& area) {
  for (const ShapeOverlay& overlay : overlays) {
    layer.Paint(overlay.route(), [&](ShapePainter& painter) { overlay.Draw(painter, area); });
  }
}

}  // namespace

CanvasScene::CanvasScene(HighlightState& highlight_state)
    : highlight_state(highlight_state), num_obs(highlight_state.GetHighlightSize()) {
  cat_data.CreateEmptyCategories(1, num_obs);
}

// The pointers are borrowed from the shape lists and dangle once ClearShapes has run, so they are
// for use at once.
std::vector<const MyAxis*> CanvasScene::Axes() const {
  std::vector<const MyAxis*> axes;
  for (const ShapeList* shapes : {&background_shps, &foreground_shps}) {
    for (const auto& shape : *shapes) {
      if (const auto* const axis = dynamic_cast<const MyAxis*>(shape.get())) axes.push_back(axis);
    }
  }
  return axes;
}

std::vector<MyAxis::Label> CanvasScene::AxisLabels() const {
  std::vector<MyAxis::Label> labels;
  for (const MyAxis* axis : Axes()) {
    const std::vector<MyAxis::Label>& painted = axis->PaintedLabels();
    labels.insert(labels.end(), painted.begin(), painted.end());
  }
  return labels;
}

std::vector<wxRect> CanvasScene::AxisLines() const {
  std::vector<wxRect> lines;
  for (const MyAxis* axis : Axes()) {
    if (!axis->LineBox().IsEmpty()) lines.push_back(axis->LineBox());
  }
  return lines;
}

// Leaves the index and the layers as they were: the old picture stays until IndexShapes or
// InvalidateLayer is called.
void CanvasScene::ClearShapes() {
  background_shps.clear();
  underlays.clear();
  selectable_shps.clear();
  overlays.clear();
  foreground_shps.clear();
}

// Rows that are already there keep their values, and new ones name id 0 and category 0. A view has
// to fill each row, or shape 0 is drawn for it.
void CanvasScene::ResizeZValOrder(int num_periods, int num_rows) {
  z_val_order.resize(num_periods);
  for (std::vector<ZValRow>& rows : z_val_order) rows.resize(num_rows);
}

bool CanvasScene::HasShapePerObservation() const {
  // A histogram can happen to have as many bars as observations.
  return selectable_shps_type != ShpsType::mixed && selectable_shps_type != ShpsType::rectangles &&
         std::ssize(selectable_shps) == num_obs;
}

// size_ is set first, because InvalidateLayer measures the dirty area by it. The index is made
// from where the shapes are now, so it has to be made again when they move.
void CanvasScene::IndexShapes(const wxSize& size) {
  size_ = size;
  index_ = ShapeIndex(selectable_shps, selectable_shps_type, size);
  InvalidateLayer(Layer::shapes);
}

// Relies on the order of the values in Layer, from bottom to top. Layer::highlights, for instance,
// leaves layer 0 valid, marks the whole of layer 1 as dirty and has layer 2 redrawn, while
// Layer::foreground touches layer 2 alone.
void CanvasScene::InvalidateLayer(Layer layer) {
  if (layer == Layer::shapes) layer0_valid_ = false;
  if (layer <= Layer::highlights) layer1_dirty_ = DirtyArea::Whole(size_);
  layer2_valid_ = false;
}

void CanvasScene::InvalidateChangedShapes() {
  // A small step needs an event that lists the changed ids, a shape for each id, and an index
  // built from the present shapes. If one of these is missing, the whole layer is redone.
  if (highlight_state.GetEventType() != HighlightState::delta || !HasShapePerObservation() ||
      !index_.IsOf(selectable_shps)) {
    return InvalidateLayer(Layer::highlights);
  }
  // Shapes that lost their highlight count as much as those that gained one, since the old paint
  // has to go. The areas add up over several events until DrawLayers runs.
  for (const int id : highlight_state.GetNewlyHighlighted()) layer1_dirty_.Add(index_.reach(id));
  for (const int id : highlight_state.GetNewlyUnhighlighted()) layer1_dirty_.Add(index_.reach(id));
  // Layer::highlights would widen the collected area to the whole picture.
  InvalidateLayer(Layer::foreground);
}

const wxBitmap& CanvasScene::DrawLayers(int scale) {
  // At another scale the bitmaps differ in their number of pixels, so no layer can be kept.
  if (scale != scale_) {
    scale_ = scale;
    InvalidateLayer(Layer::shapes);
  }
  if (!layer0_valid_) DrawLayer0();
  if (!layer1_dirty_.IsEmpty()) DrawLayer1();
  if (!layer2_valid_) DrawLayer2();
  // Cleared only now, since DrawLayer2 reads the area to know what to copy from layer 1.
  layer1_dirty_ = DirtyArea(size_);
  return layer2_.Bitmap();
}

void CanvasScene::DrawAsVectors(wxDC& dc) {
  const DirtyArea all = DirtyArea::Whole(size_);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(canvas_background_color);
  dc.DrawRectangle(wxRect(size_));
  // Also records the label boxes that PaintForeground needs further down.
  PaintBackground(dc);

  DcShapePainter painter(dc, wxRect(size_));
  for (const ShapeOverlay& underlay : underlays) underlay.Draw(painter, all);
  DrawSelectableShapes(painter);
  DrawHighlights(painter, wxBRUSHSTYLE_SOLID, all);
  for (const ShapeOverlay& overlay : overlays) overlay.Draw(painter, all);
  PaintForeground(dc);
}

void CanvasScene::DrawLayer0() {
  layer0_ = PictureLayer(size_, canvas_background_color, scale_);
  layer0_.Draw([this](wxDC& dc) { PaintBackground(dc); });
  PaintOverlays(underlays, layer0_, DirtyArea::Whole(size_));
  layer0_.Paint(GetPaintRoute(), [this](ShapePainter& painter) { DrawSelectableShapes(painter); });
  layer0_valid_ = true;
  // Gives layer 1 the size and scale of layer 0 before DrawLayer1 copies areas into it.
  layer1_ = layer0_;
}

void CanvasScene::DrawLayer1() {
  // Starting from the plain shapes wipes out old highlights. Shapes outside the dirty area may be
  // skipped, so the scratch picture is complete only inside it, and only that part is copied to
  // layer 1.
  scratch_ = layer0_;
  scratch_.Paint(GetPaintRoute(), [this](ShapePainter& painter) {
    DrawHighlights(painter, wxBRUSHSTYLE_CROSSDIAG_HATCH, layer1_dirty_);
  });
  PaintOverlays(overlays, scratch_, layer1_dirty_);
  layer1_.CopyFrom(scratch_, layer1_dirty_);
}

void CanvasScene::DrawLayer2() {
  // Patching works only while layer 2 is a mere copy of layer 1: foreground shapes painted on it
  // would partly remain, or be cut away by the patch. When layer 1 is wholly dirty, its size may
  // have changed too.
  if (layer2_is_bare_ && foreground_shps.empty() && !layer1_dirty_.IsWhole()) {
    layer2_.CopyFrom(layer1_, layer1_dirty_);
  } else {
    // Even without a foreground: GTK takes ten times as long to put a bitmap on the screen that no
    // device context has drawn on.
    layer2_ = layer1_;
    layer2_.Draw([this](wxDC& dc) { PaintForeground(dc); });
  }
  layer2_is_bare_ = foreground_shps.empty();
  layer2_valid_ = true;
}

wxRect CanvasScene::LabelRoom() const {
  // A label that touches the edge of the window reads as cut by it.
  constexpr int kClearOfTheEdge = 2;
  // A picture of 400 by 300 gives the rectangle of 396 by 296 that starts at (2, 2).
  return wxRect(size_).Deflate(kClearOfTheEdge);
}

void CanvasScene::PaintBackground(wxDC& dc) {
  // Each painting, for the screen or for a vector file, lays the labels out again, so the boxes of
  // the last one must not take up room.
  background_label_boxes_.clear();
  FitAxisLabels(background_shps, dc, LabelRoom(), background_label_boxes_);
  for (const auto& shape : background_shps) shape->paintSelf(dc);
}

void CanvasScene::PaintForeground(wxDC& dc) {
  // The labels of the foreground keep clear of those that the background has drawn.
  std::vector<wxRect> taken = background_label_boxes_;
  // Works on the copy, so that a foreground painted twice does not have to avoid its own earlier
  // labels.
  FitAxisLabels(foreground_shps, dc, LabelRoom(), taken);
  for (const auto& shape : foreground_shps) shape->paintSelf(dc);
}

void CanvasScene::DrawSelectableShapes(ShapePainter& painter) {
  // A shape that lies above a highlight belongs to the layer of the highlights.
  if (draw_sel_shps_by_z_val) return;
  if (use_category_brushes) return DrawSelectableShapesByCategory(painter);
  for (const auto& shape : selectable_shps) {
    painter.SetStyle(OwnStyle(*shape));
    painter.Draw(*shape);
  }
}

void CanvasScene::DrawSelectableShapesByCategory(ShapePainter& painter) {
  // The ids in a category serve as indices of shapes, which makes sense only with one shape per
  // observation. Otherwise nothing is drawn.
  if (!HasShapePerObservation()) return;
  const DirtyArea all = DirtyArea::Whole(size_);
  const int t = cat_data.GetCurrentCanvasTmStep();
  for (int category = 0; category < cat_data.GetNumCategories(t); ++category) {
    painter.SetStyle(CategoryStyle(category));
    index_.Draw(cat_data.GetIdsRef(t, category), painter, all);
  }
}

// Points and polylines take the highlight colour as their outline, as they have no inside to fill.
// Polygons take it for the fill, and for the outline too if outlines are visible.
void CanvasScene::DrawHighlights(ShapePainter& painter, wxBrushStyle fill, const DirtyArea& area) {
  ShapeStyle style{.hatched = fill != wxBRUSHSTYLE_SOLID};
  if (!HasNoInside()) style.fill = highlight_color;
  if (HasNoInside() || selectable_outline_visible) style.outline = highlight_color;
  painter.SetStyle(style);
  DrawHighlightedShapes(painter, style, area);
}

void CanvasScene::DrawHighlightedShapes(ShapePainter& painter, const ShapeStyle& style,
                                        const DirtyArea& area) {
  if (!HasShapePerObservation()) return;
  if (draw_sel_shps_by_z_val) return DrawSelectableShapesWithHighlight(painter, style, area);
  const std::vector<bool>& highlighted = highlight_state.GetHighlight();
  for (int id = 0; id < num_obs; ++id) {
    if (highlighted[id]) index_.Draw(id, painter, area);
  }
}

// Draws each shape and its highlight as a pair, so that shapes later in the order can cover both.
// In a second pass, the highlights would lie on top of everything.
void CanvasScene::DrawSelectableShapesWithHighlight(ShapePainter& painter,
                                                    const ShapeStyle& highlight,
                                                    const DirtyArea& area) {
  for (const auto& [id, category] : z_val_order[cat_data.GetCurrentCanvasTmStep()]) {
    if (!area.Touches(index_.reach(id))) continue;
    painter.SetStyle(CategoryStyle(category));
    painter.Draw(*selectable_shps[id]);
    if (!highlight_state.GetHighlight()[id]) continue;
    painter.SetStyle(highlight);
    painter.Draw(*selectable_shps[id]);
  }
}

ShapeStyle CanvasScene::CategoryStyle(int category) const {
  const int t = cat_data.GetCurrentCanvasTmStep();
  const wxColour colour = cat_data.GetCategoryColor(t, category);
  // Points and polylines carry the colour of the category in their outline, whatever
  // selectable_outline_visible says, or nothing of them would be seen.
  if (HasNoInside()) return {.outline = colour};
  if (!selectable_outline_visible) return {.fill = colour};
  return {colour, cat_data.GetCategoryPen(t, category).GetColour()};
}

bool CanvasScene::HasNoInside() const {
  return selectable_shps_type == ShpsType::points || selectable_shps_type == ShpsType::polylines;
}
