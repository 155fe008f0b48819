#pragma once

#include "analysis/calculator/Operators.h"
#include "weights/GalElement.h"

/// The mean of each observation's neighbours, its own value aside. Undefined, and 0, for one
/// without neighbours or with a neighbour whose value is undefined.
CalcValues SpatialLag(const GalArray& weights, const CalcValues& x);
