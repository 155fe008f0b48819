#pragma once

#include <optional>

#include <wx/defs.h>
#include <wx/gdicmn.h>

#include "drawing/MyScaleTrans.h"
#include "util/Box.h"

/// As a window's scroll bar takes it. All zero for a bar that is not needed.
struct ScrollBar {
  int position = 0;
  int thumb = 0;
  int range = 0;
};

/// Which part of its model a canvas shows: all of it, or the window that zooming, panning and
/// scrolling have led to. That window stays within the sizes that a transform can resolve.
class Viewport {
 public:
  struct Layout {
    Box extent;
    ScreenMargins margins;
    wxSize size;
    bool fixed_aspect_ratio = false;
  };

  /// The window stays.
  void SetLayout(const Layout& layout) { layout_ = layout; }
  const wxSize& size() const { return layout_.size; }

  bool is_pan_zoom() const { return window_.has_value(); }
  Box window() const { return window_.value_or(WidenEmptyExtent(layout_.extent)); }

  MyScaleTrans Trans() const { return Fit(window()); }
  MyScaleTrans UnzoomedTrans() const { return Fit(layout_.extent); }

  // Each takes the pixels at which a drag began and ended, and returns whether it could be used.

  /// To the dragged box, which needs both a width and a height.
  [[nodiscard]] bool ZoomIn(const wxPoint& from, const wxPoint& to);
  /// About the centre, so far that the old window would fill the box in one direction.
  [[nodiscard]] bool ZoomOut(const wxPoint& from, const wxPoint& to);
  /// The picture follows the drag.
  [[nodiscard]] bool Pan(const wxPoint& from, const wxPoint& to);

  void Reset() { window_.reset(); }

  /// Where the window lies in the unzoomed picture. A unit is a pixel, or more at a deep zoom.
  ScrollBar Bar(wxOrientation orientation) const;
  /// Returns whether the window has moved.
  [[nodiscard]] bool ScrollTo(wxOrientation orientation, int position);

 private:
  /// The unzoomed picture along one axis, in the pixels of the zoomed one.
  struct Track {
    double before;  ///< What lies before the visible part.
    double visible;
    double length;
    double unit;  ///< Of the scroll bar.
  };

  MyScaleTrans Fit(const Box& box) const;
  Track TrackAlong(wxOrientation orientation) const;
  bool MovePicture(const wxRealPoint& pixels);
  bool Show(Box window);

  Layout layout_;
  std::optional<Box> window_;
};
