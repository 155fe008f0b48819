#include "drawing/MyAxis.h"

#include <cmath>

#include "drawing/DcShapePainter.h"
#include "drawing/MyText.h"
#include "util/ScreenGeometry.h"

namespace {

// Pixels from the line.
constexpr int kLabelledTick = 5;
constexpr int kBareTick = 3;
constexpr int kLabelDistance = 8;
constexpr int kCaptionDistance = 26;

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
}

void MyAxis::paintSelf(wxDC& dc) {
  if (hidden) return;
  selectPenAndBrush(dc);
  dc.SetFont(label_font);
  const wxRealPoint offset(nudge());
  DcShapePainter(dc).DrawLines(CutToPixelRange({a_ + offset, b_ + offset}, PathKind::open));

  const double length = GenUtils::DistanceRealPts(a_, b_);
  const double spacing = scale.scale_range != 0 ? length / scale.scale_range * scale.tic_inc : 0;
  for (std::size_t i = 0; i < scale.tics.size(); ++i) {
    const double along = i * spacing;
    const bool labelled = scale.tics_show[i];
    dc.DrawLine(place(along, 0), place(along, labelled ? kLabelledTick : kBareTick));
    if (labelled) {
      paintLabel(dc, wxString::FromUTF8(scale.tics_str[i]), place(along, kLabelDistance));
    }
  }

  const double middle = std::trunc((isHorizontal() ? b_.x - a_.x : a_.y - b_.y) / 2);
  paintLabel(dc, caption, place(middle, kCaptionDistance));
}

wxPoint MyAxis::place(double along, int out) const {
  const wxRealPoint step = isHorizontal() ? wxRealPoint(along, out) : wxRealPoint(-out, -along);
  return ToPixel(a_ + wxRealPoint(nudge()) + step);
}

void MyAxis::paintLabel(wxDC& dc, const wxString& text, const wxPoint& at) const {
  if (hide_scale_labels_) return;
  const double degs = isHorizontal() ? 0 : 90;
  const auto edge = isHorizontal() ? MyText::v_top : MyText::v_bottom;
  dc.DrawRotatedText(
      text, MyText::calcRefPoint(dc.GetTextExtent(text), at, degs, MyText::h_center, edge), degs);
}
