/*
 * Estimates by maximum likelihood the model y = X b + u with u = lambda W u + e. A search over
 * lambda gives a first value, one Newton step refines it, and coefficients and residuals are then
 * recomputed at the final lambda. Given lambda, the coefficients come from least squares on
 * filtered data, v - lambda W v in place of v. W must be row-standardized for these fits and is
 * switched to its symmetric form only around the trace computations.
 */
#include "analysis/regression/SpatialError.h"

#include <cmath>

#include "analysis/regression/Distributions.h"
#include "analysis/regression/EstimationHelpers.h"
#include "analysis/regression/LogDeterminant.h"
#include "analysis/regression/Ols.h"
#include "analysis/regression/SpatialFilter.h"

namespace {

std::vector<double> Filtered(std::span<const double> v, std::span<const double> wv, double lambda) {
  std::vector<double> out(v.size());
  for (size_t i = 0; i < v.size(); ++i) out[i] = v[i] - lambda * wv[i];
  return out;
}

}  // namespace

std::optional<SearchResult> EstimateLambda(const GalArray& gal, int max_terms,
                                           std::span<const double> y, const Columns& x,
                                           const ProgressCallback& progress) {
  const int n = static_cast<int>(y.size());
  const auto filter = SpatialFilter::Prepare(gal, n, max_terms);
  if (!filter) {
    UserMessages::Notice("Error: There was an error computing eigenvalues.");
    return std::nullopt;
  }
  // The lags do not depend on lambda, so they are taken once and each trial only subtracts
  // vectors.
  const std::vector<double> wy = filter->Lag(y);
  Columns wx;
  for (const std::vector<double>& column : x) wx.push_back(filter->Lag(column));

  Columns filtered(x.size());
  SquareMatrix p;
  std::vector<double> e, b;
  // The log likelihood with coefficients and variance already replaced by their best values for
  // this lambda, less the terms that do not depend on lambda. A trial whose fit fails counts as
  // NaN.
  auto objective = [&](double lambda) {
    for (size_t j = 0; j < x.size(); ++j) filtered[j] = Filtered(x[j], wx[j], lambda);
    if (!OlsBySvd(Filtered(y, wy, lambda), filtered, p, e, b)) return std::nan("");
    return filter->LogDet(lambda) - n / 2.0 * std::log(dotProduct(e, e) / n);
  };
  SearchResult result{};
  result.parameter =
      GoldenSectionMaximize(-1, 0, 1, Reporting(objective, progress), result.log_likelihood, n);
  if (!std::isfinite(result.log_likelihood)) return std::nullopt;
  return result;
}

bool FilteredOls(double lambda, std::span<const double> y, const Columns& x, const SparseMatrix& w,
                 std::vector<double>& beta) {
  const int n = static_cast<int>(y.size());
  std::vector<double> fy(n);
  w.filter(y, lambda, fy);
  Columns fx(x.size(), std::vector<double>(n));
  for (size_t j = 0; j < x.size(); ++j) w.filter(x[j], lambda, fx[j]);
  SquareMatrix p;
  std::vector<double> e;
  return OlsBySvd(fy, fx, p, e, beta);
}

// Returns g / h, the first over the second derivative of the concentrated log likelihood at
// `lambda`, which the caller subtracts as a Newton step. `eps` and `wu` must belong to the fit at
// this same lambda, and t1 and t2 to its traces. b is the derivative of the coefficients by
// lambda, since they move along with it.
double ErrorCorrection(std::span<const double> eps, std::span<const double> wu, double t1,
                       double t2, const Columns& x, const SparseMatrix& w, double lambda) {
  const int n = static_cast<int>(eps.size());
  const int k = static_cast<int>(x.size());
  Columns kx(k, std::vector<double>(n)), hx(k, std::vector<double>(n));
  for (int j = 0; j < k; ++j) {
    w.filter(x[j], lambda, kx[j]);
    w.multiply(x[j], hx[j]);
  }
  const double se = dotProduct(eps, eps);
  const double er = dotProduct(eps, wu);
  // `kk` keeps the cross products of the filtered regressors, because the inversion overwrites
  // `m`.
  SquareMatrix m(k, std::vector<double>(k)), t = m, kk = m;
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) {
      kk[i][j] = m[i][j] = dotProduct(kx[i], kx[j]);
      t[i][j] = dotProduct(kx[i], hx[j]) + dotProduct(kx[j], hx[i]);
    }
  }
  // Without an inverse the correction is 0 and the caller keeps its lambda.
  if (!InvertByLu(m)) return 0;
  std::vector<double> ek(k), wk(k), eh(k), hw(k);
  for (int j = 0; j < k; ++j) {
    ek[j] = dotProduct(eps, kx[j]);
    wk[j] = dotProduct(wu, kx[j]);
    eh[j] = dotProduct(eps, hx[j]);
    hw[j] = dotProduct(hx[j], wu);
  }
  std::vector<double> a(k), v(k), b(k, 0.0);
  for (int j = 0; j < k; ++j) {
    a[j] = n * ek[j] / se;
    v[j] = -wk[j] - eh[j];
  }
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) b[i] += m[i][j] * v[j];
  }
  const double g = n * er / se - t1 + dotProduct(a, b);

  for (int j = 0; j < k; ++j) v[j] = n * (2 * er * ek[j] - wk[j] * se - eh[j] * se) / (se * se);
  const double term1 = 2 * dotProduct(v, b);
  double term2 = 0;
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) {
      term2 += b[i] * n * (ek[i] * ek[j] - kk[i][j] * se) / (se * se) * b[j];
    }
  }
  std::vector<double> wvec(k, 0.0), mw(k, 0.0);
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) wvec[i] += t[i][j] * b[j];
    wvec[i] += hw[i];
  }
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) mw[i] += m[i][j] * wvec[j];
  }
  // `mw` doubled is the second derivative of the coefficients by lambda; its product with `a`, the
  // gradient by the coefficients, completes the chain rule.
  const double term3 = 2 * dotProduct(mw, a);
  const double h =
      n * (2 * er * er - dotProduct(wu, wu) * se) / (se * se) - t2 + term1 + term2 + term3;
  return g / h;
}

bool spatialErrorModelRegression(const GalArray& gal, std::span<const double> y, const Columns& x,
                                 DiagnosticReport& report, bool constant_term,
                                 const ProgressCallback& progress) {
  const int n = static_cast<int>(y.size());
  const int k = static_cast<int>(x.size());
  auto start = StartModel(gal, y, x, report, EstimateLambda, 100, progress);
  if (!start) return false;
  const double lambda0 = start->search.parameter;
  const double l = start->search.log_likelihood;
  SparseMatrix& w = start->w;

  SquareMatrix p;
  std::vector<double> e, beta;
  // The plain fit, without lambda, supplies the log likelihood that the likelihood ratio test
  // compares with.
  if (!OlsBySvd(y, x, p, e, beta)) return false;
  const double l_ols = OlsLogLikelihood(dotProduct(e, e), n);
  // Must precede `fit_at` and `symmetrize`: it sets both the standardized weights and the row
  // scales that the symmetric form needs.
  w.rowStandardize();

  std::vector<double> u, wu(n), eps(n);
  // Refreshes `beta`, `u`, `wu` and `eps` together, so that they belong to one lambda.
  auto fit_at = [&](double lambda) {
    if (!FilteredOls(lambda, y, x, w, beta)) return false;
    ResidualVector(y, x, beta, u);
    w.multiply(u, wu);
    for (int i = 0; i < n; ++i) eps[i] = u[i] - lambda * wu[i];
    return true;
  };
  if (!fit_at(lambda0)) return false;

  w.symmetrize();
  Traces traces = run1(w, lambda0, progress, kSearchShare, 0.55);
  // Back to the row-standardized values before `ErrorCorrection`, which filters the regressors
  // with W itself.
  w.unsymmetrize();
  double lambda1 = lambda0 - ErrorCorrection(eps, wu, traces.t1, traces.t2, x, w, lambda0);
  // Written as a negation so that NaN also falls back to the searched value.
  if (!(lambda1 > -1 && lambda1 < 1)) lambda1 = lambda0;
  // The information matrix below needs the traces at the final lambda, so they are computed again.
  w.symmetrize();
  traces = run1(w, lambda1, progress, 0.55, 1);
  w.unsymmetrize();
  if (!fit_at(lambda1)) return false;
  const double sigma2 = dotProduct(eps, eps) / n;

  for (int i = 0; i < n; ++i) {
    report.SetPredictionError(i, u[i]);
    report.SetResidual(i, eps[i]);
    report.SetPredicted(i, y[i] - u[i]);
  }

  // The information matrix, ordered as the k coefficients, lambda, variance. The coefficients
  // share no terms with the last two, so those blocks stay 0.
  SquareMatrix g(k + 2, std::vector<double>(k + 2, 0.0));
  Columns kx(k, std::vector<double>(n));
  for (int j = 0; j < k; ++j) w.filter(x[j], lambda1, kx[j]);
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) g[i][j] = dotProduct(kx[i], kx[j]) / sigma2;
  }
  g[k][k] = traces.t2 + traces.t3;
  g[k + 1][k + 1] = n / (2 * sigma2 * sigma2);
  g[k][k + 1] = g[k + 1][k] = traces.t1 / sigma2;

  // Written before the inversion; lambda does not count among the parameters.
  SetMaximumLikelihoodFit(report, y, dotProduct(eps, eps), k, l, l_ols, sigma2);

  if (!InvertByLu(g)) return false;
  // After the inversion the diagonal holds the variances of the estimates; the variance
  // parameter's own, at k + 1, is not reported as a coefficient.
  for (int j = 0; j < k; ++j) SetAsymptoticCoefficient(report, j, beta[j], g[j][j]);
  SetAsymptoticCoefficient(report, k, lambda1, g[k][k]);
  FinishModel(report, g, eps, x, constant_term, progress);
  return true;
}
