#pragma once

#include <array>
#include <vector>

#include "util/Point.h"

/// One area of the benchmarks' layer.
struct Cell {
  int id = 0;
  std::array<Point, 7> ring;  ///< Clockwise and closed.
  Point point;                ///< Inside the ring.
  std::vector<int> neighbour_ids;
  std::array<double, 3> x = {};
  double y = 0;
  int events = 0;
  int base = 0;
};

/// A honeycomb with shaken vertices, in random order, from a fixed seed. 100,000 cells cover a
/// square of side 100,000, and any other number has the same density.
std::vector<Cell> MakeSyntheticLayer(int num_cells);
