#include "table/NumberField.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "io/DbfFormat.h"

namespace {

/// False when the text that `std::to_chars` makes of the arguments is too wide.
template <class... Arguments>
bool TryStore(std::span<char> field, Arguments... arguments) {
  char* const end = field.data() + field.size();
  const auto [text_end, error] = std::to_chars(field.data(), end, arguments...);
  if (error != std::errc()) return false;
  std::fill(field.data(), std::copy_backward(field.data(), text_end, end), ' ');
  return true;
}

void StoreLimit(bool negative, std::span<char> field) {
  std::ranges::fill(field, '9');
  if (negative && !field.empty()) field.front() = field.size() > 1 ? '-' : '0';
}

template <class Number, class... Format>
Number Clamp(Number value, int length, Format... format) {
  char buffer[kDbfMaxFieldLength];
  const std::span field(buffer, length);
  if (TryStore(field, value, format...)) return value;
  StoreLimit(value < 0, field);
  Number limit = 0;
  std::from_chars(buffer, buffer + length, limit);
  return limit;
}

}  // namespace

void StoreNumber(double value, int decimals, std::span<char> field) {
  for (; decimals >= 0; --decimals) {
    if (TryStore(field, value, std::chars_format::fixed, decimals)) return;
  }
  StoreLimit(value < 0, field);
}

void StoreNumber(std::int64_t value, std::span<char> field) {
  if (!TryStore(field, value)) StoreLimit(value < 0, field);
}

double ClampToField(double value, int length) {
  return Clamp(value, length, std::chars_format::fixed, 0);
}

std::int64_t ClampToField(std::int64_t value, int length) { return Clamp(value, length); }

namespace {

using Int64Limits = std::numeric_limits<std::int64_t>;

// As a double, the largest integer rounds up to the first one that the type cannot hold, 2^63.
constexpr double kBeyondLargest = static_cast<double>(Int64Limits::max());
constexpr double kSmallest = static_cast<double>(Int64Limits::min());

}  // namespace

std::int64_t TruncateToInt64(double value) {
  if (std::isnan(value)) return 0;
  if (value >= kBeyondLargest) return Int64Limits::max();
  return static_cast<std::int64_t>(std::max(value, kSmallest));
}

std::optional<std::int64_t> Int64TowardZero(double value) {
  // Written so that a NaN fails the test too. -2^63 is a double, and the next one below it is far
  // beyond the type.
  if (!(value >= kSmallest && value < kBeyondLargest)) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

bool IsBeyondInt64(double value) { return std::isfinite(value) && !Int64TowardZero(value); }
