/*
 * Empties a neighbour list by replacing its vector, which drops the old capacity.
 */
#include "weights/GalElement.h"

#include <algorithm>

void GalElement::SetSize(int size) {
  neighbors_ = std::vector<int>();
  neighbors_.reserve(std::max(size, 0));
}
