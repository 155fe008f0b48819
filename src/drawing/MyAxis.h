#pragma once

#include <wx/font.h>
#include <wx/string.h>

#include "drawing/MyShape.h"
#include "drawing/PlexaConst.h"
#include "util/AxisScale.h"

/// A line with ticks, their labels and a caption: below it when its ends have the same y, and
/// otherwise on its left, reading upwards. The first tick is at the start.
class MyAxis : public MyShape {
 public:
  MyAxis(const wxString& caption, const AxisScale& scale, const Point& a_o, const Point& b_o,
         int x_nudge = 0, int y_nudge = 0);

  std::unique_ptr<MyShape> clone() const override { return std::make_unique<MyAxis>(*this); }

  void applyScaleTrans(const MyScaleTrans& trans) override;
  void paintSelf(wxDC& dc) override;

  bool isHorizontal() const { return a_o_.y == b_o_.y; }
  /// Hides the caption too. The line and its ticks stay.
  void hideScaleLabels(bool hide) { hide_scale_labels_ = hide; }

  AxisScale scale;
  wxString caption;
  wxFont label_font = PlexaConst::small_font;
  bool hidden = false;

 private:
  /// The pixel that is `along` the axis from its start and `out` from it on the side of the labels.
  wxPoint place(double along, int out) const;
  void paintLabel(wxDC& dc, const wxString& text, const wxPoint& at) const;

  Point a_o_;
  Point b_o_;
  /// Whole pixels, but not kept in range: the spacing of the ticks depends on the full length.
  wxRealPoint a_;
  wxRealPoint b_;
  bool hide_scale_labels_ = false;
};
