/*
 * Draws an axis with its ticks, caption and tick labels, leaving out labels that would overlap or
 * leave their room. Layout and painting are separate steps: FitAxisLabels can lay out several axes
 * against one list of taken boxes, and paintSelf then draws the result. An axis that was not laid
 * out beforehand does it itself while painting, with no outer room and no regard for others.
 * Positions are given as a distance along the axis and one outwards, which `place` turns into
 * pixels for either direction.
 */
#include "drawing/MyAxis.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include <wx/control.h>

#include "drawing/DcShapePainter.h"
#include "drawing/MyText.h"
#include "util/ScreenGeometry.h"

namespace {

// Pixels from the line.
constexpr int kLabelledTick = 5;
constexpr int kBareTick = 3;
/// The least space between two labels along the axis.
constexpr const char* kLabelGap = "  ";

bool MeetsAny(const wxRect& box, const std::vector<wxRect>& boxes) {
  return std::ranges::any_of(boxes, [&](const wxRect& other) { return other.Intersects(box); });
}

}  // namespace

MyAxis::MyAxis(const wxString& caption, const AxisScale& scale, const Point& a_o, const Point& b_o,
               int x_nudge, int y_nudge)
    : scale(scale), caption(caption), a_o_(a_o), b_o_(b_o) {
  setNudge(x_nudge, y_nudge);
  MyAxis::applyScaleTrans({});
}

void MyAxis::applyScaleTrans(const MyScaleTrans& trans) {
  a_ = Truncated(trans.transformReal(a_o_));
  b_ = Truncated(trans.transformReal(b_o_));
  // Labels placed for the old ends would no longer match the ticks.
  laid_out_ = false;
}

void MyAxis::paintSelf(wxDC& dc) {
  if (hidden) return;
  if (!laid_out_) {
    std::vector<wxRect> taken;
    LayOutLabels(dc, {}, taken);
  }
  // A layout serves one painting. The next needs a new call of FitAxisLabels, or falls back to the
  // layout above.
  laid_out_ = false;
  selectPenAndBrush(dc);
  dc.SetFont(label_font);
  if (!labels_only) {
    const wxRealPoint offset(nudge());
    DcShapePainter(dc).DrawLines(CutToPixelRange({a_ + offset, b_ + offset}, PathKind::open));
    const double spacing = TickSpacing();
    for (std::size_t i = 0; i < scale.tics.size(); ++i) {
      const double along = i * spacing;
      dc.DrawLine(place(along, 0), place(along, long_tick_[i] ? kLabelledTick : kBareTick));
    }
  }
  const double degs = isHorizontal() ? 0 : 90;
  for (const Label& label : labels_) dc.DrawRotatedText(label.text, label.start, degs);
}

void MyAxis::LayOutLabels(wxDC& dc, const wxRect& room, std::vector<wxRect>& taken) {
  laid_out_ = true;
  labels_.clear();
  long_tick_.assign(scale.tics.size(), false);
  // Without labels the scale itself says which ticks are long; otherwise only those whose label
  // found a place are.
  if (hidden || hide_scale_labels_) {
    for (std::size_t i = 0; i < long_tick_.size() && i < scale.tics_show.size(); ++i) {
      long_tick_[i] = scale.tics_show[i];
    }
    return;
  }
  wxRect within = room;
  if (own_room) {
    // An empty `room` stands for no bound, so it must not be intersected.
    within = room.IsEmpty() ? *own_room : room.Intersect(*own_room);
    // Else an empty room would be no bound.
    if (within.IsEmpty()) return;
  }
  // The text extents measured below depend on the font.
  dc.SetFont(label_font);

  // Pixel rows grow downwards, so a vertical axis has its start a_ below its end b_.
  const double middle = std::trunc((isHorizontal() ? b_.x - a_.x : a_.y - b_.y) / 2);
  const wxPoint caption_at = place(middle, caption_distance);
  Label title = MakeLabel(dc, caption, caption_at);
  const int room_length = isHorizontal() ? within.width : within.height;
  if (!within.IsEmpty() && Along(title.box).length > room_length) {
    title =
        MakeLabel(dc, wxControl::Ellipsize(caption, dc, wxELLIPSIZE_END, room_length), caption_at);
  }
  // An ellipsis alone says nothing.
  const bool readable = !caption.empty() && title.text != "...";
  // The caption is placed before the tick labels, which then have to keep clear of it.
  if (readable && FitInto(title, within) && !MeetsAny(title.box, taken)) {
    labels_.push_back(title);
    taken.push_back(title.box);
  }

  // Those of the scale's shown labels that fit where they belong.
  const double spacing = TickSpacing();
  std::vector<std::size_t> shown;
  std::vector<std::optional<Label>> placed(scale.tics.size());
  for (std::size_t i = 0; i < scale.tics.size() && i < scale.tics_str.size(); ++i) {
    if (i >= scale.tics_show.size() || !scale.tics_show[i]) continue;
    // Kept even if its label finds no place below, so that the thinning counts in even steps. With
    // step 2, ticks 0 to 4 offer 0, 2 and 4; if 2 has no place, 0 and 4 remain.
    shown.push_back(i);
    // Moved along the axis to a tick that is not in the room, a label would name another place.
    if (!within.IsEmpty() && !IsAlongWithin(place(i * spacing, 0), within)) continue;
    Label label =
        MakeLabel(dc, wxString::FromUTF8(scale.tics_str[i]), place(i * spacing, label_distance));
    if (FitInto(label, within) && !MeetsAny(label.box, taken)) placed[i] = label;
  }

  // Every step-th of them, from the first, with a gap between neighbours.
  const int gap = dc.GetTextExtent(kLabelGap).x;
  std::vector<std::size_t> chosen;
  // Ends at the latest with a step that takes the first label alone, which has no neighbour to
  // touch. With ticks 20 pixels apart, labels 30 long and a gap of 6, step 1 fails, as 36 exceeds
  // 20, and step 2 passes with 40.
  for (std::size_t step = 1; step <= std::max<std::size_t>(shown.size(), 1); ++step) {
    chosen.clear();
    for (std::size_t k = 0; k < shown.size(); k += step) {
      if (placed[shown[k]]) chosen.push_back(shown[k]);
    }
    const auto apart = [&](std::size_t before, std::size_t after) {
      const Span first = Along(placed[before]->box);
      const Span second = Along(placed[after]->box);
      // Both orders are tested, because later ticks of a vertical axis lie at smaller y.
      return first.start + first.length + gap <= second.start ||
             second.start + second.length + gap <= first.start;
    };
    if (std::ranges::adjacent_find(chosen, std::not_fn(apart)) == chosen.end()) break;
  }
  for (const std::size_t i : chosen) {
    long_tick_[i] = true;
    labels_.push_back(*placed[i]);
    taken.push_back(placed[i]->box);
  }
}

wxRect MyAxis::LineBox() const {
  if (hidden || labels_only) return {};
  wxRect box(place(0, 0), place(GenUtils::DistanceRealPts(a_, b_), 0));
  const double spacing = TickSpacing();
  for (std::size_t i = 0; i < scale.tics.size(); ++i) {
    // Counts each tick as a long one, so the box does not depend on which labels were placed.
    box.Union(wxRect(place(i * spacing, 0), place(i * spacing, kLabelledTick)));
  }
  return box;
}

double MyAxis::TickSpacing() const {
  const double length = GenUtils::DistanceRealPts(a_, b_);
  // An axis of 300 pixels with a range of 60 and a tick every 10 has ticks 50 pixels apart. A
  // range of 0 puts them all at the start.
  return scale.scale_range != 0 ? length / scale.scale_range * scale.tic_inc : 0;
}

MyAxis::Span MyAxis::Along(const wxRect& box) const {
  return isHorizontal() ? Span{box.x, box.width} : Span{box.y, box.height};
}

wxPoint MyAxis::place(double along, int out) const {
  // Outwards is down from a horizontal axis and left of a vertical one. From (100, 200), place(50,
  // 5) is (150, 205) or (95, 150).
  const wxRealPoint step = isHorizontal() ? wxRealPoint(along, out) : wxRealPoint(-out, -along);
  return ToPixel(a_ + wxRealPoint(nudge()) + step);
}

MyAxis::Label MyAxis::MakeLabel(wxDC& dc, const wxString& text, const wxPoint& at) const {
  const wxSize extent = dc.GetTextExtent(text);
  if (isHorizontal()) {
    const wxPoint start = MyText::calcRefPoint(extent, at, 0, MyText::h_center, MyText::v_top);
    return {text, start, wxRect(start, extent)};
  }
  // Turned a quarter counter-clockwise about its start: it runs upwards, its top to the left.
  const wxPoint start = MyText::calcRefPoint(extent, at, 90, MyText::h_center, MyText::v_bottom);
  return {text, start, wxRect(start.x, start.y - extent.x, extent.y, extent.x)};
}

bool MyAxis::IsAlongWithin(const wxPoint& point, const wxRect& room) const {
  return isHorizontal() ? room.x <= point.x && point.x <= room.GetRight()
                        : room.y <= point.y && point.y <= room.GetBottom();
}

// Moves the label only along the axis, so one that sticks out across it still fails. In a room
// from 0 to 99, a label of 20 at 90 would end at 109 and is moved to 80. The label may have been
// moved even when the answer is false.
bool MyAxis::FitInto(Label& label, const wxRect& room) const {
  if (room.IsEmpty()) return true;
  wxRect& box = label.box;
  const bool horizontal = isHorizontal();
  const int low = horizontal ? room.x : room.y;
  const int high = horizontal ? room.GetRight() : room.GetBottom();
  const Span span = Along(box);
  if (span.length > high - low + 1) return false;
  const int shift =
      std::max(low - span.start, 0) + std::min(high - (span.start + span.length - 1), 0);
  const wxPoint move = horizontal ? wxPoint(shift, 0) : wxPoint(0, shift);
  box.Offset(move);
  label.start += move;
  return room.Contains(box);
}

// Axes earlier in `shapes` get their labels first, and later ones must avoid them and whatever the
// caller put in `taken`.
void FitAxisLabels(const std::vector<std::unique_ptr<MyShape>>& shapes, wxDC& dc,
                   const wxRect& room, std::vector<wxRect>& taken) {
  for (const auto& shape : shapes) {
    if (auto* const axis = dynamic_cast<MyAxis*>(shape.get())) axis->LayOutLabels(dc, room, taken);
  }
}
