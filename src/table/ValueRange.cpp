#include "table/ValueRange.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

using Int64Limits = std::numeric_limits<std::int64_t>;

/// 2^63, the first whole number beyond the type.
constexpr double kBeyondInt64 = 9223372036854775808.0;

/// The least integer at or above the bound; nothing when there is none.
std::optional<std::int64_t> LowestWithin(const GivenNumber& bound) {
  if (bound.whole) return bound.whole;
  const double low = std::ceil(bound.real);
  if (low >= kBeyondInt64) return std::nullopt;
  return low < -kBeyondInt64 ? Int64Limits::min() : static_cast<std::int64_t>(low);
}

/// The greatest integer at or below the bound; nothing when there is none.
std::optional<std::int64_t> HighestWithin(const GivenNumber& bound) {
  if (bound.whole) return bound.whole;
  const double high = std::floor(bound.real);
  if (high < -kBeyondInt64) return std::nullopt;
  return high >= kBeyondInt64 ? Int64Limits::max() : static_cast<std::int64_t>(high);
}

}  // namespace

std::vector<bool> IsInRange(const DbfColContainer& column, int period, const GivenNumber& lo,
                            const GivenNumber& hi) {
  std::vector<bool> in_range = column.GetUndefined(period);
  in_range.flip();
  if (column.Properties().type == ColType::integer) {
    const std::optional<std::int64_t> low = LowestWithin(lo);
    const std::optional<std::int64_t> high = HighestWithin(hi);
    const std::vector<std::int64_t> values = column.GetInt64Vec(period);
    for (std::size_t i = 0; i < values.size(); ++i) {
      in_range[i] = in_range[i] && low && high && *low <= values[i] && values[i] <= *high;
    }
  } else {
    const std::vector<double> values = column.GetDoubleVec(period);
    for (std::size_t i = 0; i < values.size(); ++i) {
      in_range[i] = in_range[i] && lo.real <= values[i] && values[i] <= hi.real;
    }
  }
  return in_range;
}
