/*
 * Draws styled shapes through a wxDC, with detours where an SVG context would fill them
 * differently. SetStyle leaves its pen and brush in the context, and the drawing methods rely on
 * them, so it comes before the shapes it is meant for.
 */
#include "drawing/DcShapePainter.h"

#include <vector>

#include <wx/dcsvg.h>

namespace {

bool IsSvg(const wxDC& dc) { return dynamic_cast<const wxSVGFileDC*>(&dc) != nullptr; }

}  // namespace

void DcShapePainter::SetStyle(const ShapeStyle& style) {
  const wxBrushStyle pattern = style.hatched ? wxBRUSHSTYLE_CROSSDIAG_HATCH : wxBRUSHSTYLE_SOLID;
  // A colour that is not set means no fill, and likewise no outline below.
  dc_.SetBrush(style.fill.IsOk() ? wxBrush(style.fill, pattern) : *wxTRANSPARENT_BRUSH);
  dc_.SetPen(style.outline.IsOk() ? wxPen(style.outline) : *wxTRANSPARENT_PEN);
}

void DcShapePainter::DrawCircle(const wxPoint& center, int radius) {
  if (radius <= 0) {
    DrawDot(center);
  } else if (dc_.GetBrush().IsOk() && dc_.GetBrush().IsHatch() && IsSvg(dc_)) {
    // The toolkit's SVG context hatches rectangles, but fills circles solid.
    dc_.DrawRoundedRectangle(center.x - radius, center.y - radius, 2 * radius, 2 * radius, radius);
  } else {
    dc_.DrawCircle(center, radius);
  }
}

void DcShapePainter::DrawRectangle(const wxRect& rect) {
  if (!rect.IsEmpty()) dc_.DrawRectangle(rect);
}

void DcShapePainter::DrawPolygon(std::span<const wxPoint> points, std::span<const int> count) {
  // One ring needs no counts, so an empty `count` means that all points form a single polygon.
  if (count.size() <= 1) {
    dc_.DrawPolygon(static_cast<int>(points.size()), points.data());
  } else if (IsSvg(dc_)) {
    DrawRingsAsOne(points, count);
  } else {
    dc_.DrawPolyPolygon(static_cast<int>(count.size()), count.data(), points.data());
  }
}

void DcShapePainter::DrawRingsAsOne(std::span<const wxPoint> points, std::span<const int> count) {
  std::vector<wxPoint> path;
  auto next = points.begin();
  for (const int n : count) {
    path.insert(path.end(), next, next + n);
    // Each ring of n points takes n + 2 in the path: it is closed, then led back to the first
    // point of all. Rings of 4 and 3 points give 6 + 5.
    path.insert(path.end(), {*next, points.front()});
    next += n;
  }
  {
    // The outline would also show the legs between the rings. The pen returns at the end of this
    // block, for the lines below.
    const wxDCPenChanger no_outline(dc_, *wxTRANSPARENT_PEN);
    dc_.DrawPolygon(static_cast<int>(path.size()), path.data());
  }

  std::span<const wxPoint> rest = path;
  for (const int n : count) {
    // The first n + 1 points are the closed ring; the one after them is only the way back.
    DrawLines(rest.first(n + 1));
    rest = rest.subspan(n + 2);
  }
}

void DcShapePainter::DrawLines(std::span<const wxPoint> points) {
  if (points.size() > 1) {
    dc_.DrawLines(static_cast<int>(points.size()), points.data());
  } else if (!points.empty()) {
    DrawDot(points.front());
  }
}

void DcShapePainter::DrawDot(const wxPoint& point) {
  // The toolkit takes only the colour of the pen for a point, even from a transparent one.
  if (dc_.GetPen().IsNonTransparent()) dc_.DrawPoint(point);
}
