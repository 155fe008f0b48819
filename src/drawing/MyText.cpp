/*
 * Wraps text into lines, and places, turns and draws labels. applyScaleTrans derives the place and
 * angle on the screen from the untouched originals, so repeated transforms do not add up.
 * paintSelf draws with them and records the four corners of the drawn text, against which
 * pointWithin tests.
 */
#include "drawing/MyText.h"

#include <cmath>
#include <utility>

#include <wx/arrstr.h>
#include <wx/dc.h>

#include "drawing/PolygonGeometry.h"

wxString WrapBetweenWords(const wxString& text, const wxDC& dc, int width) {
  wxString lines;
  wxString line;
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    // The check for an empty line keeps an overlong first word from putting an empty line before
    // it.
    if (!line.empty() && dc.GetTextExtent(line + " " + word).x > width) {
      lines << std::exchange(line, {}) << "\n";
    }
    line << (line.empty() ? "" : " ") << word;
  }
  return lines + line;
}

MyText::MyText(const wxString& text, const wxFont& font, const Point& ref_pt, double degs_rot,
               HorizAlignment horiz_align, VertAlignment vert_align, int x_nudge, int y_nudge)
    : text(text),
      font(font),
      ref_pt(ref_pt.x, ref_pt.y),
      ref_pt_o(ref_pt),
      degs_rot(degs_rot),
      degs_rot_o(degs_rot),
      horiz_align(horiz_align),
      vert_align(vert_align) {
  setNudge(x_nudge, y_nudge);
}

wxPoint MyText::calcRefPoint(const wxSize& extent, const wxRealPoint& ref, double degs,
                             HorizAlignment horiz_align, VertAlignment vert_align) {
  // Offsets from the reference point in the text's own directions, y up. For 40 by 10, centred,
  // they are -20 and 5; at 90 degrees the start then lies 5 left of and 20 below the reference
  // point.
  const double dx = -extent.x * horiz_align / 2.0;
  const double dy = extent.y * vert_align / 2.0;
  const double cos = std::cos(degs * kRadiansPerDegree);
  const double sin = std::sin(degs * kRadiansPerDegree);
  return ToPixel({ref.x + (dx * cos - dy * sin), ref.y - (dx * sin + dy * cos)});
}

void MyText::applyScaleTrans(const MyScaleTrans& trans) {
  ref_pt = trans.transformReal(ref_pt_o);

  // The direction of the baseline on the screen, with y pointing up.
  const double angle = degs_rot_o / kDegreesPerRadian;
  const double u = std::cos(angle) * trans.scale_x;
  const double v = -trans.scale_y * std::sin(angle);
  const double length = std::hypot(u, v);
  constexpr double kNoDirection = 0x1p-1020;
  // Written as a negation so that a NaN length also returns here, leaving the previous angle.
  if (!(length > kNoDirection)) return;
  // acos yields only 0 to 180 degrees, so a downward direction is mirrored: u = 0, v = -1 gives
  // 90, then 270.
  degs_rot = std::acos(u / length) * kDegreesPerRadian;
  if (v < 0) degs_rot = 360 - degs_rot;
}

bool MyText::pointWithin(const wxPoint& point) const { return PointInPolygon(point, outline_); }

void MyText::paintSelf(wxDC& dc) {
  if (hidden) return;
  wxPen thin_pen = getPen();
  thin_pen.SetWidth(1);
  dc.SetPen(thin_pen);
  dc.SetBrush(getBrush());
  dc.SetFont(font);
  dc.SetTextForeground(thin_pen.GetColour());

  const wxSize extent = dc.GetTextExtent(text);
  const wxPoint start =
      calcRefPoint(extent, ref_pt + wxRealPoint(nudge()), degs_rot, horiz_align, vert_align);
  dc.DrawRotatedText(text, start, degs_rot);
  dc.SetTextForeground(*wxBLACK);

  const double cos = std::cos(degs_rot / kDegreesPerRadian);
  const double sin = std::sin(degs_rot / kDegreesPerRadian);
  const auto end_of_line = [&](const wxPoint& from) {
    return ToPixel({from.x + extent.x * cos, from.y - extent.x * sin});
  };
  const wxPoint below = ToPixel({start.x + extent.y * sin, start.y + extent.y * cos});
  // In order round the text, so that the sides do not cross.
  outline_ = {start, end_of_line(start), end_of_line(below), below};
}
