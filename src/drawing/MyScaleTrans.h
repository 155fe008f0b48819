#pragma once

#include <algorithm>

#include <wx/gdicmn.h>

#include "drawing/PixelRange.h"
#include "util/Box.h"
#include "util/Point.h"

/// In pixels, which need not be whole: a grid of cells divides its window evenly.
struct ScreenSize {
  double width = 0;
  double height = 0;
};

struct ScreenMargins {
  double top = 0;
  double bottom = 0;
  double left = 0;
  double right = 0;
};

/// `box`, grown about its centre where it has no width or no height: to a square, of side 1 for a
/// single point.
Box WidenEmptyExtent(const Box& box);

/// Takes model coordinates, whose y points up, to pixels, whose y points down.
struct MyScaleTrans {
  double scale_x = 1;
  double scale_y = 1;  ///< Negative in every fitted transform.
  double trans_x = 0;
  double trans_y = 0;

  /// Fits `box` inside the margins: stretched, or centred at one scale for both axes. It fills the
  /// room there is, unless `target` asks for a size that is at most a pixel larger than that room.
  /// An empty box is widened and the room is at least one pixel, so the scales are always usable.
  static MyScaleTrans CalcAffineParams(const Box& box, ScreenMargins margins, ScreenSize screen,
                                       bool fixed_aspect_ratio, ScreenSize target = {});

  /// The size at which a fitted box is drawn.
  ScreenSize imageSize(const Box& box) const;

  double max_scale() const { return std::max(scale_x, scale_y); }

  wxRealPoint transformReal(const Point& model) const {
    return {model.x * scale_x + trans_x, model.y * scale_y + trans_y};
  }
  wxPoint transform(const Point& model) const { return ToPixel(transformReal(model)); }
  double transformLength(double model_length) const { return model_length * max_scale(); }

  Point transformBack(const wxPoint& screen) const {
    return {(screen.x - trans_x) / scale_x, (screen.y - trans_y) / scale_y};
  }
};
