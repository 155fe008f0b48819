/*
 * Checks tail probabilities and the gamma and beta functions beneath them. Fixed values cover
 * ordinary arguments, the switch between formulas and the codes returned for bad input; Boost
 * serves as the reference where large arguments make precision or convergence hard.
 */
#include <cmath>

#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <gtest/gtest.h>

#include "analysis/regression/Distributions.h"

namespace {

TEST(Distributions, KnownValues) {
  // A tolerance of 0 asks for the exact value, as for the failure codes, which are negative and so
  // cannot be taken for probabilities. The chi-squared tail is gammaQ(df / 2, x / 2), and
  // logGamma(5) is the logarithm of 4! = 24.
  const struct {
    const char* what;
    double actual, expected, tolerance;
  } cases[] = {
      {"normalCdf(0)", normalCdf(0), 0.4999999995, 1e-10},
      {"normalCdf(1.96)", normalCdf(1.96), 0.9750022, 1e-7},
      {"normalCdf(-1.96)", normalCdf(-1.96), 0.0249978, 1e-7},
      {"normalCdf(-7) by the polynomial", normalCdf(-7), 1.279812543e-12, 1e-14},
      {"normalCdf(-7.0001) by the tail", normalCdf(-7.0001),
       normalDensity(-7.0001) / std::sqrt(7.0001 * 7.0001 + 1), 0},
      {"chi2 5% at 1 df", gammaQ(0.5, 3.841459 / 2), 0.05, 1e-7},
      {"chi2 5% at 2 df", gammaQ(1, 5.991465 / 2), 0.05, 1e-7},
      {"gammaQ(1, 1)", gammaQ(1, 1), 0.3678795, 1e-7},
      {"gammaQ(0, 0)", gammaQ(0, 0), 1, 0},
      {"gammaQ(3, 0)", gammaQ(3, 0), 1, 0},
      {"negative gamma argument", gammaQ(-1, 2), -1, 0},
      {"logGamma(5)", logGamma(5), 3.178053830, 1e-9},
      {"t 2 at 10 df", tTwoSidedProbability(10, 2), 0.0733881, 1e-7},
      {"t 1.96 at 1000 df", tTwoSidedProbability(1000, 1.96), 0.0502726, 1e-7},
      {"F 4.10 at 2, 10", fTailProbability(2, 10, 4.10), 0.0500776, 1e-7},
      {"F without numerator df", fTailProbability(0, 9, 3), -999, 0},
      {"F of nothing", fTailProbability(0, 0, 3), -9, 0},
      {"x outside [0, 1]", incompleteBeta(1, 1, 1.5f), -999, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.actual, c.expected, c.tolerance) << c.what;
}

TEST(Distributions, LargeDegreesOfFreedomKeepTheirDigits) {
  // In single precision the t probability at a million degrees of freedom was off by 0.13.
  for (const double df : {20000.0, 1e6}) {
    for (const double t : {0.5, 1.96, 4.0}) {
      const boost::math::students_t distribution(df);
      const double expected = 2 * boost::math::cdf(boost::math::complement(distribution, t));
      // The tolerance is relative down to a probability of 0.001 and absolute, 1e-9, below it.
      EXPECT_NEAR(tTwoSidedProbability(df, t), expected, 1e-6 * std::max(expected, 1e-3))
          << df << " df, t " << t;
    }
  }
}

TEST(Distributions, SlowSeriesGoOnToConvergence) {
  // With 100 rounds these returned their failure values, printed as probabilities.
  for (const auto& [a, x] : {std::pair{5000.0, 5100.0}, {5000.0, 4900.0}, {2000.0, 2100.0}}) {
    // Each x is 100 from a, about 1.4 to 2.2 standard deviations (sqrt(a) is 70.7 for 5000), so
    // the results lie well inside 0 to 1 and a failure value would stand out.
    EXPECT_NEAR(gammaQ(a, x), boost::math::gamma_q(a, x), 1e-6) << a << ", " << x;
  }
  const boost::math::students_t distribution(8000);
  EXPECT_NEAR(tTwoSidedProbability(8000, 3.5),
              2 * boost::math::cdf(boost::math::complement(distribution, 3.5)), 1e-6);
}

}  // namespace
