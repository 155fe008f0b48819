/*
 * Keeps dirty tiles as bits, one word for each row of the grid, and turns them back into
 * rectangles, one for each run of neighbouring tiles in a row.
 */
#include "drawing/DirtyArea.h"

#include <bit>

// The added 1 keeps tiles from having size 0 and lets 64 of them span the picture: a width of 640
// gives tiles of 11, or 704 in all.
DirtyArea::DirtyArea(const wxSize& size)
    : size_(size), tile_(size.x / kTilesAcross + 1, size.y / kTilesAcross + 1) {}

DirtyArea DirtyArea::Whole(const wxSize& size) {
  DirtyArea area(size);
  area.Add(wxRect(size));
  return area;
}

bool DirtyArea::IsEmpty() const { return rows_ == DirtyArea().rows_; }

bool DirtyArea::IsWhole() const { return rows_ == Whole(size_).rows_; }

std::vector<wxRect> DirtyArea::Rects() const {
  std::vector<wxRect> rects;
  for (int row = 0; row < kTilesAcross; ++row) {
    for (Row bits = rows_[row]; bits != 0;) {
      const int first = std::countr_zero(bits);
      const int count = std::countr_one(bits >> first);
      const wxRect run(first * tile_.x, row * tile_.y, count * tile_.x, tile_.y);
      rects.push_back(run.Intersect(wxRect(size_)));
      // The carry runs through the lowest run of ones, and clears it.
      bits &= bits + (Row{1} << first);
    }
  }
  return rects;
}
