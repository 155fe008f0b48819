/*
 * Keeps a picture as a bitmap, a pixel buffer or both, and converts between them on demand.
 * Reading one form keeps the other, while changing one first brings it up to date and then drops
 * the other. Painting and copying choose the form to change by the route and by what the two
 * layers already hold.
 */
#include "drawing/PictureLayer.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/region.h>

#include "drawing/DcShapePainter.h"
#include "drawing/PixelShapePainter.h"

// size_ and scale_ must be declared before pixels_, whose initializer uses their clamped values.
PictureLayer::PictureLayer(const wxSize& size, const wxColour& background, int scale)
    : size_(std::max(size.x, 1), std::max(size.y, 1)),
      scale_(std::max(scale, 1)),
      pixels_(PixelBuffer(size_ * scale_, background)) {}

const wxBitmap& PictureLayer::Bitmap() const {
  if (!bitmap_.IsOk()) {
    bitmap_ = pixels_->ToBitmap();
    // A device context on it then draws in window coordinates, and puts it on the screen as large.
    bitmap_.SetScaleFactor(scale_);
  }
  return bitmap_;
}

const PixelBuffer& PictureLayer::Pixels() const {
  if (!pixels_) pixels_.emplace(bitmap_);
  return *pixels_;
}

void PictureLayer::CopyFrom(const PictureLayer& source, const DirtyArea& area) {
  wxCHECK_RET(source.size_ == size_ && source.scale_ == scale_, "layers of different sizes");
  if (area.IsEmpty()) return;
  if (area.IsWhole()) {
    *this = source;
  } else if (pixels_ && source.pixels_) {
    // Both hold buffers, so the rectangles are copied without converting either layer.
    for (const wxRect& rect : area.Rects()) {
      PixelsToChange().CopyFrom(*source.pixels_, Scaled(rect));
    }
  } else {
    wxRegion region;
    for (const wxRect& rect : area.Rects()) region.Union(rect);
    Draw([&](wxDC& dc) {
      // Not a wxDCClipper, which takes only the box of a region.
      dc.SetDeviceClippingRegion(region);
      if (source.bitmap_.IsOk()) return dc.DrawBitmap(source.bitmap_, 0, 0);
      // Only the box is converted; the clipping region keeps pixels between the rectangles as they
      // were.
      wxBitmap part = source.pixels_->ToBitmap(Scaled(region.GetBox()));
      part.SetScaleFactor(scale_);
      dc.DrawBitmap(part, region.GetBox().GetPosition());
    });
  }
}

void PictureLayer::Draw(const std::function<void(wxDC&)>& drawing) {
  wxMemoryDC dc;
  // Unlike the constructor, this parts the bitmap from the copies of the layer that share it.
  dc.SelectObject(BitmapToChange());
  drawing(dc);
}

void PictureLayer::Paint(PaintRoute route, const Painting& painting) {
  if (route == PaintRoute::quick) {
    PixelShapePainter painter(PixelsToChange(), wxRect(size_), scale_);
    painting(painter);
    return;
  }
  Draw([&](wxDC& dc) {
    DcShapePainter painter(dc, wxRect(size_));
    painting(painter);
  });
}

wxBitmap& PictureLayer::BitmapToChange() {
  // Must come before the reset: the buffer may hold the only copy of the picture.
  Bitmap();
  pixels_.reset();
  return bitmap_;
}

PixelBuffer& PictureLayer::PixelsToChange() {
  // Likewise fills the buffer before the bitmap, perhaps the only copy, is dropped.
  Pixels();
  bitmap_ = wxNullBitmap;
  return *pixels_;
}

wxRect PictureLayer::Scaled(const wxRect& rect) const {
  return {rect.x * scale_, rect.y * scale_, rect.width * scale_, rect.height * scale_};
}
