#pragma once

#include <cstdint>

#include "analysis/cartogram/DorlingCartogram.h"

/// A clock that moves on by `step` milliseconds at each reading, as on a machine where every
/// improvement of a cartogram takes that long, however many iterations it runs. Each copy keeps
/// its own time, so cartograms on different threads do not share it.
inline MillisecondClock SteppingClock(std::int64_t step) {
  return [now = std::int64_t{0}, step]() mutable { return now += step; };
}
