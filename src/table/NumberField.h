#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "io/DbfFieldRules.h"

// A number in a DBF field: right-aligned, and never cut. One that is too wide gives up decimals
// first. When even its whole part is too wide, the nearest number that fits takes its place. A real
// has no digit beyond those of the shortest text that reads back as it: zeros take their places.

/// `value` is finite.
void StoreNumber(double value, int decimals, std::span<char> field);
void StoreNumber(std::int64_t value, std::span<char> field);

/// Where the digits of a real come from beyond the 15 significant ones that a double holds for
/// certain: a text that wrote them, such as a file, or arithmetic, which leaves there only the
/// traces of rounding, as in 0.1 + 0.2.
enum class DigitsOrigin { arithmetic, text };

/// Numbers that a field holds with fewer digits than the table.
struct LostDigits {
  int cells = 0;
  /// Of those, the numbers of which no real field, of up to 20 characters and 15 decimals, would
  /// hold more digits.
  int beyond_every_field = 0;

  LostDigits& operator+=(const LostDigits& other);
  friend bool operator==(const LostDigits&, const LostDigits&) = default;
};

/// Those of the defined `values`, which are finite, that a field of `length` characters and
/// `decimals` holds with fewer digits: of the 15 significant digits that a double holds for
/// certain, or of a text's, all those that read back as it.
LostDigits CellsLosingDigits(std::span<const double> values, const std::vector<bool>& undefined,
                             int length, int decimals,
                             DigitsOrigin origin = DigitsOrigin::arithmetic);

/// `format` itself when it holds every digit of the defined `values`, all those that read back as
/// them. Otherwise the field that holds them, with as many decimals as they need, as far as one of
/// 20 characters and 15 decimals can; it is never shorter than `format`, and a whole part too wide
/// for any keeps its length.
DbfRealFormat HoldingRealFormat(DbfRealFormat format, std::span<const double> values,
                                const std::vector<bool>& undefined);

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

/// Whether a double holds `number` exactly.
bool IsHeldByDouble(std::int64_t number);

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
