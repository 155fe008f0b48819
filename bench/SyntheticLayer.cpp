/*
 * Makes a reproducible layer of six-sided cells with spatially dependent values. `Honeycomb` lays
 * out shared vertices and derives rings and neighbours from row and column numbers, `DrawValues`
 * fills in the variables, and a permutation then mixes the records. All random numbers come from
 * one `Draws`, so adding, removing or moving a draw changes everything drawn after it.
 */
#include "bench/SyntheticLayer.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "util/Randik.h"

namespace {

constexpr int kSeed = -20'260;
// A cell covers 100,000 square units, so its side is about 316.
const double kCellSize = std::sqrt(100'000.0);

class Draws {
 public:
  double Between(double low, double high) {
    // The added half keeps a draw of 0 off `low`, so that `Normal` does not take the logarithm of
    // zero.
    return low + (high - low) * (random_.NextInt() + 0.5) / Randik::kModulus;
  }

  /// Box and Muller's method.
  double Normal() {
    const double radius = std::sqrt(-2 * std::log(Between(0, 1)));
    return radius * std::cos(Between(0, 2 * std::numbers::pi));
  }

  /// A point within `reach` of (x, y) along each axis; all three count cells.
  Point Near(double x, double y, double reach) {
    x += Between(-reach, reach);
    y += Between(-reach, reach);
    return {x * kCellSize, y * kCellSize};
  }

  std::vector<int> Permutation(int n) { return random_.NewPermutation(n); }

 private:
  Randik random_{kSeed};
};

/// Cells laid like bricks: odd rows are shifted by half a cell, and the last row may be short.
class Honeycomb {
 public:
  Honeycomb(int num_cells, Draws& draws)
      : num_cells_(num_cells), columns_(static_cast<int>(std::ceil(std::sqrt(num_cells)))) {
    const int rows = (num_cells + columns_ - 1) / columns_;
    lines_.resize(rows + 1);
    for (int line = 0; line <= rows; ++line) {
      // An even row uses the vertices 0 to 2 * columns_; the one beyond serves the odd rows, which
      // start one vertex later.
      for (int i = 0; i <= 2 * columns_ + 1; ++i) {
        // Neighbouring vertices differ by 1/3 in height. Shaking changes that by at most 0.28, so
        // the zigzag always keeps its direction.
        const double zigzag = ((i + line) % 2 == 0 ? 1 : -1) / 6.0;
        lines_[line].push_back(draws.Near(i / 2.0, line + zigzag, 0.14));
      }
    }
  }

  Cell MakeCell(int index, Draws& draws) const {
    const int row = index / columns_;
    const int column = index % columns_;
    const int left = 2 * column + row % 2;
    const std::vector<Point>& below = lines_[row];
    const std::vector<Point>& above = lines_[row + 1];

    Cell cell;
    cell.id = index + 1;
    cell.ring = {below[left],     above[left],     above[left + 1], above[left + 2],
                 below[left + 2], below[left + 1], below[left]};
    cell.point = draws.Near((left + 1) / 2.0, row + 0.5, 0.2);

    // With four columns and ten cells, index 5 is row 1, column 1, and its neighbours have the ids
    // 5, 7, 2, 3 and 10. The sixth would be 11, which does not exist.
    const int shift = row % 2;
    for (const auto& [r, c] : {std::pair{row, column - 1},
                               {row, column + 1},
                               {row - 1, column + shift - 1},
                               {row - 1, column + shift},
                               {row + 1, column + shift - 1},
                               {row + 1, column + shift}}) {
      // The column is tested by itself, since column -1 would otherwise wrap to the end of the row
      // before.
      if (r < 0 || c < 0 || c >= columns_ || r * columns_ + c >= num_cells_) continue;
      cell.neighbour_ids.push_back(r * columns_ + c + 1);
    }
    return cell;
  }

 private:
  const int num_cells_;
  const int columns_;
  std::vector<std::vector<Point>> lines_;  ///< The vertices between two rows, two to a cell.
};

/// Solves y = 0.5 W y + Xb + e for cells in the order of their ids. Each sweep at least halves the
/// error.
void DrawValues(std::vector<Cell>& cells, Draws& draws) {
  constexpr double kLag = 0.5;
  constexpr int kSweeps = 40;

  std::vector<double> own_part;
  for (Cell& cell : cells) {
    for (double& x : cell.x) x = draws.Between(0, 10);
    own_part.push_back(30 + cell.x[0] + 0.5 * cell.x[1] - 0.8 * cell.x[2] + 2 * draws.Normal());
    cell.base = static_cast<int>(draws.Between(500, 5000));
    cell.events = static_cast<int>(cell.base * draws.Between(0.002, 0.05));
  }

  for (int sweep = 0; sweep < kSweeps; ++sweep) {
    for (Cell& cell : cells) {
      double lag = 0;
      for (const int id : cell.neighbour_ids) {
        // Uses the values already renewed in this sweep. A cell without neighbours skips the loop,
        // so nothing is divided by zero and its lag is 0.
        lag += cells[id - 1].y / static_cast<double>(cell.neighbour_ids.size());
      }
      cell.y = own_part[cell.id - 1] + kLag * lag;
    }
  }
}

}  // namespace

std::vector<Cell> MakeSyntheticLayer(int num_cells) {
  Draws draws;
  const Honeycomb honeycomb(num_cells, draws);
  std::vector<Cell> cells;
  for (int i = 0; i < num_cells; ++i) cells.push_back(honeycomb.MakeCell(i, draws));
  DrawValues(cells, draws);

  // Shuffled only now, because `DrawValues` finds a cell at its id less one. Neighbours are stored
  // as ids, so they stay right in any order.
  std::vector<Cell> shuffled;
  for (const int i : draws.Permutation(num_cells)) shuffled.push_back(std::move(cells[i]));
  return shuffled;
}
