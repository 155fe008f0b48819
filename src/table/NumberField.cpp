#include "table/NumberField.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "io/DbfFormat.h"
#include "util/NumberText.h"

namespace {

/// Below it every whole number is a double, and so has its own digits. Beyond, a whole number has
/// zeros in the places of those that the double does not hold.
constexpr double kExactWholeNumbers = 9007199254740992.0;

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9, 1e10,
                                   1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};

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
  // Up to fifteen significant digits, the text of the binary value is that of the shortest that
  // reads back as it, or that text rounded: most numbers need no more.
  constexpr int kSureDigits = std::numeric_limits<double>::digits10;
  if (decimals <= kSureDigits && std::abs(value) < kPowersOfTen[kSureDigits - decimals] &&
      TryStore(field, value, std::chars_format::fixed, decimals)) {
    return;
  }
  // Beyond, the binary value has digits that belong to no number that was read or computed: zeros
  // take their places, as the table shows them.
  char buffer[kDbfMaxFieldLength + 1];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  const std::string wide = error == std::errc() && std::abs(value) < kExactWholeNumbers
                               ? std::string()
                               : GenUtils::ShortestFixedText(value);
  const std::string_view shortest = wide.empty() ? std::string_view(buffer, end) : wide;
  const std::size_t point = shortest.find('.');
  const int shortest_decimals =
      point == std::string::npos ? 0 : static_cast<int>(shortest.size() - point - 1);
  for (; decimals >= 0; --decimals) {
    if (decimals < shortest_decimals) {
      if (TryStore(field, value, std::chars_format::fixed, decimals)) return;
      continue;
    }
    const int zeros = decimals - shortest_decimals;
    const bool adds_point = decimals > 0 && point == std::string::npos;
    const std::size_t length = shortest.size() + adds_point + zeros;
    if (length > field.size()) continue;
    char* text = std::fill_n(field.data(), field.size() - length, ' ');
    text = std::ranges::copy(shortest, text).out;
    if (adds_point) *text++ = '.';
    std::fill_n(text, zeros, '0');
    return;
  }
  StoreLimit(value < 0, field);
}

void StoreNumber(std::int64_t value, std::span<char> field) {
  if (!TryStore(field, value)) StoreLimit(value < 0, field);
}

namespace {

/// How many characters the whole part of `value` has, with its sign, and how many decimals, in the
/// 15 significant digits that a double holds for certain: those beyond are the traces of rounding
/// in arithmetic, as in 0.1 + 0.2.
struct RealDigits {
  int whole;
  int decimals;
};

RealDigits DigitsOf(double value) {
  constexpr int kSureDigits = std::numeric_limits<double>::digits10;
  char text[32];
  const char* const end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, kSureDigits - 1)
          .ptr;
  const char* const exponent = std::find(static_cast<const char*>(text), end, 'e');
  int power = 0;
  std::from_chars(exponent + (exponent[1] == '+' ? 2 : 1), end, power);
  const char* last = exponent;
  while (last[-1] == '0') --last;
  const int digits = static_cast<int>(std::count_if(static_cast<const char*>(text), last,
                                                    [](char c) { return c >= '0' && c <= '9'; }));
  return {std::max(power, 0) + 1 + (value < 0), std::max(digits - 1 - power, 0)};
}

/// Of the shortest text that reads back as `value`: every digit that it was read from.
RealDigits ShortestDigitsOf(double value) {
  if (std::abs(value) >= kExactWholeNumbers && std::isfinite(value)) {
    return {static_cast<int>(GenUtils::ShortestFixedText(value).size()), 0};
  }
  // The longest such text, that of the smallest double, has 1 + 1 + 1 + 1074 characters.
  char text[1100];
  const char* const end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  const char* const point = std::find(static_cast<const char*>(text), end, '.');
  return {static_cast<int>(point - text), point == end ? 0 : static_cast<int>(end - point - 1)};
}

bool Holds(const RealDigits& digits, int length, int decimals) {
  // A number too wide for the field gives up decimals first.
  if (digits.decimals == 0) return digits.whole <= length;
  return digits.decimals <= std::min(decimals, length - digits.whole - 1);
}

/// How many of its decimals a field keeps of the number; -1 when even its whole part is too wide,
/// and the nearest that fits takes its place.
int KeptDecimals(const RealDigits& digits, int length, int decimals) {
  if (digits.whole > length) return -1;
  return std::clamp(std::min(decimals, length - digits.whole - 1), 0, digits.decimals);
}

constexpr int kLongestReal = 20;
constexpr int kMostDecimals = 15;

/// Most numbers have fewer digits than their field, which this says without writing them out: their
/// decimals are the whole number nearest to them times a power of ten. False says nothing, and so
/// for every value that is not finite.
class QuickHoldingTest {
 public:
  QuickHoldingTest(int length, int decimals) {
    const int whole_room = length - decimals - 1;
    if (decimals < 0 || whole_room < 1 || whole_room >= std::ssize(kPowersOfTen) ||
        decimals >= std::ssize(kPowersOfTen)) {
      return;
    }
    scale_ = kPowersOfTen[decimals];
    positive_limit_ = kPowersOfTen[whole_room];
    negative_limit_ = kPowersOfTen[whole_room - 1];
  }

  bool SurelyHolds(double value) const {
    // Below 2^51 adding and taking away 1.5 * 2^52 rounds to the nearest whole number.
    constexpr double kRounding = 6755399441055744.0;
    constexpr double kWholeNumbers = 2251799813685248.0;
    const double scaled = value * scale_;
    return (value < 0 ? -value < negative_limit_ : value < positive_limit_) &&
           std::abs(scaled) < kWholeNumbers && (scaled + kRounding - kRounding) / scale_ == value;
  }

 private:
  double scale_ = 1;
  double positive_limit_ = 0;  ///< Nothing holds when the field has no room for a whole part.
  double negative_limit_ = 0;
};

}  // namespace

LostDigits& LostDigits::operator+=(const LostDigits& other) {
  cells += other.cells;
  beyond_every_field += other.beyond_every_field;
  return *this;
}

LostDigits CellsLosingDigits(std::span<const double> values, const std::vector<bool>& undefined,
                             int length, int decimals, DigitsOrigin origin) {
  const QuickHoldingTest quick(length, decimals);
  const auto digits_of = origin == DigitsOrigin::text ? ShortestDigitsOf : DigitsOf;
  const int longest = std::max(length, kLongestReal);
  LostDigits lost;
  for (std::size_t obs = 0; obs < values.size(); ++obs) {
    if (quick.SurelyHolds(values[obs]) || undefined[obs]) continue;
    const RealDigits digits = digits_of(values[obs]);
    if (Holds(digits, length, decimals)) continue;
    ++lost.cells;
    lost.beyond_every_field +=
        KeptDecimals(digits, length, decimals) == KeptDecimals(digits, longest, kMostDecimals);
  }
  return lost;
}

DbfRealFormat HoldingRealFormat(DbfRealFormat format, std::span<const double> values,
                                const std::vector<bool>& undefined) {
  const auto defined = [&](std::size_t obs) {
    return !undefined[obs] && std::isfinite(values[obs]);
  };
  const QuickHoldingTest quick(format.length, format.decimals);
  bool held = true;
  for (std::size_t obs = 0; obs < values.size() && held; ++obs) {
    held = quick.SurelyHolds(values[obs]) || !defined(obs) ||
           Holds(ShortestDigitsOf(values[obs]), format.length, format.decimals);
  }
  if (held) return format;

  int longest = 0;
  int most_decimals = 0;
  for (std::size_t obs = 0; obs < values.size(); ++obs) {
    if (!defined(obs)) continue;
    const RealDigits digits = ShortestDigitsOf(values[obs]);
    const int decimals = std::min(digits.decimals, kMostDecimals);
    longest = std::max(longest, digits.whole + 1 + decimals);
    most_decimals = std::max(most_decimals, decimals);
  }
  const int length = std::max(format.length, std::min(longest, kLongestReal));
  return {length, std::min({std::max(format.decimals, most_decimals), kMostDecimals, length - 2})};
}

double ClampToField(double value, int length) {
  // Such a number is written with its shortest digits, which may be one more than its binary
  // value has.
  if (std::abs(value) >= kExactWholeNumbers && std::isfinite(value) &&
      std::ssize(GenUtils::ShortestFixedText(value)) > length) {
    value = std::copysign(std::numeric_limits<double>::max(), value);
  }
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

bool IsHeldByDouble(std::int64_t number) {
  constexpr std::int64_t kWholeDoubles = std::int64_t{1} << 53;
  if (number >= -kWholeDoubles && number <= kWholeDoubles) return true;
  // Beyond 53 bits a double is a whole number, and 2^63 is beyond the type.
  const double value = static_cast<double>(number);
  return value < 9223372036854775808.0 && static_cast<std::int64_t>(value) == number;
}
