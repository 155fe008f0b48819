#pragma once

// The distribution functions behind the probabilities of the regression report: classic series,
// continued fractions and polynomial approximations with fixed constants, so that the printed
// digits do not depend on a library. Failures are return values, as noted.
//
// The incomplete beta function works in single precision, which is good to about seven digits while
// the degrees of freedom stay moderate. Beyond `kSinglePrecisionDfLimit` the t and F probabilities
// use the same formulas in double precision.

inline constexpr double kSinglePrecisionDfLimit = 10000;

double normalDensity(double x);
/// P(Z <= x), by a polynomial whose error is about 1e-9 (0.4999999995 at 0).
double normalCdf(double x);
/// ln Gamma(x) for x > 0.
double logGamma(double x);

/// I_x(a, b); -999 when x lies outside [0, 1] or a or b is 0.
float incompleteBeta(float a, float b, float x);
double incompleteBetaDouble(double a, double b, double x);

/// The lower regularized incomplete gamma function P(a, x) by its series; 0 for a = 0.
double gammaSeries(double a, double x);
/// Q(a, x) by its continued fraction.
double gammaContinuedFraction(double a, double x);
/// Q(a, x) = 1 - P(a, x); -1 when a or x is negative. The chi-square tail of s with df degrees of
/// freedom is gammaQ(df / 2, s / 2).
double gammaQ(double a, double x);

/// P(F(df1, df2) > f); -9 when df1 f + df2 is 0, -999 when a degree of freedom is 0.
double fTailProbability(int df1, int df2, double f);

/// The two-sided probability of a t value with df degrees of freedom.
double tTwoSidedProbability(double df, double t);
/// The two-sided probability of a z value: 2 (1 - normalCdf(|z|)).
double zTwoSidedProbability(double z);
