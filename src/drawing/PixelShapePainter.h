#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/PixelBuffer.h"
#include "drawing/ShapePainter.h"

/// Paints straight into a pixel buffer, some forty times as fast as a device context. Only the ring
/// of a point is antialiased.
///
/// It changes no pixel outside its area, and what a pixel gets never depends on that area. The work
/// for a shape depends on the part that is inside.
///
/// As in a device context, the points of an outlined shape are the middles of pixels, and those of
/// a bare fill their top left corners: bare neighbours then share no pixel and leave none out.
///
/// Shapes come in window coordinates, and a buffer of `scale` times the size has `scale` by `scale`
/// pixels for each of them. Edges then follow the finer grid, and lines and hatches are as thick
/// as the window's pixel, so that the picture looks as it does in a scaled device context.
class PixelShapePainter final : public ShapePainter {
 public:
  /// `area` is in window coordinates.
  PixelShapePainter(PixelBuffer& buffer, const wxRect& area, int scale = 1);

  void SetStyle(const ShapeStyle& style) override;
  void DrawCircle(const wxPoint& center, int radius) override;
  void DrawRectangle(const wxRect& rect) override;
  void DrawPolygon(std::span<const wxPoint> points, std::span<const int> count) override;
  void DrawLines(std::span<const wxPoint> points) override;

 private:
  using Pixel = PixelBuffer::Pixel;

  /// The pixels of a row from `begin` up to, but without, `end`.
  struct Run {
    int begin = 0;
    int end = 0;
  };

  static Run ChordOfCircle(double center_x, double radius, double dy);
  Run InsideArea(Run run) const;
  /// The points in the buffer's pixels.
  std::span<const wxPoint> Scaled(std::span<const wxPoint> points);

  /// The row, and the run, must be inside the area.
  void FillRun(int y, Run run);
  void OutlineRun(int y, Run run);

  void FillPolygon(std::span<const wxPoint> points, std::span<const int> count);
  void MarkCrossings(wxPoint a, wxPoint b, const wxRect& box);
  void FillBetweenCrossings(const wxRect& box);

  /// One window pixel thick; the points are in the buffer's pixels.
  void DrawLine(const wxPoint& a, const wxPoint& b);
  void BlendPointRing(const wxPoint& center);

  PixelBuffer& buffer_;
  const int scale_;
  /// What may be painted, in the buffer's pixels.
  const wxRect clip_;
  std::vector<wxPoint> scaled_;
  std::optional<Pixel> fill_;
  std::optional<Pixel> outline_;
  bool hatched_ = false;

  /// A bit for each pixel of the box being filled, set where inside and outside change places.
  /// Flipping bits needs no sorting of edges. All are clear between polygons.
  std::vector<std::uint64_t> crossings_;
};
