#pragma once

#include <cstdint>
#include <vector>

#include <boost/random/mersenne_twister.hpp>
#include <wx/string.h>

// The operations of the field calculator, over the values of one period. A value that is not a
// finite number, such as an overflow, is undefined and holds 0.

/// A value and an undefined flag for each observation.
struct CalcValues {
  std::vector<double> values;
  std::vector<bool> undefined;

  static CalcValues Constant(int size, double value);
  int Size() const { return static_cast<int>(values.size()); }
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
