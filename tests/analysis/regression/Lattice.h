#pragma once

#include "weights/GalElement.h"

/// Rook neighbours on a square of `side` by `side` cells, numbered row by row.
inline GalArray Lattice(int side) {
  GalArray gal(side * side);
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) {
      GalElement& e = gal[r * side + c];
      if (r > 0) e.Push((r - 1) * side + c);
      if (c > 0) e.Push(r * side + c - 1);
      if (c + 1 < side) e.Push(r * side + c + 1);
      if (r + 1 < side) e.Push((r + 1) * side + c);
    }
  }
  return gal;
}
