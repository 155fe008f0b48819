#pragma once

#include <span>

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "drawing/MyShape.h"

/// How a painter draws. A colour that is not set is not drawn.
struct ShapeStyle {
  wxColour fill{};
  wxColour outline{};    ///< One pixel wide. Also the colour of lines and dots.
  bool hatched = false;  ///< Crossed diagonals of `fill`, between which the picture shows.
};

/// Draws many shapes in a few styles. A canvas is written against this class, and so need not know
/// whether it draws smoothly, quickly (see `PaintRoute`) or into an SVG file.
class ShapePainter {
 public:
  virtual ~ShapePainter() = default;

  /// Holds every pixel that drawing the shape can change, on either route.
  static wxRect Reach(const MyShape& shape) {
    const wxRect box = shape.screenBox();
    if (box.IsEmpty()) return {};
    return {box.x - kFringe, box.y - kFringe, box.width + 2 * kFringe, box.height + 2 * kFringe};
  }

  virtual void SetStyle(const ShapeStyle& style) = 0;

  /// Costs next to nothing for a shape outside the area being painted.
  void Draw(const MyShape& shape) {
    const wxRect reach = Reach(shape);
    if (reach.x < area_.x + area_.width && reach.x + reach.width > area_.x &&
        reach.y < area_.y + area_.height && reach.y + reach.height > area_.y) {
      shape.paintWith(*this);
    }
  }

  // What shapes are made of. Coordinates must be in the pixel range.

  /// A dot when the radius is 0.
  virtual void DrawCircle(const wxPoint& center, int radius) = 0;
  /// The outline lies inside the rectangle. Nothing is drawn for an empty one.
  virtual void DrawRectangle(const wxRect& rect) = 0;
  /// `count` divides the points into rings of at least two, filled by the even-odd rule.
  virtual void DrawPolygon(std::span<const wxPoint> points, std::span<const int> count) = 0;
  /// A dot when there is one point.
  virtual void DrawLines(std::span<const wxPoint> points) = 0;

 protected:
  explicit ShapePainter(const wxRect& area) : area_(area) {}

  const wxRect& area() const { return area_; }

 private:
  /// How far antialiasing spreads a line.
  static constexpr int kFringe = 1;

  wxRect area_;
};
