#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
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

/// Towards zero, and no further than the ends of the type; 0 for what is no number. For reading
/// a real as an integer, where there is no undefined flag to set.
std::int64_t TruncateToInt64(double value);

/// Towards zero. Nothing when the value is not finite or lies beyond what 64 bits can hold.
std::optional<std::int64_t> Int64TowardZero(double value);

/// A finite number that an integer cell cannot hold.
bool IsBeyondInt64(double value);

template <class To, class From>
To ConvertNumber(From number) {
  if constexpr (std::is_integral_v<To> && !std::is_integral_v<From>) {
    return TruncateToInt64(number);
  } else {
    return static_cast<To>(number);
  }
}

/// `number` as a cell of type `To` keeps it: towards zero for an integer. Nothing when it is not
/// finite, or when it lies beyond what an integer cell can hold.
template <class To, class From>
std::optional<To> StorableNumber(From number) {
  if constexpr (std::is_integral_v<To> && !std::is_integral_v<From>) {
    return Int64TowardZero(number);
  } else if constexpr (!std::is_integral_v<From>) {
    if (!std::isfinite(number)) return std::nullopt;
  }
  return static_cast<To>(number);
}
