#pragma once

#include <optional>
#include <vector>

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "drawing/MyShape.h"
#include "drawing/PlexaConst.h"
#include "util/AxisScale.h"

/// A line with ticks, their labels and a caption: below it when its ends have the same y, and
/// otherwise on its left, reading upwards. The first tick is at the start.
///
/// The scale says which tick labels may be shown. Of those, fewer are drawn where they would run
/// together: every second, third... of them, the first kept. Within a room (`FitAxisLabels`, and
/// the axis's own) a label is moved along the axis to stay inside it, and left out when it cannot,
/// when its tick lies outside the room, or when it would meet a label of an axis laid out before. A
/// caption longer than the room is shortened with an ellipsis.
class MyAxis : public MyShape {
 public:
  /// A text as it is drawn.
  struct Label {
    wxString text;
    wxPoint start;  ///< Where the rotated text begins.
    wxRect box;
  };

  MyAxis(const wxString& caption, const AxisScale& scale, const Point& a_o, const Point& b_o,
         int x_nudge = 0, int y_nudge = 0);

  std::unique_ptr<MyShape> clone() const override { return std::make_unique<MyAxis>(*this); }

  void applyScaleTrans(const MyScaleTrans& trans) override;
  /// Lays the labels out on its own first, unless `FitAxisLabels` has just done so.
  void paintSelf(wxDC& dc) override;

  /// Chooses the labels for the next painting in the fonts of `dc`. An empty `room` is no bound.
  /// The boxes of the labels chosen are added to `taken`, and no label chosen meets one there.
  void LayOutLabels(wxDC& dc, const wxRect& room, std::vector<wxRect>& taken);
  /// The tick labels and the caption of the last painting.
  const std::vector<Label>& PaintedLabels() const { return labels_; }
  /// What the line and its ticks cover; empty when they are not drawn.
  wxRect LineBox() const;

  bool isHorizontal() const { return a_o_.y == b_o_.y; }
  /// Hides the caption too. The line and its ticks stay.
  void hideScaleLabels(bool hide) { hide_scale_labels_ = hide; }

  AxisScale scale;
  wxString caption;
  wxFont label_font = PlexaConst::small_font;
  bool hidden = false;
  /// Only the labels and the caption, as those written beside a grid of cells: no line, no ticks.
  bool labels_only = false;
  /// Pixels from the line to the tick labels and to the caption.
  int label_distance = 8;
  int caption_distance = 26;
  /// Where its labels must stay, within any room that they are laid out in. None fit in an empty
  /// one.
  std::optional<wxRect> own_room;

 private:
  /// Where a box begins along the axis, and its length there.
  struct Span {
    int start;
    int length;
  };

  /// Pixels from one tick to the next.
  double TickSpacing() const;
  Span Along(const wxRect& box) const;
  /// The pixel that is `along` the axis from its start and `out` from it on the side of the labels.
  wxPoint place(double along, int out) const;
  /// Centred on the axis's direction at `at`, on the side of the labels.
  Label MakeLabel(wxDC& dc, const wxString& text, const wxPoint& at) const;
  /// Whether the point lies in the room's extent along the axis.
  bool IsAlongWithin(const wxPoint& point, const wxRect& room) const;
  /// Moves the label along the axis into the room; false when it does not fit there.
  bool FitInto(Label& label, const wxRect& room) const;

  Point a_o_;
  Point b_o_;
  /// Whole pixels, but not kept in range: the spacing of the ticks depends on the full length.
  wxRealPoint a_;
  wxRealPoint b_;
  bool hide_scale_labels_ = false;
  bool laid_out_ = false;  ///< For the next painting.
  std::vector<Label> labels_;
  std::vector<bool> long_tick_;  ///< A tick whose label is drawn.
};

/// Lays out the labels of the axes among `shapes` in turn, all inside `room` and clear of each
/// other and of `taken`, for their next painting. Adds their boxes to `taken`.
void FitAxisLabels(const std::vector<std::unique_ptr<MyShape>>& shapes, wxDC& dc,
                   const wxRect& room, std::vector<wxRect>& taken);
