/*
 * Applies the calculator's operators to columns of values, row by row, with undefined rows kept
 * apart from numbers. A row holds a double and, where known, the exact 64-bit whole number beside
 * it. Binary operators try whole arithmetic first and fall back to doubles, marking the rows where
 * digits are lost. The optional vectors of `CalcValues` stay empty until a row needs them, so code
 * here tests for empty before indexing. The operators end by turning infinities and NaN into
 * undefined rows. Random operators advance the engine that the caller passes in.
 */
#include "analysis/calculator/Operators.h"

#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include <boost/random/normal_distribution.hpp>
#include <boost/random/uniform_01.hpp>
#include <boost/random/uniform_int_distribution.hpp>

#include "table/NumberField.h"
#include "util/Sample.h"

namespace {

using Int64Limits = std::numeric_limits<std::int64_t>;

/// What has no finite value cannot be stored as one.
void FlagNonFinite(CalcValues& x) {
  for (int i = 0; i < x.Size(); ++i) {
    if (!std::isfinite(x.values[i])) {
      x.undefined[i] = true;
      x.values[i] = 0;
    }
    // Also clears rows that were undefined on entry, so that no undefined row keeps an exact
    // number.
    if (x.undefined[i] && !x.whole.empty()) x.whole[i].reset();
  }
}

/// For results computed as doubles: where an operand was inexact, so is the result.
void MarkRounded(CalcValues& result, const CalcValues& x, int i) {
  if (!x.IsInexact(i)) return;
  if (result.rounded.empty()) result.rounded.resize(result.Size());
  result.rounded[i] = true;
}

/// Applies `f` to every defined value; where it gives nothing the value becomes undefined.
/// Undefined values become 0.
template <class Function>
void ApplyWhereDefined(CalcValues& x, Function f) {
  // Starts without whole numbers, as the results of `f` are real numbers. `x` must stay readable
  // during the loop, because `MarkRounded` asks it whether the operand was inexact.
  CalcValues result{std::vector<double>(x.Size()), std::vector<bool>(x.Size())};
  result.beyond_int64 = std::move(x.beyond_int64);
  for (int i = 0; i < x.Size(); ++i) {
    const std::optional<double> value = x.undefined[i] ? std::nullopt : f(x.values[i]);
    result.undefined[i] = !value;
    result.values[i] = value.value_or(0);
    if (value) MarkRounded(result, x, i);
  }
  x = std::move(result);
}

/// Nothing where 64 bits cannot hold the result, or where it is no whole number.
std::optional<std::int64_t> WholeResult(BinaryOperator op, std::int64_t x, std::int64_t y) {
  std::int64_t result = 0;
  switch (op) {
    case BinaryOperator::add:
      if (__builtin_add_overflow(x, y, &result)) return std::nullopt;
      return result;
    case BinaryOperator::subtract:
      if (__builtin_sub_overflow(x, y, &result)) return std::nullopt;
      return result;
    case BinaryOperator::multiply:
      if (__builtin_mul_overflow(x, y, &result)) return std::nullopt;
      return result;
    case BinaryOperator::divide:
      // The first two tests must precede the remainder, which is undefined behaviour for a zero
      // divisor and for the lowest number over -1. 6 / 2 gives 3; 7 / 2 gives nothing and is left
      // to the doubles.
      if (y == 0 || (x == Int64Limits::min() && y == -1) || x % y != 0) return std::nullopt;
      return x / y;
    case BinaryOperator::power: {
      if (y < 0) return std::nullopt;
      std::int64_t product = 1;
      std::int64_t square = x;
      // Squares the base once for each binary digit of the exponent. For 3 to the power 5 the
      // product becomes 3, the square goes 9, 81, and the last digit gives 3 * 81 = 243. An
      // exponent of 0 gives 1, even for base 0.
      for (std::uint64_t n = static_cast<std::uint64_t>(y); n != 0; n >>= 1) {
        if ((n & 1u) && __builtin_mul_overflow(product, square, &product)) return std::nullopt;
        // Not squared after the last digit: for 2 to the power 62 the square ends at 2^32, and
        // squaring it again would overflow and reject a result that fits.
        if (n > 1 && __builtin_mul_overflow(square, square, &square)) return std::nullopt;
      }
      return product;
    }
  }
  return std::nullopt;
}

/// Whether `x` to the power `y` >= 0 has more significant bits than a double holds.
bool IsPowerTooLongForDouble(std::int64_t x, std::int64_t y) {
  // Both give a short result, and the count of trailing zeros below is not defined for 0.
  if (x == 0 || y == 0) return false;
  // The powers of two in `x` give the exponent alone.
  std::uint64_t odd = x < 0 ? 0 - static_cast<std::uint64_t>(x) : static_cast<std::uint64_t>(x);
  odd >>= __builtin_ctzll(odd);
  // Needed for the loop's speed as well: with a factor of 1 it would run `y` times. From 3 upwards
  // it passes 2^53 within 34 rounds, however large `y` is.
  if (odd == 1) return false;
  constexpr std::uint64_t kWholeDoubles = std::uint64_t{1} << 53;
  std::uint64_t power = 1;
  for (std::int64_t k = 0; k < y; ++k) {
    if (__builtin_mul_overflow(power, odd, &power) || power > kWholeDoubles) return true;
  }
  return false;
}

/// Whether a double rounds the exact result of whole numbers that 64 bits could not hold. A
/// quotient or a negative power that is no whole number counts as any other real.
bool RoundsWideResult(BinaryOperator op, std::int64_t x, std::int64_t y, double value) {
  // Wide enough for the sum, difference or product of any two 64-bit numbers. 2^62 + 2^62 = 2^63
  // overflows 64 bits but is exact as a double, so it is not rounded; (2^63 - 1) + 2 becomes 2^63
  // as a double and is.
  __extension__ using Wide = __int128;
  Wide exact = 0;
  switch (op) {
    case BinaryOperator::add: exact = static_cast<Wide>(x) + y; break;
    case BinaryOperator::subtract: exact = static_cast<Wide>(x) - y; break;
    case BinaryOperator::multiply: exact = static_cast<Wide>(x) * y; break;
    case BinaryOperator::power: return y > 0 && IsPowerTooLongForDouble(x, y);
    case BinaryOperator::divide: return false;
  }
  return static_cast<Wide>(value) != exact;
}

// `value` is worked out by the caller even when it is not defined, as 1 / 0 is; the infinity or
// NaN is then dropped here.
std::optional<double> Defined(double value, bool is_defined) {
  return is_defined ? std::optional(value) : std::nullopt;
}

// Multiplies by repeated squaring on the size of `k` and takes the reciprocal at the end. For -2
// to the power -3 the product goes -2, -8, and the result is -0.125. The size is formed in
// unsigned arithmetic, since the lowest `k` has no positive counterpart.
double IntegerPower(double a, std::int32_t k) {
  double product = 1;
  double square = a;
  std::uint32_t n = k < 0 ? 0u - static_cast<std::uint32_t>(k) : static_cast<std::uint32_t>(k);
  while (true) {
    if (n & 1u) product *= square;
    n >>= 1;
    if (n == 0) break;
    square *= square;
  }
  return k < 0 ? 1 / product : product;
}

wxString FirstUndefined(const CalcValues& x) {
  for (int i = 0; i < x.Size(); ++i) {
    if (x.undefined[i])
      return wxString::Format("Observation %d is undefined. Operation aborted.", i);
  }
  return {};
}

/// Every order of the rows is as likely as any other.
void Shuffle(CalcValues& x, CalcEngine& engine) {
  const int n = x.Size();
  for (int l = 0; l + 1 < n; ++l) {
    // The range includes `l` itself, so a row may stay where it is; leaving it out would make some
    // orders impossible.
    const int m = boost::random::uniform_int_distribution<int>(l, n - 1)(engine);
    std::swap(x.values[l], x.values[m]);
    std::vector<bool>::swap(x.undefined[l], x.undefined[m]);
    // Each optional vector must move with its row, or an exact number or a mark would end up
    // beside another row's value.
    if (!x.whole.empty()) std::swap(x.whole[l], x.whole[m]);
    if (!x.rounded.empty()) std::vector<bool>::swap(x.rounded[l], x.rounded[m]);
    if (!x.beyond_int64.empty()) std::vector<bool>::swap(x.beyond_int64[l], x.beyond_int64[m]);
    if (!x.long_whole.empty()) std::swap(x.long_whole[l], x.long_whole[m]);
  }
  for (int i = 0; i < n; ++i) {
    if (x.undefined[i]) x.values[i] = 0;
  }
}

}  // namespace

CalcValues CalcValues::Constant(int size, double value) {
  return {std::vector<double>(size, value), std::vector<bool>(size, false)};
}

CalcValues CalcValues::Operand(int size, double value) {
  CalcValues constant = Constant(size, value);
  // Within 53 bits the double is the number that was meant.
  constexpr double kWholeDoubles = 9007199254740992.0;
  // Checked before the cast, which is undefined for a double outside 64 bits. NaN fails the first
  // test and infinity the second. An operand of 3 gets a whole number; 2.5 does not.
  if (std::trunc(value) == value && std::abs(value) <= kWholeDoubles) {
    constant.whole.assign(size, static_cast<std::int64_t>(value));
  }
  return constant;
}

// `undefined` must be as long as `numbers`. The double may be rounded; the exact number beside it
// is what whole arithmetic uses.
CalcValues CalcValues::Whole(const std::vector<std::int64_t>& numbers,
                             std::vector<bool> undefined) {
  CalcValues x{std::vector<double>(numbers.size()), std::move(undefined)};
  x.whole.resize(numbers.size());
  for (int i = 0; i < x.Size(); ++i) {
    x.values[i] = static_cast<double>(numbers[i]);
    if (!x.undefined[i]) x.whole[i] = numbers[i];
  }
  return x;
}

void CalcValues::MarkBeyondInt64(int i) {
  if (beyond_int64.empty()) beyond_int64.resize(Size());
  beyond_int64[i] = true;
}

// The exact number decides when there is one, and the rounded mark otherwise. So a row can be
// exact as a whole number and still count as inexact, because an operation on doubles would lose
// its digits.
bool CalcValues::IsInexact(int i) const {
  const std::optional<std::int64_t> number = WholeAt(i);
  return number ? !IsHeldByDouble(*number) : RoundedAt(i);
}

CalcValues ApplySpecial(SpecialOperator op, int size, CalcEngine& engine, double mean, double sd) {
  CalcValues result = CalcValues::Constant(size, 0);
  boost::random::normal_distribution<double> normal(mean, sd);
  boost::random::uniform_01<double> uniform;
  for (int i = 0; i < size; ++i) {
    switch (op) {
      case SpecialOperator::normal_random: result.values[i] = normal(engine); break;
      case SpecialOperator::uniform_random: result.values[i] = uniform(engine); break;
      // Numbers the rows from 1 and draws nothing from the engine.
      case SpecialOperator::enumerate: result.values[i] = i + 1; break;
    }
  }
  FlagNonFinite(result);
  return result;
}

// Works on its own copy of the column and moves it into the result. An error comes back with an
// empty column.
UnaryResult ApplyUnary(UnaryOperator op, CalcValues x, CalcEngine& engine) {
  switch (op) {
    case UnaryOperator::assign: break;
    case UnaryOperator::negative:
      // An undefined value is kept as it is stored; the digits of one beyond 64 bits are not
      // negated.
      x.long_whole.clear();
      for (int i = 0; i < x.Size(); ++i) {
        if (x.undefined[i]) continue;
        x.values[i] = -x.values[i];
        if (const std::optional<std::int64_t> number = x.WholeAt(i)) {
          // Its negation, 2^63, does not fit in 64 bits. The double holds it exactly, so only the
          // whole number is given up.
          if (*number == Int64Limits::min()) {
            x.whole[i].reset();
          } else {
            x.whole[i] = -*number;
          }
        }
      }
      break;
    case UnaryOperator::invert:
      ApplyWhereDefined(x, [](double v) { return Defined(1 / v, v != 0); });
      break;
    case UnaryOperator::square_root:
      ApplyWhereDefined(x, [](double v) { return Defined(std::sqrt(v), v >= 0); });
      break;
    case UnaryOperator::log10:
      ApplyWhereDefined(x, [](double v) { return Defined(std::log10(v), v > 0); });
      break;
    case UnaryOperator::ln:
      ApplyWhereDefined(x, [](double v) { return Defined(std::log(v), v > 0); });
      break;
    case UnaryOperator::deviation_from_mean:
    case UnaryOperator::standardized:
      if (wxString error = FirstUndefined(x); !error.empty()) return {{}, error};
      // Every value is rounded where one of them is.
      for (int i = 0; i < x.Size(); ++i) {
        if (x.IsInexact(i)) {
          x.rounded.assign(x.Size(), true);
          break;
        }
      }
      // Must follow the loop above, which reads the whole numbers to find inexact rows. They would
      // no longer match the values once the mean is taken off.
      x.whole.clear();
      if (op == UnaryOperator::deviation_from_mean) {
        GenUtils::DeviationFromMean(x.values);
      } else if (std::span<double> values = x.values;
                 values.size() < 2 || !GenUtils::StandardizeData(values)) {
        // Fewer than two values end here too, without `StandardizeData` being called.
        return {{}, "Standard deviation is 0, operation aborted."};
      }
      break;
    case UnaryOperator::shuffle: Shuffle(x, engine); break;
  }
  FlagNonFinite(x);
  return {std::move(x), {}};
}

// Returns false where the power has no real value or is not supported, and then leaves `result`
// untouched. A negative base needs a whole exponent within 32 bits: -2 to the power 3 gives -8, to
// the power 0.5 nothing.
bool Power(double a, double b, double& result) {
  if (a == 0 && b < 0) return false;
  if (a >= 0) {
    result = std::pow(a, b);
    return true;
  }
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  // The range is tested before the cast, which is undefined outside it. An exponent out of range,
  // or NaN, gets the lowest number instead and so fails the comparison below.
  const std::int32_t k = b >= kLowest && b <= kHighest ? static_cast<std::int32_t>(b)
                                                       : std::numeric_limits<std::int32_t>::min();
  if (b - k != 0) return false;
  result = IntegerPower(a, k);
  return true;
}

// The size comes from `a`, so `b` must have at least as many rows.
CalcValues ApplyBinary(BinaryOperator op, const CalcValues& a, const CalcValues& b) {
  CalcValues result = CalcValues::Constant(a.Size(), 0);
  for (int i = 0; i < a.Size(); ++i) {
    result.undefined[i] = a.undefined[i] || b.undefined[i];
    if (result.undefined[i]) {
      // Neither operand is missing, yet the row is undefined: the mark passes on, so that later
      // steps can still tell it from a missing value.
      if (!a.IsMissing(i) && !b.IsMissing(i)) result.MarkBeyondInt64(i);
      continue;
    }
    const std::optional<std::int64_t> whole_x = a.WholeAt(i);
    const std::optional<std::int64_t> whole_y = b.WholeAt(i);
    if (whole_x && whole_y) {
      // 2^53 + 1 is kept exactly this way, though the double beside it is rounded to 2^53. Such a
      // row skips the marks below, since its exact number tells whether the double holds it.
      if (const std::optional<std::int64_t> exact = WholeResult(op, *whole_x, *whole_y)) {
        if (result.whole.empty()) result.whole.resize(a.Size());
        result.whole[i] = exact;
        result.values[i] = static_cast<double>(*exact);
        continue;
      }
    }
    const double x = a.values[i];
    const double y = b.values[i];
    double& value = result.values[i];
    // From here on only doubles are used, so an operand such as 2^53 + 1 divided by 2 has already
    // lost its last digit.
    MarkRounded(result, a, i);
    MarkRounded(result, b, i);
    switch (op) {
      case BinaryOperator::add: value = x + y; break;
      case BinaryOperator::subtract: value = x - y; break;
      case BinaryOperator::multiply: value = x * y; break;
      case BinaryOperator::divide:
        // The value stays at the 0 that the result was filled with, as it does when `Power` fails.
        result.undefined[i] = y == 0;
        if (y != 0) value = x / y;
        break;
      case BinaryOperator::power: result.undefined[i] = !Power(x, y, value); break;
    }
    // Covers whole operands that were exact themselves but whose result did not fit in 64 bits.
    if (whole_x && whole_y && RoundsWideResult(op, *whole_x, *whole_y, value)) {
      if (result.rounded.empty()) result.rounded.resize(a.Size());
      result.rounded[i] = true;
    }
  }
  // Catches overflow of the doubles: 1e308 * 10 is infinite and becomes an undefined row with
  // value 0.
  FlagNonFinite(result);
  return result;
}
