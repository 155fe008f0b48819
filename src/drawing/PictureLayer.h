#pragma once

#include <functional>
#include <optional>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>

#include "drawing/DirtyArea.h"
#include "drawing/PaintRoute.h"
#include "drawing/PixelBuffer.h"
#include "drawing/ShapePainter.h"

/// One cached picture of a canvas, which takes drawing through a device context and by either route
/// in any order. It is a bitmap or a pixel buffer, as the last drawing needed, and is converted
/// only when the other is asked for. Assign one layer to another to copy it whole.
///
/// To follow a change of selection, gather the `ShapePainter::Reach` of the changed shapes in a
/// `DirtyArea`, paint the highlighted shapes that touch it on a copy of the layer below, and take
/// that area over with `CopyFrom`. The result is, pixel for pixel, that of building the layer anew.
/// Painting under a clipping region is not: it cuts edges short, which changes their antialiasing.
///
/// Everything is drawn, and every area given, in window coordinates. On a screen that shows
/// `scale` pixels for each of them the picture has as many, and its bitmap tells the toolkit so.
class PictureLayer {
 public:
  using Painting = std::function<void(ShapePainter&)>;

  PictureLayer() : PictureLayer({1, 1}, wxColour(255, 255, 255)) {}
  /// At least one pixel each way, as a window may have no size yet.
  PictureLayer(const wxSize& size, const wxColour& background, int scale = 1);

  /// In window coordinates.
  wxSize size() const { return size_; }
  int scale() const { return scale_; }
  const wxBitmap& Bitmap() const;
  /// In the picture's own pixels.
  const PixelBuffer& Pixels() const;

  /// The layers and the area must be of one size.
  void CopyFrom(const PictureLayer& source, const DirtyArea& area);

  /// For text, axes and whatever else paints itself.
  void Draw(const std::function<void(wxDC&)>& drawing);

  void Paint(PaintRoute route, const Painting& painting);

 private:
  wxBitmap& BitmapToChange();
  PixelBuffer& PixelsToChange();

  wxRect Scaled(const wxRect& rect) const;

  wxSize size_;
  int scale_;
  // At least one holds the picture; one that is out of date is dropped.
  mutable wxBitmap bitmap_;
  mutable std::optional<PixelBuffer> pixels_;
};
