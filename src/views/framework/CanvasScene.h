#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>

#include "classification/CatClassifData.h"
#include "drawing/DirtyArea.h"
#include "drawing/MyAxis.h"
#include "drawing/PictureLayer.h"
#include "drawing/PlexaConst.h"
#include "drawing/ShapeIndex.h"
#include "drawing/ShapeList.h"
#include "drawing/ShapeOverlay.h"
#include "linking/HighlightState.h"

/// The half of a canvas that is no window: its shapes and colours, and the picture that they make.
///
/// The picture is kept in three layers. Layer 0 holds the background and the selectable shapes,
/// layer 1 adds the highlights and the overlays, and layer 2 the foreground. Changes are only
/// noted; the layers catch up when the picture is asked for.
class CanvasScene {
 public:
  CatClassifData cat_data;

  bool selectable_outline_visible = true;
  wxColour selectable_outline_color = PlexaConst::selectable_outline_color;
  wxColour selectable_fill_color = PlexaConst::selectable_fill_color;
  wxColour highlight_color = PlexaConst::highlight_color;
  wxColour canvas_background_color = PlexaConst::canvas_background_color;

  /// The tick labels and captions of the axes, as they were drawn at the last painting.
  std::vector<MyAxis::Label> AxisLabels() const;
  /// What the lines and ticks of the axes cover.
  std::vector<wxRect> AxisLines() const;

 protected:
  enum class Layer { shapes, highlights, foreground };

  struct ZValRow {
    int id = 0;
    int category = 0;
  };

  explicit CanvasScene(HighlightState& highlight_state);
  virtual ~CanvasScene() = default;

  // What a view fills, from the bottom of the picture to its top. The background and foreground
  // shapes paint themselves, which is for the few: axes, lines, texts.
  ShapeList background_shps;
  std::vector<ShapeOverlay> underlays;
  ShapeList selectable_shps;
  std::vector<ShapeOverlay> overlays;
  ShapeList foreground_shps;

  /// Circles, points, polygons and polylines stand for one observation each, in order. A view with
  /// shapes of another type selects and highlights in a way of its own.
  ShpsType selectable_shps_type = ShpsType::mixed;
  /// Colours the selectable shapes by `cat_data`, and not by their own pens and brushes.
  bool use_category_brushes = false;
  /// Draws them in the `z_val_order` of the current period, each with its highlight.
  bool draw_sel_shps_by_z_val = false;
  std::vector<std::vector<ZValRow>> z_val_order;

  HighlightState& highlight_state;
  const int num_obs;

  /// Empties the lists above.
  void ClearShapes();
  void ResizeZValOrder(int num_periods, int num_rows);
  bool HasShapePerObservation() const;

  // What a view may draw in its own way, for the screen and for SVG files alike.

  /// The background shapes, on the background colour.
  virtual void PaintBackground(wxDC& dc);
  virtual void DrawSelectableShapes(ShapePainter& painter);
  /// The painter has the style of a highlight, which is `style`. What misses `area` may be skipped.
  virtual void DrawHighlightedShapes(ShapePainter& painter, const ShapeStyle& style,
                                     const DirtyArea& area);
  /// For a view that draws more than its selectable shapes let one expect.
  virtual PaintRoute GetPaintRoute() const { return index_.route(); }

  // For `TemplateCanvas`.

  /// To be called when the selectable shapes have been placed in a picture of `size`.
  void IndexShapes(const wxSize& size);
  const ShapeIndex& shape_index() const { return index_; }

  /// Those above it too.
  void InvalidateLayer(Layer layer);
  /// Notes the change that `highlight_state` is announcing.
  void InvalidateChangedShapes();

  /// With `scale` pixels for each of the window's, which a change of it draws anew.
  const wxBitmap& DrawLayers(int scale);
  /// Everything anew, with solid highlights.
  void DrawAsVectors(wxDC& dc);

 private:
  /// Of the background and the foreground, in their order.
  std::vector<const MyAxis*> Axes() const;
  void DrawLayer0();
  void DrawLayer1();
  void DrawLayer2();
  /// Where the labels of the axes may go: the picture, clear of its edges.
  wxRect LabelRoom() const;
  void PaintForeground(wxDC& dc);

  void DrawSelectableShapesByCategory(ShapePainter& painter);
  void DrawSelectableShapesWithHighlight(ShapePainter& painter, const ShapeStyle& highlight,
                                         const DirtyArea& area);
  void DrawHighlights(ShapePainter& painter, wxBrushStyle fill, const DirtyArea& area);
  ShapeStyle CategoryStyle(int category) const;
  bool HasNoInside() const;

  wxSize size_;
  int scale_ = 1;
  ShapeIndex index_;

  PictureLayer layer0_;
  PictureLayer layer1_;
  PictureLayer layer2_;
  PictureLayer scratch_;  ///< Kept, since fresh memory for it can take longer than a brush step.
  bool layer0_valid_ = false;
  DirtyArea layer1_dirty_;
  bool layer2_valid_ = false;
  bool layer2_is_bare_ = false;  ///< It was drawn without a foreground.
  /// Where the labels of the background were laid out at its last painting.
  std::vector<wxRect> background_label_boxes_;
};
