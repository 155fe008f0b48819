/*
 * Measures and draws a grid of texts. Painting and size queries both go through layOut, which
 * measures the texts anew, so no sizes are kept between calls. Both must pass isShown first,
 * because layOut indexes the texts by rows * cols without checking.
 */
#include "drawing/MyTable.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Gaps lie only between lengths: 20, 30 and 40 with a gap of 10 make 90 + 20 = 110. An empty list
// would give minus one gap, but isShown rules that out.
int TotalLength(const std::vector<int>& lengths, int gap) {
  return std::accumulate(lengths.begin(), lengths.end(), 0) +
         (static_cast<int>(lengths.size()) - 1) * gap;
}

/// None, half or all of `size`, in each direction.
wxSize AlignedShare(const wxSize& size, MyText::HorizAlignment horiz, MyText::VertAlignment vert) {
  // Multiplying before halving keeps an odd size whole at the far edge: 7 * 2 / 2 is 7, while 7 *
  // 1 / 2 rounds down to 3.
  return {size.x * horiz / 2, size.y * vert / 2};
}

}  // namespace

MyTable::MyTable(std::vector<wxString> vals, std::vector<wxColour> colors, int rows, int cols,
                 const wxFont& font, const Point& ref_pt, HorizAlignment horiz_align,
                 VertAlignment vert_align, HorizAlignment cell_h_align, VertAlignment cell_v_align,
                 int row_gap, int col_gap, int x_nudge, int y_nudge)
    : vals(std::move(vals)),
      colors(std::move(colors)),
      rows(rows),
      cols(cols),
      font(font),
      ref_pt(ref_pt.x, ref_pt.y),
      ref_pt_o(ref_pt),
      horiz_align(horiz_align),
      vert_align(vert_align),
      cell_h_align(cell_h_align),
      cell_v_align(cell_v_align),
      row_gap(row_gap),
      col_gap(col_gap) {
  setNudge(x_nudge, y_nudge);
}

void MyTable::paintSelf(wxDC& dc) {
  if (!isShown()) return;
  const Layout layout = layOut(dc);
  const wxPoint origin =
      ToPixel(ref_pt) - AlignedShare(layout.size, horiz_align, vert_align) + nudge();
  dc.SetBrush(getBrush());
  dc.SetTextForeground(getPen().GetColour());
  for (std::size_t i = 0; i < vals.size(); ++i) {
    if (colors.size() == vals.size()) dc.SetTextForeground(colors[i]);
    dc.DrawText(vals[i], origin + layout.positions[i]);
  }
  dc.SetTextForeground(*wxBLACK);
}

void MyTable::getSize(wxDC& dc, int& width, int& height) const {
  if (!isShown()) return;
  const wxSize size = layOut(dc).size;
  width = size.x;
  height = size.y;
}

bool MyTable::isShown() const {
  return !hidden && rows > 0 && cols > 0 && std::ssize(vals) == rows * cols;
}

MyTable::Layout MyTable::layOut(wxDC& dc) const {
  dc.SetPen(getPen());
  dc.SetFont(font);

  std::vector<wxSize> extents;
  std::vector<int> row_h(rows);
  std::vector<int> col_w(cols);
  for (int i = 0; i < rows * cols; ++i) {
    extents.push_back(dc.GetTextExtent(vals[i]));
    // With three columns, text 5 falls in row 5 / 3 = 1 and column 5 % 3 = 2.
    row_h[i / cols] = std::max(row_h[i / cols], extents[i].y);
    col_w[i % cols] = std::max(col_w[i % cols], extents[i].x);
  }

  Layout layout{{TotalLength(col_w, col_gap), TotalLength(row_h, row_gap)}, {}};
  // The step uses the height of the row just placed: heights 12 and 20 with a gap of 3 start at 0
  // and 15.
  for (int r = 0, y = 0; r < rows; y += row_h[r++] + row_gap) {
    for (int c = 0, x = 0; c < cols; x += col_w[c++] + col_gap) {
      // Never negative, since the column and row are at least as large as each text in them.
      const wxSize spare = wxSize(col_w[c], row_h[r]) - extents[r * cols + c];
      layout.positions.push_back(wxPoint(x, y) + AlignedShare(spare, cell_h_align, cell_v_align));
    }
  }
  return layout;
}
