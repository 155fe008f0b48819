/*
 * Parses a grid's size and box from text, and cuts a range into equal steps.
 */
#include "io/GridBox.h"

#include <istream>

std::optional<GridBox> ReadGridBox(std::istream& in) {
  GridBox grid;
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  if (!(in >> grid.columns >> grid.rows >> x_min >> y_min >> x_max >> y_max)) return std::nullopt;
  grid.box = Box(Point(x_min, y_min), Point(x_max, y_max));
  return grid;
}

std::vector<double> MakeGridBreaks(double min, double max, std::int64_t count) {
  std::vector<double> breaks(count + 1, min);
  const double step = (max - min) / static_cast<double>(count);
  for (std::int64_t i = 1; i < count; ++i) breaks[i] = breaks[i - 1] + step;
  // The sum of rounded steps can miss `max`, so the last break is assigned and not added up.
  breaks[count] = max;
  return breaks;
}
