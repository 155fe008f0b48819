#pragma once

#include <vector>

/// A point for each observation, in the form of two table columns.
struct Coordinates {
  std::vector<double> x;
  std::vector<double> y;
};
