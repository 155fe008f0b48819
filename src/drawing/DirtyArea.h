#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include <wx/gdicmn.h>

/// The parts of a picture that must be drawn again, as tiles of a fixed grid. One rectangle around
/// scattered changes would be the whole picture.
class DirtyArea {
 public:
  /// Nothing is dirty.
  explicit DirtyArea(const wxSize& size = {});
  static DirtyArea Whole(const wxSize& size);

  bool IsEmpty() const;
  bool IsWhole() const;

  void Add(const wxRect& rect) {
    const Tiles tiles = TilesOf(rect);
    for (int row = tiles.first_row; row <= tiles.last_row; ++row) rows_[row] |= tiles.columns;
    if (tiles.columns == 0) return;
    near_min_ = {std::min(near_min_.x, rect.x - tile_.x), std::min(near_min_.y, rect.y - tile_.y)};
    near_max_ = {std::max(near_max_.x, rect.x + rect.width + tile_.x),
                 std::max(near_max_.y, rect.y + rect.height + tile_.y)};
  }

  bool Touches(const wxRect& rect) const {
    // Most shapes lie far from a brush, and in no order that would let four branches be foreseen.
    if ((rect.x > near_max_.x) | (rect.x + rect.width < near_min_.x) | (rect.y > near_max_.y) |
        (rect.y + rect.height < near_min_.y)) {
      return false;
    }
    const Tiles tiles = TilesOf(rect);
    for (int row = tiles.first_row; row <= tiles.last_row; ++row) {
      if (rows_[row] & tiles.columns) return true;
    }
    return false;
  }

  /// They cover the dirty tiles, lie in the picture and do not overlap.
  std::vector<wxRect> Rects() const;

 private:
  using Row = std::uint64_t;  ///< A bit for each tile.
  static constexpr int kTilesAcross = 64;

  struct Tiles {
    int first_row = 0;
    int last_row = -1;
    Row columns = 0;
  };

  Tiles TilesOf(const wxRect& rect) const {
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, size_.x) - 1;
    const int bottom = std::min(rect.y + rect.height, size_.y) - 1;
    if (left > right || top > bottom) return {};
    return {top / tile_.y, bottom / tile_.y,
            ~Row{0} << left / tile_.x & ~Row{0} >> (kTilesAcross - 1 - right / tile_.x)};
  }

  wxSize size_;
  wxSize tile_;
  std::array<Row, kTilesAcross> rows_{};
  // The corners of a box that holds every dirty tile.
  wxPoint near_min_{INT_MAX, INT_MAX};
  wxPoint near_max_{INT_MIN, INT_MIN};
};
