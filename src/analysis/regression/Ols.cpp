/*
 * Fits a least-squares regression and fills a report with coefficients, fit measures and
 * diagnostics. olsRegression drives the work: the fit yields residuals and the inverse
 * cross-product matrix, from which the standard errors and the optional spatial tests follow. The
 * other tests take the residuals and regressors and can also be called alone. White's test and the
 * Breusch-Pagan pair run auxiliary regressions on squared residuals. A failure inside one of those
 * tests shows in its own result and does not stop the report.
 */
#include "analysis/regression/Ols.h"

#include <cmath>
#include <numbers>

#include "analysis/regression/Distributions.h"
#include "analysis/regression/EstimationHelpers.h"
#include "analysis/regression/Lapack.h"
#include "analysis/regression/SparseMatrix.h"
#include "analysis/regression/SpatialTests.h"

namespace {

void Report(const ProgressCallback& progress, double done) {
  if (progress) progress(done);
}

// Keeps the columns that add a direction of their own to those kept before them, judged on
// columns of unit length by modified Gram-Schmidt.
Columns IndependentColumns(const Columns& columns) {
  // Compared with what is left of a column of length 1, so the units of a regressor do not affect
  // the choice.
  constexpr double kTolerance = 1e-9;
  Columns kept, basis;
  for (const std::vector<double>& column : columns) {
    const double length = std::sqrt(sumOfSquares(column));
    // A zero column adds no direction and could not be scaled to unit length.
    if (length == 0) continue;
    std::vector<double> v(column.size());
    for (size_t i = 0; i < v.size(); ++i) v[i] = column[i] / length;
    // The second pass removes what rounding left behind in the first, which matters for nearly
    // dependent columns.
    for (int pass = 0; pass < 2; ++pass) {
      for (const std::vector<double>& q : basis) {
        const double projection = dotProduct(q, v);
        for (size_t i = 0; i < v.size(); ++i) v[i] -= projection * q[i];
      }
    }
    const double rest = std::sqrt(sumOfSquares(v));
    if (rest < kTolerance) continue;
    for (double& value : v) value /= rest;
    basis.push_back(std::move(v));
    // The original column is kept, not its orthogonal remainder. Of two dependent columns the
    // earlier one stays, so the square of a 0/1 regressor is dropped in favour of the regressor
    // itself.
    kept.push_back(column);
  }
  return kept;
}

}  // namespace

double conditionNumber(const Columns& x) {
  const int k = static_cast<int>(x.size());
  Columns z = x;
  for (std::vector<double>& column : z) {
    const double length = std::sqrt(sumOfSquares(column));
    // Unit lengths make the result independent of the regressors' units. A zero column turns into
    // NaN here, which the eigenvalue call refuses, so kConditionFailed is returned.
    for (double& v : column) v /= length;
  }
  std::vector<double> packed(size_t(k) * (k + 1) / 2);
  for (int j = 0; j < k; ++j) {
    for (int i = 0; i <= j; ++i) packed[i + size_t(j) * (j + 1) / 2] = dotProduct(z[i], z[j]);
  }
  std::vector<double> eigenvalues;
  if (!Lapack::SymmetricEigenvalues(packed, k, eigenvalues)) {
    UserMessages::Notice("error in computing eigenvalues");
    return kConditionFailed;
  }
  // The eigenvalues ascend, so this is the largest over the smallest. Two columns with a dot
  // product of 0.6 have eigenvalues 1.6 and 0.4, giving 2.
  return std::sqrt(eigenvalues[k - 1] / eigenvalues[0]);
}

std::array<double, 3> jarqueBeraTest(std::span<const double> e) {
  const int n = static_cast<int>(e.size());
  const double ssr = sumOfSquares(e);
  // Small samples divide by n - 1. The third and fourth moments are taken about zero, so the
  // residuals are assumed to have mean zero.
  const double sigma2 = n > 30 ? ssr / n : ssr / (n - 1);
  double cubes = 0, fourths = 0;
  for (const double v : e) {
    cubes += v * v * v;
    fourths += v * v * v * v;
  }
  const double skewness = (cubes / n) / std::pow(sigma2, 1.5);
  const double kurtosis = (fourths / n) / (sigma2 * sigma2);
  const double jb = n * (skewness * skewness / 6 + (kurtosis - 3) * (kurtosis - 3) / 24);
  // The order is statistic, degrees of freedom, probability, unlike whiteTest, which puts the
  // degrees of freedom first. For n = 48, skewness 0 and kurtosis 4, jb is 2 and the probability
  // exp(-1), about 0.37.
  return {jb, 2, gammaQ(1, jb / 2)};
}

std::array<double, 3> whiteTest(std::span<const double> e, const Columns& x, bool constant_term) {
  const int n = static_cast<int>(e.size());
  const int k = static_cast<int>(x.size());
  // With a constant term, x[0] is taken to be the constant and is skipped, since a column of ones
  // is added below.
  const int first = constant_term ? 1 : 0;
  std::vector<double> u(n);
  for (int i = 0; i < n; ++i) u[i] = e[i] * e[i];
  double mean = 0;
  for (const double v : u) mean += v;
  mean /= n;

  Columns auxiliary;
  auxiliary.push_back(std::vector<double>(n, 1.0));
  for (int j = first; j < k; ++j) auxiliary.push_back(x[j]);
  for (int p = first; p < k; ++p) {
    for (int q = p; q < k; ++q) auxiliary.push_back(elementProduct(x[p], x[q]));
  }
  // Two regressors give 1 + 2 + 3 = 6 columns: ones, levels, and squares with the cross product.
  // Dependent ones must go before the fit, and the degrees of freedom count what remains.
  const Columns kept = IndependentColumns(auxiliary);
  const double df = static_cast<double>(kept.size()) - 1;

  std::array<double, 3> result = {df, kWhiteFailed, kWhiteFailed};
  SquareMatrix p;
  std::vector<double> residuals, b;
  // On failure the degrees of freedom are still returned, with kWhiteFailed in the other two
  // places.
  if (!OlsBySvd(u, kept, p, residuals, b)) return result;
  double sst = 0;
  for (const double v : u) sst += (v - mean) * (v - mean);
  // The statistic is n times the R squared of the squared residuals on the kept columns.
  result[1] = n * (1 - dotProduct(residuals, residuals) / sst);
  result[2] = gammaQ(df / 2, result[1] / 2);
  return result;
}

std::array<double, 6> breuschPaganTest(std::span<const double> e, const Columns& x,
                                       bool constant_term) {
  const int n = static_cast<int>(e.size());
  const int k = static_cast<int>(x.size());
  const int first = constant_term ? 1 : 0;
  Columns z;
  z.push_back(std::vector<double>(n, 1.0));
  for (int j = first; j < k; ++j) {
    std::vector<double> squares = elementProduct(x[j], x[j]);
    double sum = 0;
    for (const double v : squares) sum += v;
    // Dividing by the sum evens out the column sizes; the quadratic form below does not change
    // when a column is rescaled.
    for (double& v : squares) v /= sum;
    z.push_back(std::move(squares));
  }
  const int columns = static_cast<int>(z.size());

  const double sigma2 = dotProduct(e, e) / n;
  std::vector<double> f(n);
  double variance = 0;
  for (int i = 0; i < n; ++i) {
    f[i] = e[i] * e[i] - sigma2;
    variance += f[i] * f[i];
  }
  variance /= n;

  // Q = (Z'Z)^-1 from the fit of f on Z; all zeros when that fails.
  SquareMatrix q;
  std::vector<double> residuals, b;
  // The zero matrix makes the quadratic form 0, so a failed fit reads as statistic 0 with
  // probability 1.
  if (!OlsBySvd(f, z, q, residuals, b)) q.assign(columns, std::vector<double>(columns, 0.0));
  std::vector<double> h(columns);
  // f sums to zero by construction, so h[0], its product with the ones, is zero up to rounding.
  for (int j = 0; j < columns; ++j) h[j] = dotProduct(z[j], f);
  double quadratic = 0;
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < columns; ++j) quadratic += h[i] * q[i][j] * h[j];
  }
  const double df = columns - 1;
  // Both statistics share the quadratic form. The first divides by 2 sigma2^2, the variance of
  // squared normal errors; the second uses the observed variance, so it does not rely on
  // normality.
  const double bp = quadratic / (2 * sigma2 * sigma2);
  const double kb = quadratic / variance;
  return {bp, df, gammaQ(df / 2, bp / 2), kb, df, gammaQ(df / 2, kb / 2)};
}

bool olsRegression(const GalArray* weights, std::span<const double> y, const Columns& x,
                   DiagnosticReport& report, bool constant_term, bool moran_inference,
                   const ProgressCallback& progress) {
  const int n = static_cast<int>(y.size());
  const int k = static_cast<int>(x.size());
  Report(progress, 0);
  SquareMatrix p;
  std::vector<double> e, b;
  // Nothing is written to the report until the storage, the fit and the neighbour indices have
  // passed, so a false return leaves it unchanged.
  if (!report.HasStorage() || !OlsBySvd(y, x, p, e, b)) return false;
  if (weights && !CheckNeighborIndices(*weights, n)) return false;
  Report(progress, 1.0 / 3);

  const double ssr = dotProduct(e, e);
  const double df = n - k;
  // Unbiased variance, which needs n above k. It scales p into the covariance matrix, whose
  // diagonal gives the squared standard errors.
  const double s2 = ssr / df;
  for (int i = 0; i < k; ++i) {
    const double se = std::sqrt(p[i][i] * s2);
    const double t = b[i] / se;
    report.SetCoefficient(i, b[i]);
    report.SetStdError(i, se);
    report.SetZValue(i, t);
    report.SetProbability(i, tTwoSidedProbability(df, t));
    for (int j = 0; j < k; ++j) report.SetCovariance(i, j, p[i][j] * s2);
  }
  std::vector<double> predicted(n, 0.0);
  for (int j = 0; j < k; ++j) {
    for (int i = 0; i < n; ++i) predicted[i] += b[j] * x[j][i];
  }
  for (int i = 0; i < n; ++i) {
    report.SetResidual(i, e[i]);
    report.SetPredicted(i, predicted[i]);
  }

  if (weights) {
    // Built once and shared by the five Lagrange multiplier tests.
    const auto sets = neighbourSets(*weights, n);
    const LmInputs in{*weights, p, y, x, b, e};
    auto triple = [](double df_, LmResult r) { return Triple{df_, r.statistic, r.probability}; };
    report.lm_error = triple(1, lmErrorTest(in, sets));
    report.robust_lm_error = triple(1, robustLmErrorTest(in, sets));
    report.lm_lag = triple(1, lmLagTest(in, sets));
    report.robust_lm_lag = triple(1, robustLmLagTest(in, sets));
    report.lm_sarma = triple(2, lmSarmaTest(in, sets));
    report.moran[0] = moranResidualTest(*weights, e);
    if (moran_inference) {
      // The z value uses moran[0] and the probability uses moran[1], so the three must be filled
      // in this order. Without inference the last two keep their earlier values.
      report.moran[1] = moranZValue(*weights, p, x, report.moran[0]);
      report.moran[2] = zTwoSidedProbability(report.moran[1]);
    }
  }
  Report(progress, 2.0 / 3);

  report.sigma_square = s2;
  report.sigma_square_ml = ssr / n;
  const double r2 = ClampedRSquared(y, ssr);
  report.r2 = r2;
  // Penalises extra regressors: n = 49, k = 3 and r2 = 0.55 give 1 - 48 * 0.45 / 46 = 0.53.
  report.r2_adjusted = 1 - (n - 1) * (1 - r2) / (n - k);
  const double l = -(n / 2.0 * std::log(2 * std::numbers::pi) + n / 2.0 * std::log(ssr / n) +
                     ssr / (2 * ssr / n));
  report.log_likelihood = l;
  report.aic = -2 * l + 2 * k;
  report.schwarz = -2 * l + k * std::log(static_cast<double>(n));
  // With a single regressor k - 1 would be a zero divisor, so the square of its t value is used,
  // read back from the report where the coefficient loop stored it.
  report.f_statistic =
      k == 1 ? report.GetZValue(0) * report.GetZValue(0) : (r2 / (k - 1)) / ((1 - r2) / (n - k));
  report.f_probability = fTailProbability(k - 1, n - k, report.f_statistic);
  report.ssr = ssr;
  report.condition_number = conditionNumber(x);
  const auto jb = jarqueBeraTest(e);
  report.jarque_bera = {2, jb[0], jb[2]};
  report.white = whiteTest(e, x, constant_term);
  const auto bp = breuschPaganTest(e, x, constant_term);
  report.breusch_pagan = {bp[1], bp[0], bp[2]};
  report.koenker_bassett = {bp[4], bp[3], bp[5]};
  Report(progress, 1);
  return true;
}
