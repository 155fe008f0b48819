#include "table/ValueRange.h"

#include <cmath>

std::vector<bool> IsInRange(const DbfColContainer& column, int period, double lo, double hi) {
  std::vector<bool> in_range = column.GetUndefined(period);
  in_range.flip();
  if (column.Properties().type == ColType::integer) {
    // As doubles, so that bounds beyond 64 bits cannot overflow.
    const double low = std::ceil(lo);
    const double high = std::floor(hi);
    const std::vector<std::int64_t> values = column.GetInt64Vec(period);
    for (std::size_t i = 0; i < values.size(); ++i) {
      const auto value = static_cast<double>(values[i]);
      in_range[i] = in_range[i] && low <= value && value <= high;
    }
  } else {
    const std::vector<double> values = column.GetDoubleVec(period);
    for (std::size_t i = 0; i < values.size(); ++i) {
      in_range[i] = in_range[i] && lo <= values[i] && values[i] <= hi;
    }
  }
  return in_range;
}
