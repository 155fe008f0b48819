#pragma once

#include <vector>

#include "table/ColumnWriting.h"
#include "table/DbfColContainer.h"

/// Which defined values of a numeric column lie within lo..hi, both ends included. An integer is
/// compared with the whole numbers within the bounds, so that 1.5..3.7 holds 2 and 3 alone, and
/// with a whole bound as it is.
std::vector<bool> IsInRange(const DbfColContainer& column, int period, const GivenNumber& lo,
                            const GivenNumber& hi);
