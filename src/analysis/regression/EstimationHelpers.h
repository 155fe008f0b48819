#pragma once

#include <functional>
#include <span>
#include <vector>

#include "analysis/regression/DenseVector.h"
#include "analysis/regression/SparseMatrix.h"

/// Inverts the matrix in place by an LU decomposition; false, leaving it as it was, when it is
/// singular or not finite.
[[nodiscard]] bool InvertByLu(SquareMatrix& matrix);

/// z = (I - rho S)^-1 b by conjugate gradients, S being the symmetric form held by `s`.
std::vector<double> SolveSpatialFilter(const SparseMatrix& s, double rho,
                                       std::span<const double> b);

/// The Gaussian log-likelihood of a least-squares fit with sum of squared residuals `ssr`.
double OlsLogLikelihood(double ssr, int n);

/// 1 - ssr / (the sum of squares of y about its mean), or 0 where that lies outside [0, 1].
double ClampedRSquared(std::span<const double> y, double ssr);

/// out = y - X beta.
void ResidualVector(std::span<const double> y, const Columns& x, std::span<const double> beta,
                    std::vector<double>& out);

/// The argument in (a, c) that maximises `objective`, by golden sections from the bracket
/// (a, b, c), whose ends are never evaluated; `log_likelihood` receives the objective there less
/// n / 2 (1 + ln 2 pi), the full Gaussian log-likelihood of a concentrated one.
double GoldenSectionMaximize(double a, double b, double c,
                             const std::function<double(double)>& objective, double& log_likelihood,
                             int n);
