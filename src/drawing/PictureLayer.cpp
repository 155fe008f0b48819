#include "drawing/PictureLayer.h"

#include <algorithm>

#include <wx/dcmemory.h>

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

void PictureLayer::CopyFrom(const PictureLayer& source, wxRect area) {
  wxCHECK_RET(source.size_ == size_, "layers of different sizes");
  if (area.Intersect(wxRect(size_)).IsEmpty()) return;
  if (pixels_) {
    PixelsToChange().CopyFrom(source.Pixels(), area);
    return;
  }
  Draw([&](wxDC& dc) {
    const wxDCClipper clipper(dc, area);
    dc.DrawBitmap(source.Bitmap(), 0, 0);
  });
}

void PictureLayer::CopyFrom(const PictureLayer& source, std::span<const wxRect> areas) {
  wxCHECK_RET(source.size_ == size_, "layers of different sizes");
  PixelBuffer& pixels = PixelsToChange();
  for (const wxRect& area : areas) pixels.CopyFrom(source.Pixels(), area);
}

void PictureLayer::Draw(const std::function<void(wxDC&)>& drawing) {
  wxMemoryDC dc;
  // Unlike the constructor, this parts the bitmap from the copies of the layer that share it.
  dc.SelectObject(BitmapToChange());
  drawing(dc);
}

void PictureLayer::Paint(PaintRoute route, wxRect area, const Painting& painting) {
  if (area.Intersect(wxRect(size_)).IsEmpty()) return;
  if (route == PaintRoute::quick) {
    PixelShapePainter painter(PixelsToChange(), area);
    painting(painter);
    return;
  }

  const auto drawing = [&](wxDC& dc) {
    DcShapePainter painter(dc, area);
    painting(painter);
  };
  if (area == wxRect(size_)) return Draw(drawing);
  // A clipping region cuts edges short, which changes their antialiasing a little. So the shapes
  // are drawn whole, on a copy.
  BitmapToChange();  // Before the copy, which then only shares it.
  PictureLayer copy = *this;
  copy.Draw(drawing);
  CopyFrom(copy, area);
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
