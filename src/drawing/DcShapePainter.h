#pragma once

#include <wx/dc.h>

#include "drawing/ShapePainter.h"

/// Paints through a device context: antialiased on a bitmap, and as vectors in an SVG file. Until a
/// style is set it uses the pen and brush that the context has.
class DcShapePainter final : public ShapePainter {
 public:
  explicit DcShapePainter(wxDC& dc) : DcShapePainter(dc, wxRect(dc.GetSize())) {}
  /// Shapes that miss `area` are skipped; the others are drawn whole.
  DcShapePainter(wxDC& dc, const wxRect& area) : ShapePainter(area), dc_(dc) {}

  void SetStyle(const ShapeStyle& style) override;
  void DrawCircle(const wxPoint& center, int radius) override;
  void DrawRectangle(const wxRect& rect) override;
  void DrawPolygon(std::span<const wxPoint> points, std::span<const int> count) override;
  void DrawLines(std::span<const wxPoint> points) override;

 private:
  /// The toolkit's SVG context strings the rings together, and so fills the space between three or
  /// more. Here the path returns to its first point after each ring, which encloses nothing.
  void DrawRingsAsOne(std::span<const wxPoint> points, std::span<const int> count);
  void DrawDot(const wxPoint& point);

  wxDC& dc_;
};
