/*
 * Turns plain lists of neighbours into a GalArray, one element from each.
 */
#pragma once

#include <vector>

#include "weights/GalElement.h"

inline GalArray Gal(const std::vector<std::vector<int>>& lists) {
  return GalArray(lists.begin(), lists.end());
}
