#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

// A number in a DBF field: right-aligned, and never cut. One that is too wide gives up decimals
// first. When even its whole part is too wide, the nearest number that fits takes its place.

/// `value` is finite.
void StoreNumber(double value, int decimals, std::span<char> field);
void StoreNumber(std::int64_t value, std::span<char> field);

/// `value` itself unless its whole part is too wide for `length` characters.
double ClampToField(double value, int length);
std::int64_t ClampToField(std::int64_t value, int length);

/// Towards zero, and no further than the ends of the type. `value` is finite.
std::int64_t TruncateToInt64(double value);

template <class To, class From>
To ConvertNumber(From number) {
  if constexpr (std::is_integral_v<To> && !std::is_integral_v<From>) {
    return TruncateToInt64(number);
  } else {
    return static_cast<To>(number);
  }
}
