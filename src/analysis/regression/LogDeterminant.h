#pragma once

#include <span>

#include "analysis/regression/DetFactors.h"
#include "analysis/regression/SparseMatrix.h"
#include "util/RunInRanges.h"
#include "util/UserMessages.h"

/// Below this many observations ln|I - rho W| comes from eigenvalues, from this many on from the
/// determinant factors.
inline constexpr int kFactorPathThreshold = 500;

/// sum of ln(1 - rho w_i) over the eigenvalues w.
double DenseLogDet(std::span<const double> eigenvalues, double rho);

/// ln|I - rho W| from the factors: every factor's series is cut at five lengths in one pass, and
/// the partial sums are extrapolated twice over (Aitken's delta squared on every second sum).
/// A factor value at or below zero counts as 1e-16, so this never fails.
double LogDetPolynomial(const DetFactors& det, double rho);

/// tr(B), tr(B^2) and tr(B'B) of B = W (I - rho W)^-1 for the row-standardised W whose symmetric
/// form `s` holds, by one conjugate-gradient solve an observation, solved to convergence.
struct Traces {
  double t1 = 0;
  double t2 = 0;
  double t3 = 0;
};
Traces run1(const SparseMatrix& s, double rho, const ProgressCallback& progress, double from,
            double to, int workers = DefaultWorkerCount());

/// The most conjugate-gradient iterations for a system of order n: far beyond what a system that
/// converges at all needs.
int ConjugateGradientLimit(int n);
