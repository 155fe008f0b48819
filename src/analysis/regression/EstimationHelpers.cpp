/*
 * Numerical steps shared by the regression estimators: a matrix inverse, a conjugate-gradient
 * solve, fit measures and a one-dimensional maximiser. The functions keep no state and hand
 * results back by return value or through a reference argument. The inverse reports failure,
 * whereas the iterative solve returns its latest estimate even when it stops at the limit.
 */
#include "analysis/regression/EstimationHelpers.h"

#include <cmath>
#include <numbers>

#include "analysis/regression/Lapack.h"
#include "analysis/regression/LogDeterminant.h"

bool InvertByLu(SquareMatrix& matrix) {
  const int a = static_cast<int>(matrix.size());
  if (a == 0) return false;
  Lapack::Matrix lu(a, a), identity(a, a);
  for (int i = 0; i < a; ++i) {
    identity(i, i) = 1;
    for (int j = 0; j < a; ++j) lu(i, j) = matrix[i][j];
  }
  // Solving against the identity yields the inverse. The work is done on copies, so a failure here
  // leaves the caller's matrix untouched.
  if (!Lapack::Solve(lu, identity)) return false;
  for (int i = 0; i < a; ++i) {
    for (int j = 0; j < a; ++j) matrix[i][j] = identity(i, j);
  }
  return true;
}

std::vector<double> SolveSpatialFilter(const SparseMatrix& s, double rho,
                                       std::span<const double> b) {
  const int n = s.order();
  std::vector<double> z(b.begin(), b.end()), r(n), d(n), q(n);
  // The starting guess is b itself, which is already exact for rho = 0; the loop then does not
  // run.
  s.filter(z, rho, q);
  for (int i = 0; i < n; ++i) r[i] = b[i] - q[i];
  double rr = sumOfSquares(r), rr_prev = 0;
  const int limit = ConjugateGradientLimit(n);
  for (int iteration = 0; rr > 1e-16 && iteration < limit; ++iteration) {
    // The first direction is the residual, because rr_prev is still 0 and cannot be divided by.
    // The method relies on I - rho S being positive definite, which keeps the divisor of alpha
    // above zero.
    for (int i = 0; i < n; ++i) d[i] = iteration == 0 ? r[i] : d[i] * (rr / rr_prev) + r[i];
    s.filter(d, rho, q);
    const double alpha = rr / dotProduct(d, q);
    for (int i = 0; i < n; ++i) {
      z[i] += alpha * d[i];
      r[i] -= alpha * q[i];
    }
    rr_prev = rr;
    rr = sumOfSquares(r);
  }
  return z;
}

double OlsLogLikelihood(double ssr, int n) {
  const double half = n / 2.0;
  return -half * std::log(ssr / n) - half * std::log(2 * std::numbers::pi) - ssr / (2 * ssr / n);
}

double ClampedRSquared(std::span<const double> y, double ssr) {
  double mean = 0;
  for (const double v : y) mean += v;
  mean /= static_cast<double>(y.size());
  double sst = 0;
  for (const double v : y) sst += (v - mean) * (v - mean);
  const double r2 = 1 - ssr / sst;
  // A fit without a constant can be worse than the mean: ssr = 12 against a total of 10 gives
  // -0.2, reported as 0.
  return std::fabs(r2) > 1 || r2 < 0 ? 0 : r2;
}

void ResidualVector(std::span<const double> y, const Columns& x, std::span<const double> beta,
                    std::vector<double>& out) {
  // y must not view the storage of out, which is overwritten here.
  out.assign(y.begin(), y.end());
  for (size_t j = 0; j < x.size(); ++j) {
    for (size_t i = 0; i < out.size(); ++i) out[i] -= beta[j] * x[j][i];
  }
}

double GoldenSectionMaximize(double a, double b, double c,
                             const std::function<double(double)>& objective, double& log_likelihood,
                             int n) {
  const double r = (std::sqrt(5.0) - 1) / 2, cc = 1 - r;
  double x0 = a, x3 = c, x1, x2;
  // The second inner point goes into the longer part: the bracket (0, 1, 3) gives x1 = 1 and x2 =
  // 1 + 0.382 * 2 = 1.764.
  if (std::fabs(b - a) < std::fabs(c - b)) {
    x1 = b;
    x2 = b + cc * (c - b);
  } else {
    x2 = b;
    x1 = b - cc * (b - a);
  }
  double f1 = objective(x1), f2 = objective(x2);
  while (std::fabs(x3 - x0) > 1e-14 * (std::fabs(x1) + std::fabs(x2))) {
    // The maximum is taken to lie on the side of the higher value. One inner point and its value
    // are carried over, so each round costs a single evaluation; the shifts must come before the
    // new point is computed.
    if (f2 > f1) {
      x0 = x1;
      x1 = x2;
      x2 = r * x2 + cc * x3;
      f1 = f2;
      f2 = objective(x2);
    } else {
      x3 = x2;
      x2 = x1;
      x1 = r * x1 + cc * x0;
      f2 = f1;
      f1 = objective(x1);
    }
  }
  if (f1 < f2) {
    x1 = x2;
    f1 = f2;
  }
  log_likelihood = f1 - n / 2.0 - n / 2.0 * std::log(2 * std::numbers::pi);
  return x1;
}
