/*
 * Estimates the spatial lag model and supplies the start, finish and reporting steps it is built
 * from. Regressing y and Wy on X gives residuals e0 and el, and for a given rho the model's
 * residuals are e0 - rho el, so the search needs no further regression. After StartModel has run
 * the search, the driver takes one Newton step, builds and inverts the information matrix, and
 * writes the record. The sparse matrix changes form on the way, so the order of those calls
 * matters.
 */
#include "analysis/regression/SpatialLag.h"

#include <cmath>
#include <iostream>
#include <utility>

#include "analysis/regression/Distributions.h"
#include "analysis/regression/EstimationHelpers.h"
#include "analysis/regression/LogDeterminant.h"
#include "analysis/regression/Ols.h"
#include "analysis/regression/SpatialFilter.h"

namespace {

constexpr int kTypicalEvaluations = 80;

double SumOfSquaredDifference(std::span<const double> a, std::span<const double> b, double rho) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += (a[i] - rho * b[i]) * (a[i] - rho * b[i]);
  return sum;
}

}  // namespace

std::function<double(double)> Reporting(std::function<double(double)> objective,
                                        const ProgressCallback& progress) {
  if (!progress) return objective;
  // The count lives in the closure, so a new wrapper starts at 0. The 20th evaluation reports 0.1
  // * 20 / 80 = 0.025, and from the 80th on the value stays at 0.1.
  return [objective = std::move(objective), progress, evaluations = 0](double rho) mutable {
    const double value = objective(rho);
    progress(kSearchShare * std::min(++evaluations, kTypicalEvaluations) / kTypicalEvaluations);
    return value;
  };
}

std::optional<SearchResult> SimulationLag(const GalArray& gal, int max_terms,
                                          std::span<const double> y, const Columns& x,
                                          const ProgressCallback& progress) {
  const int n = static_cast<int>(y.size());
  const auto filter = SpatialFilter::Prepare(gal, n, max_terms);
  if (!filter) return std::nullopt;
  const std::vector<double> wy = filter->Lag(y);
  SquareMatrix p;
  std::vector<double> e0, el, b;
  if (!OlsBySvd(y, x, p, e0, b) || !OlsBySvd(wy, x, p, el, b)) {
    std::cerr << "svd error" << std::endl;
    return std::nullopt;
  }
  auto objective = [&](double rho) {
    // Sigma-square is replaced by SSR / n, and the terms that do not depend on rho are left out.
    return filter->LogDet(rho) - n / 2.0 * std::log(SumOfSquaredDifference(e0, el, rho) / n);
  };
  SearchResult result{};
  result.parameter =
      GoldenSectionMaximize(-1, 0, 1, Reporting(objective, progress), result.log_likelihood, n);
  return result;
}

void SetAsymptoticCoefficient(DiagnosticReport& report, int index, double value, double variance) {
  const double se = std::sqrt(variance);
  report.SetCoefficient(index, value);
  report.SetStdError(index, se);
  report.SetZValue(index, value / se);
  report.SetProbability(index, zTwoSidedProbability(value / se));
}

void SetMaximumLikelihoodFit(DiagnosticReport& report, std::span<const double> y, double ssr,
                             int parameters, double log_likelihood, double ols_log_likelihood,
                             double sigma2) {
  const int n = static_cast<int>(y.size());
  const double r2 = ClampedRSquared(y, ssr);
  report.r2 = r2;
  // With n = 49, 4 parameters and an R-squared of 0.6 this is 1 - 48 * 0.4 / 45 = 0.573.
  report.r2_adjusted = 1 - (n - 1) * (1 - r2) / (n - parameters);
  report.log_likelihood = log_likelihood;
  report.aic = -2 * log_likelihood + 2 * parameters;
  report.schwarz = -2 * log_likelihood + parameters * std::log(static_cast<double>(n));
  report.sigma_square = sigma2;
  const double lr = 2 * (log_likelihood - ols_log_likelihood);
  // Chi-square tail with one degree of freedom, for the one spatial parameter; a ratio of 3.84
  // gives about 0.05.
  report.likelihood_ratio = {1, lr, gammaQ(0.5, lr / 2)};
}

std::optional<ModelStart> StartModel(const GalArray& gal, std::span<const double> y,
                                     const Columns& x, const DiagnosticReport& report,
                                     ParameterSearch search, int max_terms,
                                     const ProgressCallback& progress) {
  const int n = static_cast<int>(y.size());
  const int k = static_cast<int>(x.size());
  // n > k + 1 keeps the divisor n - parameters positive in the adjusted R-squared, even with rho
  // counted.
  if (!report.HasStorage() || n <= k + 1) return std::nullopt;
  auto w = SparseMatrix::FromGal(gal, n);
  if (!w) return std::nullopt;
  if (progress) progress(0);
  const auto found = search(gal, max_terms, y, x, progress);
  if (!found) return std::nullopt;
  return ModelStart{std::move(*w), *found};
}

void FinishModel(DiagnosticReport& report, const SquareMatrix& inverse,
                 std::span<const double> residuals, const Columns& x, bool constant_term,
                 const ProgressCallback& progress) {
  const int k = static_cast<int>(x.size());
  for (int r = 0; r <= k; ++r) {
    for (int c = 0; c <= k; ++c) report.SetCovariance(r, c, inverse[r][c]);
  }
  const auto bp = breuschPaganTest(residuals, x, constant_term);
  report.breusch_pagan = {bp[1], bp[0], bp[2]};
  if (progress) progress(1);
}

// With a = u'el and su = u'u, a falls at rate el'el and su at rate 2a as rho grows, and t2 serves
// as the rate of t1; that gives df. For e0 = (1, -1), el = (0, -1), rho = 0, t1 = 0 and t2 = 2, f
// is 2 and df is -6, so subtracting the step moves rho to 1/3.
double LagCorrection(std::span<const double> e0, std::span<const double> el, double rho, double t1,
                     double t2) {
  const int n = static_cast<int>(e0.size());
  double su = 0, a = 0, g = 0;
  for (int i = 0; i < n; ++i) {
    const double u = e0[i] - rho * el[i];
    su += u * u;
    a += u * el[i];
    g += el[i] * el[i];
  }
  const double f = n * a - t1 * su;
  const double df = 2 * t1 * a - n * g - t2 * su;
  return f / df;
}

bool spatialLagRegression(const GalArray& gal, std::span<const double> y, const Columns& x,
                          DiagnosticReport& report, bool constant_term,
                          const ProgressCallback& progress) {
  const int n = static_cast<int>(y.size());
  const int k = static_cast<int>(x.size());
  auto start = StartModel(gal, y, x, report, SimulationLag, 41, progress);
  if (!start) return false;
  const double rho0 = start->search.parameter;
  // This value belongs to rho0 and goes into the fit unchanged, also when the Newton step moves
  // rho.
  const double l = start->search.log_likelihood;

  SparseMatrix& w = start->w;
  w.rowStandardize();
  std::vector<double> wy(n);
  w.multiply(y, wy);
  // Must follow the multiplication: Wy needs W itself, while the traces and the solve below work
  // on the symmetric form.
  w.symmetrize();
  const SparseMatrix& s = w;

  SquareMatrix p;
  std::vector<double> e0, el, b0, bl;
  if (!OlsBySvd(y, x, p, e0, b0) || !OlsBySvd(wy, x, p, el, bl)) return false;
  const double l_ols = OlsLogLikelihood(dotProduct(e0, e0), n);

  Traces traces = run1(s, rho0, progress, kSearchShare, 0.55);
  // The Newton step; a step out of (-1, 1) is no improvement on the search.
  double rho1 = rho0 - LagCorrection(e0, el, rho0, traces.t1, traces.t2);
  // The negated range test also sends a NaN step back to rho0.
  if (!(rho1 > -1 && rho1 < 1)) rho1 = rho0;
  traces = run1(s, rho1, progress, 0.55, 1);

  std::vector<double> beta(k), e(n);
  // Least squares is linear in the left-hand side, so beta and the residuals at rho1 combine from
  // the two fits without a third.
  for (int j = 0; j < k; ++j) beta[j] = b0[j] - rho1 * bl[j];
  for (int i = 0; i < n; ++i) e[i] = e0[i] - rho1 * el[i];
  const double sigma2 = dotProduct(e, e) / n;

  // Rows 0 to k - 1 stand for beta, k for rho and k + 1 for sigma-square; the cross terms of beta
  // and sigma-square stay 0.
  SquareMatrix g(k + 2, std::vector<double>(k + 2, 0.0));
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) g[i][j] = dotProduct(x[i], x[j]) / sigma2;
  }

  // Predicted values (I - rho W)^-1 X beta, through the symmetric form: W = D^-1/2 S D^1/2.
  std::vector<double> xb(n, 0.0);
  for (int j = 0; j < k; ++j) {
    for (int i = 0; i < n; ++i) xb[i] += beta[j] * x[j][i];
  }
  std::vector<double> scaled(n);
  s.scaleUp(xb, scaled);
  // z is D^1/2 times the prediction, so dividing z by the scales gives the prediction, and
  // dividing Sz gives W times the prediction.
  const std::vector<double> z = SolveSpatialFilter(s, rho1, scaled);
  std::vector<double> sz(n), predicted(n), lagged(n);
  s.multiply(z, sz);
  for (int i = 0; i < n; ++i) {
    predicted[i] = z[i] / s.scales()[i];
    lagged[i] = sz[i] / s.scales()[i];
    report.SetResidual(i, e[i]);
    report.SetPredicted(i, predicted[i]);
    report.SetPredictionError(i, y[i] - predicted[i]);
  }

  for (int i = 0; i < k; ++i) g[k][i] = g[i][k] = dotProduct(x[i], lagged) / sigma2;
  g[k][k] = traces.t2 + traces.t3 + dotProduct(lagged, lagged) / sigma2;
  g[k + 1][k + 1] = n / (2 * sigma2 * sigma2);
  g[k][k + 1] = g[k + 1][k] = traces.t1 / sigma2;
  if (!InvertByLu(g)) return false;

  // The record has rho first while the matrix has it at row k, hence the shift by one for beta.
  SetAsymptoticCoefficient(report, 0, rho1, g[k][k]);
  for (int i = 1; i <= k; ++i) SetAsymptoticCoefficient(report, i, beta[i - 1], g[i - 1][i - 1]);

  // Rho counts among the parameters here.
  SetMaximumLikelihoodFit(report, y, dotProduct(e, e), k + 1, l, l_ols, sigma2);
  FinishModel(report, g, e, x, constant_term, progress);
  return true;
}
