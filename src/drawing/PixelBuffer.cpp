/*
 * Holds a picture as packed pixels in rows without padding, and copies it to and from bitmaps one
 * row at a time through the raw pixel access of wxWidgets.
 */
#include "drawing/PixelBuffer.h"

#include <algorithm>
#include <new>
#include <span>

#include <wx/rawbmp.h>

PixelBuffer::PixelBuffer(const wxSize& size, const wxColour& colour)
    : size_(size), pixels_(static_cast<std::size_t>(size.x) * size.y, Pack(colour)) {}

PixelBuffer::PixelBuffer(wxBitmap bitmap) : PixelBuffer(bitmap.GetSize(), wxColour(0, 0, 0)) {
  wxNativePixelData data(bitmap);
  if (!data) throw std::bad_alloc();
  wxNativePixelData::Iterator in(data);
  for (int y = 0; y < size_.y; ++y) {
    // Moves to each row by number, since a bitmap's rows need not follow one another directly in
    // memory.
    in.MoveTo(data, 0, y);
    for (Pixel& pixel : std::span(Row(y), size_.x)) {
      pixel = Pack(in.Red(), in.Green(), in.Blue());
      ++in;
    }
  }
}

wxBitmap PixelBuffer::ToBitmap(const wxRect& area) const {
  wxBitmap bitmap(area.GetSize(), wxNativePixelFormat::BitsPerPixel);
  wxNativePixelData data(bitmap);
  if (!data) throw std::bad_alloc();
  wxNativePixelData::Iterator out(data);
  for (int y = 0; y < area.height; ++y) {
    out.MoveTo(data, 0, y);
    for (const Pixel pixel : std::span(Row(area.y + y) + area.x, area.width)) {
      out.Red() = static_cast<unsigned char>(pixel >> 16);
      // The cast keeps the low byte: 0x00123456 >> 8 is 0x1234, which leaves 0x34.
      out.Green() = static_cast<unsigned char>(pixel >> 8);
      out.Blue() = static_cast<unsigned char>(pixel);
      ++out;
    }
  }
  return bitmap;
}

void PixelBuffer::CopyFrom(const PixelBuffer& source, const wxRect& area) {
  // GetBottom is the last row inside the area, hence <=; a height of 0 gives no rows.
  for (int y = area.GetTop(); y <= area.GetBottom(); ++y) {
    std::copy_n(source.Row(y) + area.x, area.width, Row(y) + area.x);
  }
}
