#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <vector>

#include "util/Box.h"

/// What a grid's box file holds: the number of columns, the number of rows, and the corners of the
/// box as xmin, ymin, xmax and ymax, between blanks.
struct GridBox {
  std::int64_t columns = 0;
  std::int64_t rows = 0;
  Box box;
};

/// Nothing unless all six numbers could be read. What follows them is ignored.
std::optional<GridBox> ReadGridBox(std::istream& in);

/// `count` + 1 boundaries from `min` to `max`, which are the first and the last exactly.
std::vector<double> MakeGridBreaks(double min, double max, std::int64_t count);
