#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include "drawing/MyText.h"
#include "drawing/PlexaConst.h"

/// A grid of texts, each column as wide as its widest and each row as tall as its tallest. It is
/// shown only when it is not hidden and has exactly one text for each cell.
class MyTable : public MyShape {
 public:
  using HorizAlignment = MyText::HorizAlignment;
  using VertAlignment = MyText::VertAlignment;

  MyTable() = default;
  MyTable(std::vector<wxString> vals, std::vector<wxColour> colors, int rows, int cols,
          const wxFont& font, const Point& ref_pt, HorizAlignment horiz_align,
          VertAlignment vert_align, HorizAlignment cell_h_align, VertAlignment cell_v_align,
          int row_gap, int col_gap, int x_nudge = 0, int y_nudge = 0);

  std::unique_ptr<MyShape> clone() const override { return std::make_unique<MyTable>(*this); }

  void applyScaleTrans(const MyScaleTrans& trans) override {
    ref_pt = trans.transformReal(ref_pt_o);
  }
  void paintSelf(wxDC& dc) override;

  /// Leaves `width` and `height` as they are when the table is not shown.
  void getSize(wxDC& dc, int& width, int& height) const;

  std::vector<wxString> vals;    ///< Row by row.
  std::vector<wxColour> colors;  ///< One for each text; otherwise all have the pen's colour.
  int rows = 0;
  int cols = 0;
  wxFont font = PlexaConst::small_font;
  wxRealPoint ref_pt;
  Point ref_pt_o;
  HorizAlignment horiz_align = MyText::h_center;
  VertAlignment vert_align = MyText::v_center;
  HorizAlignment cell_h_align = MyText::h_center;
  VertAlignment cell_v_align = MyText::v_center;
  int row_gap = 3;
  int col_gap = 10;
  bool hidden = false;

 private:
  struct Layout {
    wxSize size;
    std::vector<wxPoint> positions;  ///< Of the texts, from the table's top left corner.
  };

  bool isShown() const;
  /// Selects the pen and font.
  Layout layOut(wxDC& dc) const;
};
