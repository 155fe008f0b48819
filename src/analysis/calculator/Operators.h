#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/random/mersenne_twister.hpp>
#include <wx/string.h>

// The operations of the field calculator, over the values of one period. A value that is not a
// finite number, such as an overflow, is undefined and holds 0.

/// A value and an undefined flag for each observation.
///
/// Whole numbers are also kept as they are, since a double holds no more than 53 bits of them. An
/// operation on whole numbers gives the whole number, exactly, where 64 bits hold it.
struct CalcValues {
  std::vector<double> values;
  std::vector<bool> undefined;
  /// Empty, or for each observation the whole number that it is, which `values` may have rounded;
  /// nothing for any other value.
  std::vector<std::optional<std::int64_t>> whole = {};
  /// Empty, or true where `values` holds a result that a whole number, too long for a double, made
  /// inexact.
  std::vector<bool> rounded = {};
  /// Empty, or true where the value is undefined for a whole number beyond 64 bits that went into
  /// it, which no other value can stand for.
  std::vector<bool> beyond_int64 = {};
  /// Empty, or for each observation the digits of a whole number beyond 64 bits that it is, or
  /// nothing. They go only where the value is copied.
  std::vector<std::string> long_whole = {};

  static CalcValues Constant(int size, double value);
  /// A constant that the user gave, a whole number where it is one.
  static CalcValues Operand(int size, double value);
  static CalcValues Whole(const std::vector<std::int64_t>& numbers, std::vector<bool> undefined);
  int Size() const { return static_cast<int>(values.size()); }
  std::optional<std::int64_t> WholeAt(int i) const {
    return whole.empty() ? std::nullopt : whole[i];
  }
  bool RoundedAt(int i) const { return !rounded.empty() && rounded[i]; }
  bool BeyondInt64At(int i) const { return !beyond_int64.empty() && beyond_int64[i]; }
  /// Undefined for no reason but a whole number beyond 64 bits.
  bool IsMissing(int i) const { return undefined[i] && !BeyondInt64At(i); }
  void MarkBeyondInt64(int i);
  /// Whether `values` holds the value of observation `i` other than exactly.
  bool IsInexact(int i) const;
};

/// The random engine of the pages that draw.
using CalcEngine = boost::random::mt19937;

/// In the order of their menus.
enum class SpecialOperator { normal_random, uniform_random, enumerate };
enum class UnaryOperator {
  assign,
  negative,
  invert,
  square_root,
  log10,
  ln,
  deviation_from_mean,
  standardized,
  shuffle
};
enum class BinaryOperator { add, subtract, multiply, divide, power };

/// Normal draws need `sd` > 0. Drawing advances `engine`, row 0 first.
CalcValues ApplySpecial(SpecialOperator op, int size, CalcEngine& engine, double mean = 0,
                        double sd = 1);

/// The values, or why the operation cannot be done; `engine` is used only to shuffle.
struct UnaryResult {
  CalcValues result;
  wxString error;
};
UnaryResult ApplyUnary(UnaryOperator op, CalcValues x, CalcEngine& engine);

CalcValues ApplyBinary(BinaryOperator op, const CalcValues& a, const CalcValues& b);

/// `a` to the power `b`; false where that is no real number. A negative base needs a whole
/// exponent within 32 bits, which is applied by repeated squaring.
bool Power(double a, double b, double& result);
