#pragma once

#include <cstdint>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

/// An opaque picture in memory of our own.
class PixelBuffer {
 public:
  using Pixel = std::uint32_t;  ///< 0x00RRGGBB.

  static constexpr Pixel Pack(Pixel red, Pixel green, Pixel blue) {
    return red << 16 | green << 8 | blue;
  }
  static Pixel Pack(const wxColour& colour) {
    return Pack(colour.Red(), colour.Green(), colour.Blue());
  }

  PixelBuffer(const wxSize& size, const wxColour& colour);
  /// The bitmap must have come from `ToBitmap`; it may have been drawn on since.
  explicit PixelBuffer(wxBitmap bitmap);

  wxBitmap ToBitmap() const { return ToBitmap(wxRect(size_)); }
  /// `area` must lie in the picture.
  wxBitmap ToBitmap(const wxRect& area) const;

  wxSize size() const { return size_; }
  Pixel* Row(int y) { return pixels_.data() + std::ptrdiff_t{y} * size_.x; }
  const Pixel* Row(int y) const { return pixels_.data() + std::ptrdiff_t{y} * size_.x; }

  /// `area` must lie in both pictures.
  void CopyFrom(const PixelBuffer& source, const wxRect& area);

  friend bool operator==(const PixelBuffer&, const PixelBuffer&) = default;

 private:
  wxSize size_;
  std::vector<Pixel> pixels_;
};
