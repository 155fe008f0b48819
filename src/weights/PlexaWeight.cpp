/*
 * Looks for an empty neighbour list, stopping at the first one.
 */
#include "weights/PlexaWeight.h"

#include <algorithm>

bool GalWeight::HasIsolates() const {
  return std::ranges::any_of(gal, [](const GalElement& element) { return element.Size() == 0; });
}
