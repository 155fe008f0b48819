#pragma once

#include <array>

#include <wx/font.h>
#include <wx/string.h>

#include "drawing/MyShape.h"
#include "drawing/PlexaConst.h"

class wxDC;

/// The text with lines broken between words, as far as that makes them fit `width` pixels in the
/// font of `dc`. A word wider than that keeps a line of its own.
wxString WrapBetweenWords(const wxString& text, const wxDC& dc, int width);

/// A label in the colour of its pen. Its place and direction follow the transform; its size does
/// not.
class MyText : public MyShape {
 public:
  /// Which edge of the text, before it is turned, lies at the reference point. The values count the
  /// halves of the text that come before that point.
  enum HorizAlignment { h_left = 0, h_center = 1, h_right = 2 };
  enum VertAlignment { v_top = 0, v_center = 1, v_bottom = 2 };

  MyText() = default;
  MyText(const wxString& text, const wxFont& font, const Point& ref_pt, double degs_rot = 0,
         HorizAlignment horiz_align = h_center, VertAlignment vert_align = v_center,
         int x_nudge = 0, int y_nudge = 0);

  std::unique_ptr<MyShape> clone() const override { return std::make_unique<MyText>(*this); }

  /// Where `wxDC::DrawRotatedText` must start a text of size `extent` to align it at `ref`.
  static wxPoint calcRefPoint(const wxSize& extent, const wxRealPoint& ref, double degs,
                              HorizAlignment horiz_align, VertAlignment vert_align);

  void applyScaleTrans(const MyScaleTrans& trans) override;
  /// Inside the text as it was last painted, and so never before that.
  bool pointWithin(const wxPoint& point) const override;
  void paintSelf(wxDC& dc) override;

  wxString text;
  wxFont font = PlexaConst::medium_font;
  wxRealPoint ref_pt;
  Point ref_pt_o;
  double degs_rot = 0;  ///< Counter-clockwise.
  double degs_rot_o = 0;
  HorizAlignment horiz_align = h_center;
  VertAlignment vert_align = v_center;
  bool hidden = false;

 private:
  std::array<wxPoint, 4> outline_;
};
