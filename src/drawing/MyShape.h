#pragma once

#include <memory>

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/region.h>

#include "drawing/MyScaleTrans.h"
#include "util/Point.h"

class ShapePainter;

/// A shape that is given only a pen or a nudge is filled with this blue.
struct MyShapeAttribs {
  wxBrush brush = *wxBLUE_BRUSH;
  wxPen pen = *wxBLACK_PEN;  ///< Also the colour of text.
  int x_nudge = 0;           ///< Pixels added when the shape paints itself.
  int y_nudge = 0;
};

/// Something that a view draws. It is built in model coordinates (the members that end in `_o`) and
/// keeps its place on the screen as of the last `applyScaleTrans`; until the first, model units are
/// taken for pixels.
class MyShape {
 public:
  virtual ~MyShape() = default;
  virtual std::unique_ptr<MyShape> clone() const = 0;

  wxPoint GetCenter() const { return center; }
  Point GetCenterO() const { return center_o; }

  virtual void applyScaleTrans(const MyScaleTrans& trans) { center = trans.transform(center_o); }

  /// Hit tests, in pixels. They ignore the nudge, except for a text.
  virtual bool pointWithin(const wxPoint&) const { return false; }
  virtual bool regionWithin(const wxRegion&) const { return false; }

  /// With the shape's own pen, brush and nudge.
  virtual void paintSelf(wxDC& dc) = 0;

  /// In the painter's style and without the nudge. Only the kinds that can be selected draw this
  /// way: points, circles, rectangles, polygons and polylines.
  virtual void paintWith(ShapePainter&) const {}
  /// The pixels that `paintWith` draws through; empty when it draws nothing.
  virtual wxRect screenBox() const { return {}; }

  void setNudge(int x, int y);
  void setPen(const wxPen& pen) { ownAttribs().pen = pen; }
  void setBrush(const wxBrush& brush) { ownAttribs().brush = brush; }

  const wxPen& getPen() const;
  const wxBrush& getBrush() const;
  int getXNudge() const { return attribs_ ? attribs_->x_nudge : 0; }
  int getYNudge() const { return attribs_ ? attribs_->y_nudge : 0; }

  wxPoint center;
  Point center_o;

 protected:
  /// Both are a shade off the true factors, which truncation turns into a pixel at a right angle.
  static constexpr double kRadiansPerDegree = 0.0174532925;
  static constexpr double kDegreesPerRadian = 57.2957796;

  MyShape() = default;
  explicit MyShape(const Point& model_center);
  MyShape(const MyShape& other) { *this = other; }
  /// Keeps this shape's attributes when `other` has none: a view styles a line once, then moves it
  /// by assignment.
  MyShape& operator=(const MyShape& other);

  wxPoint nudge() const { return {getXNudge(), getYNudge()}; }
  void selectPenAndBrush(wxDC& dc) const;

 private:
  MyShapeAttribs& ownAttribs();

  std::unique_ptr<MyShapeAttribs> attribs_;  ///< Null in the shapes of a layer, which are many.
};
