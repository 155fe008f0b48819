#include "drawing/PictureLayer.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/region.h>

#include "drawing/DcShapePainter.h"
#include "drawing/PixelShapePainter.h"

PictureLayer::PictureLayer(const wxSize& size, const wxColour& background)
    : size_(std::max(size.x, 1), std::max(size.y, 1)), pixels_(PixelBuffer(size_, background)) {}

const wxBitmap& PictureLayer::Bitmap() const {
  if (!bitmap_.IsOk()) bitmap_ = pixels_->ToBitmap();
  return bitmap_;
}

const PixelBuffer& PictureLayer::Pixels() const {
  if (!pixels_) pixels_.emplace(bitmap_);
  return *pixels_;
}

void PictureLayer::CopyFrom(const PictureLayer& source, const DirtyArea& area) {
  wxCHECK_RET(source.size_ == size_, "layers of different sizes");
  if (area.IsEmpty()) return;
  if (area.IsWhole()) {
    *this = source;
  } else if (pixels_ && source.pixels_) {
    for (const wxRect& rect : area.Rects()) PixelsToChange().CopyFrom(*source.pixels_, rect);
  } else {
    wxRegion region;
    for (const wxRect& rect : area.Rects()) region.Union(rect);
    Draw([&](wxDC& dc) {
      // Not a wxDCClipper, which takes only the box of a region.
      dc.SetDeviceClippingRegion(region);
      if (source.bitmap_.IsOk()) return dc.DrawBitmap(source.bitmap_, 0, 0);
      dc.DrawBitmap(source.pixels_->ToBitmap(region.GetBox()), region.GetBox().GetPosition());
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
    PixelShapePainter painter(PixelsToChange(), wxRect(size_));
    painting(painter);
    return;
  }
  Draw([&](wxDC& dc) {
    DcShapePainter painter(dc, wxRect(size_));
    painting(painter);
  });
}

wxBitmap& PictureLayer::BitmapToChange() {
  Bitmap();
  pixels_.reset();
  return bitmap_;
}

PixelBuffer& PictureLayer::PixelsToChange() {
  Pixels();
  bitmap_ = wxNullBitmap;
  return *pixels_;
}
