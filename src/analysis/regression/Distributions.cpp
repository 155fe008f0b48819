/*
 * Turns test statistics into probabilities. The t and F tails reduce to the incomplete beta
 * function, the chi-square tail to the incomplete gamma function, and the z tail to a polynomial
 * for the normal curve. Both incomplete functions take their scale factor from logGamma, then run
 * a series or continued fraction until a step changes the result by less than a relative kEps. No
 * state is kept between calls.
 */
#include "analysis/regression/Distributions.h"

#include <cmath>
#include <numbers>

namespace {

// The iteration limits of the classic formulas were 100, after which they returned a failure value
// that callers printed as a probability. These go on until they converge; the bound only guards
// against a loop that never would.
constexpr int kIterationBound = 1000000;
// A float can still meet this tolerance, since neighbouring floats just above 1 are about 1.2e-7
// apart.
constexpr double kEps = 3e-7;
constexpr double kFpMin = 1e-30;

// Keeps a coming division away from zero. Both 1e-30 and its reciprocal fit in a float, and a tiny
// negative value becomes positive too.
template <class Real>
Real FloorTiny(Real value) {
  return std::fabs(value) < Real(kFpMin) ? Real(kFpMin) : value;
}

// Every stored intermediate has the type `Real`, so that the float form gives the digits of the
// single-precision formula.
template <class Real>
Real betaContinuedFraction(Real a, Real b, Real x) {
  const Real qab = a + b, qap = a + 1, qam = a - 1;
  Real c = 1;
  Real d = FloorTiny<Real>(1 - qab * x / qap);
  d = 1 / d;
  Real h = d;
  // Modified Lentz evaluation: c and d carry running ratios, so h grows by products near 1 and no
  // huge terms are formed. Each pass applies two steps, and the factor of the second decides
  // convergence.
  for (int m = 1; m <= kIterationBound; ++m) {
    const Real m2 = Real(2 * m);
    Real aa = Real(m) * (b - Real(m)) * x / ((qam + m2) * (a + m2));
    d = FloorTiny<Real>(1 + aa * d);
    c = FloorTiny<Real>(1 + aa / c);
    d = 1 / d;
    h *= d * c;
    aa = -(a + Real(m)) * (qab + Real(m)) * x / ((a + m2) * (qap + m2));
    d = FloorTiny<Real>(1 + aa * d);
    c = FloorTiny<Real>(1 + aa / c);
    d = 1 / d;
    const Real del = d * c;
    h *= del;
    if (std::fabs(del - 1) < Real(kEps)) return h;
  }
  return Real(-999);
}

template <class Real>
Real IncompleteBeta(Real a, Real b, Real x) {
  if (x < 0 || x > 1 || a == 0 || b == 0) return Real(-999);
  Real bt = 0;
  if (x != 0 && x != 1) {
    const Real log_x = std::log(x);
    bt = static_cast<Real>(std::exp(logGamma(a + b) - logGamma(a) - logGamma(b) +
                                    double(a) * double(log_x) + double(b) * std::log(1.0 - x)));
  }
  // The fraction converges quickly below this point; above it the symmetry I_x(a, b) = 1 -
  // I_(1-x)(b, a) is used. For a = 2, b = 3 the switch lies at 3/7, so x = 0.5 takes the second
  // form. As bt stays 0 at the ends, x = 0 gives 0 and x = 1 gives 1.
  if (x < (a + 1) / (a + b + 2)) return bt * betaContinuedFraction(a, b, x) / a;
  return 1 - bt * betaContinuedFraction(b, a, Real(1 - x)) / b;
}

}  // namespace

double normalDensity(double x) { return std::exp(-x * x / 2) * 0.398942280401433; }

double normalCdf(double x) {
  // This far out 1 - r would lose its digits to cancellation, so the tail is taken straight from
  // the density.
  if (x < -7) return normalDensity(x) / std::sqrt(x * x + 1);
  if (x > 7) return 1 - normalCdf(-x);
  const double t = 1 / (1 + 0.2316419 * std::fabs(x));
  const double r =
      1 - normalDensity(x) * t *
              (0.31938153 +
               t * (-0.356563782 + t * (1.781477937 + t * (-1.821255978 + t * 1.330274429))));
  return x > 0 ? r : 1 - r;
}

double logGamma(double x) {
  static constexpr double kCoefficients[] = {76.18009173,  -86.50532033,  24.01409822,
                                             -1.231739516, 0.00120858003, -5.36382e-6};
  double y = x - 1;
  double tmp = y + 5.5;
  tmp -= (y + 0.5) * std::log(tmp);
  double ser = 1;
  for (const double c : kCoefficients) {
    y += 1;
    // For x = 0 the first divisor is 0. Skipping it keeps the result finite for gammaSeries, which
    // calls this before it tests a.
    if (y != 0) ser += c / y;
  }
  return -tmp + std::log(2.50662827465 * ser);
}

float incompleteBeta(float a, float b, float x) { return IncompleteBeta<float>(a, b, x); }

double incompleteBetaDouble(double a, double b, double x) {
  return IncompleteBeta<double>(a, b, x);
}

double gammaSeries(double a, double x) {
  const double g = logGamma(a);
  if (a == 0) return 0;
  double ap = a, del = 1 / a, sum = del;
  for (int i = 0; i < kIterationBound; ++i) {
    ap += 1;
    del *= x / ap;
    sum += del;
    if (std::fabs(del) < std::fabs(sum) * kEps) return sum * std::exp(-x + a * std::log(x) - g);
  }
  return 0;
}

double gammaContinuedFraction(double a, double x) {
  const double g = logGamma(a);
  double gold = 0, a0 = 1, a1 = x, b0 = 0, b1 = 1, fac = 1;
  for (int n = 1; n <= kIterationBound; ++n) {
    const double ana = n - a;
    a0 = (a1 + a0 * ana) * fac;
    b0 = (b1 + b0 * ana) * fac;
    const double anf = n * fac;
    a1 = x * a0 + anf * a1;
    b1 = x * b0 + anf * b1;
    if (std::fabs(a1) > 0) {
      // Rescaling by 1 / a1 on the next pass keeps the recurrences from overflowing and leaves the
      // ratio b1 / a1 unchanged.
      fac = 1 / a1;
      const double gnew = b1 * fac;
      if (std::fabs((gnew - gold) / gnew) < kEps) {
        return std::exp(-x + a * std::log(x) - g) * gnew;
      }
      gold = gnew;
    }
  }
  return 0;
}

double gammaQ(double a, double x) {
  if (x < 0 || a < 0) return -1;
  // Each form is used where it converges fast. For a = 1, x = 3 the fraction is taken: its ratio
  // is 1/3, the factor 3 exp(-3), and the result exp(-3), about 0.05.
  if (x < a + 1) return 1 - gammaSeries(a, x);
  return gammaContinuedFraction(a, x);
}

double fTailProbability(int df1, int df2, double f) {
  const double v = df1 * f + df2;
  if (v == 0) return -9;
  if (df2 > kSinglePrecisionDfLimit) return incompleteBetaDouble(df2 / 2.0, df1 / 2.0, df2 / v);
  // With df1 = 2, df2 = 10 and f = 5, v is 20 and x is 0.5, so the result is I_0.5(5, 1) = 0.5^5 =
  // 0.03125.
  return incompleteBeta(static_cast<float>(df2 / 2.0), static_cast<float>(df1 / 2.0),
                        static_cast<float>(df2 / v));
}

double tTwoSidedProbability(double df, double t) {
  // Squaring t makes the result two-sided: df = 1 with t = 1 or -1 gives x = 0.5 and probability
  // 0.5.
  const double x = df / (df + t * t);
  if (df > kSinglePrecisionDfLimit) return incompleteBetaDouble(df / 2, 0.5, x);
  return incompleteBeta(static_cast<float>(df / 2), 0.5f, static_cast<float>(x));
}

double zTwoSidedProbability(double z) { return 2 * (1 - normalCdf(std::fabs(z))); }
