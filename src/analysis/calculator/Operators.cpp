#include "analysis/calculator/Operators.h"

#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include <boost/random/normal_distribution.hpp>
#include <boost/random/uniform_01.hpp>
#include <boost/random/uniform_int_distribution.hpp>

#include "util/Sample.h"

namespace {

/// What has no finite value cannot be stored as one.
void FlagNonFinite(CalcValues& x) {
  for (int i = 0; i < x.Size(); ++i) {
    if (!std::isfinite(x.values[i])) {
      x.undefined[i] = true;
      x.values[i] = 0;
    }
  }
}

/// Applies `f` to every defined value; where it gives nothing the value becomes undefined.
/// Undefined values become 0.
template <class Function>
void ApplyWhereDefined(CalcValues& x, Function f) {
  for (int i = 0; i < x.Size(); ++i) {
    const std::optional<double> value = x.undefined[i] ? std::nullopt : f(x.values[i]);
    x.undefined[i] = !value;
    x.values[i] = value.value_or(0);
  }
}

std::optional<double> Defined(double value, bool is_defined) {
  return is_defined ? std::optional(value) : std::nullopt;
}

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
    const int m = boost::random::uniform_int_distribution<int>(l, n - 1)(engine);
    std::swap(x.values[l], x.values[m]);
    std::vector<bool>::swap(x.undefined[l], x.undefined[m]);
  }
  for (int i = 0; i < n; ++i) {
    if (x.undefined[i]) x.values[i] = 0;
  }
}

}  // namespace

CalcValues CalcValues::Constant(int size, double value) {
  return {std::vector<double>(size, value), std::vector<bool>(size, false)};
}

CalcValues ApplySpecial(SpecialOperator op, int size, CalcEngine& engine, double mean, double sd) {
  CalcValues result = CalcValues::Constant(size, 0);
  boost::random::normal_distribution<double> normal(mean, sd);
  boost::random::uniform_01<double> uniform;
  for (int i = 0; i < size; ++i) {
    switch (op) {
      case SpecialOperator::normal_random: result.values[i] = normal(engine); break;
      case SpecialOperator::uniform_random: result.values[i] = uniform(engine); break;
      case SpecialOperator::enumerate: result.values[i] = i + 1; break;
    }
  }
  FlagNonFinite(result);
  return result;
}

UnaryResult ApplyUnary(UnaryOperator op, CalcValues x, CalcEngine& engine) {
  switch (op) {
    case UnaryOperator::assign: break;
    case UnaryOperator::negative:
      // An undefined value is kept as it is stored.
      for (int i = 0; i < x.Size(); ++i) {
        if (!x.undefined[i]) x.values[i] = -x.values[i];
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
      if (op == UnaryOperator::deviation_from_mean) {
        GenUtils::DeviationFromMean(x.values);
      } else if (std::span<double> values = x.values;
                 values.size() < 2 || !GenUtils::StandardizeData(values)) {
        return {{}, "Standard deviation is 0, operation aborted."};
      }
      break;
    case UnaryOperator::shuffle: Shuffle(x, engine); break;
  }
  FlagNonFinite(x);
  return {std::move(x), {}};
}

bool Power(double a, double b, double& result) {
  if (a == 0 && b < 0) return false;
  if (a >= 0) {
    result = std::pow(a, b);
    return true;
  }
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  const std::int32_t k = b >= kLowest && b <= kHighest ? static_cast<std::int32_t>(b)
                                                       : std::numeric_limits<std::int32_t>::min();
  if (b - k != 0) return false;
  result = IntegerPower(a, k);
  return true;
}

CalcValues ApplyBinary(BinaryOperator op, const CalcValues& a, const CalcValues& b) {
  CalcValues result = CalcValues::Constant(a.Size(), 0);
  for (int i = 0; i < a.Size(); ++i) {
    result.undefined[i] = a.undefined[i] || b.undefined[i];
    if (result.undefined[i]) continue;
    const double x = a.values[i];
    const double y = b.values[i];
    double& value = result.values[i];
    switch (op) {
      case BinaryOperator::add: value = x + y; break;
      case BinaryOperator::subtract: value = x - y; break;
      case BinaryOperator::multiply: value = x * y; break;
      case BinaryOperator::divide:
        result.undefined[i] = y == 0;
        if (y != 0) value = x / y;
        break;
      case BinaryOperator::power: result.undefined[i] = !Power(x, y, value); break;
    }
  }
  FlagNonFinite(result);
  return result;
}
