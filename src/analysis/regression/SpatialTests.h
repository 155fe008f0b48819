#pragma once

#include <optional>
#include <span>
#include <vector>

#include "analysis/regression/DenseVector.h"
#include "weights/GalElement.h"

// Tests of OLS residuals for spatial dependence, on the row-standardised form of the neighbour
// lists: w_ij = 1 / |N_i|, and an empty row for an observation without neighbours. Denominators
// are not checked: weights without any neighbour, or a perfect fit, give infinite or undefined
// statistics, which the report prints as they are.

/// {statistic, probability}.
struct LmResult {
  double statistic;
  double probability;
};

/// The terms that the Lagrange multiplier tests share.
struct LmTerms {
  double t;    ///< tr(W'W) + tr(WW)
  double nj;   ///< T + D / sigma^2
  double r_y;  ///< e'Wy / sigma^2
  double r_e;  ///< e'We / sigma^2
};

/// The ingredients of the Lagrange multiplier tests. P is (X'X)^-1 without the variance. The
/// terms are worked out by the first test that needs them and kept for the others.
struct LmInputs {
  const GalArray& gal;
  const SquareMatrix& p;
  std::span<const double> y;
  const Columns& x;
  std::span<const double> b;
  std::span<const double> e;
  mutable std::optional<LmTerms> terms{};
};

/// out_i = the mean of v over the neighbours of i.
void GalSpatialLagVector(std::vector<double>& out, std::span<const double> v, const GalArray& gal);

/// Each observation's neighbours, ascending, to ask whether i is a neighbour of j.
std::vector<std::vector<int>> neighbourSets(const GalArray& gal, int n);
/// tr(W'W) + tr(WW).
double spatialTraceT(const GalArray& gal, int n, const std::vector<std::vector<int>>& sets);

LmResult lmErrorTest(const LmInputs& in, const std::vector<std::vector<int>>& sets);
LmResult lmLagTest(const LmInputs& in, const std::vector<std::vector<int>>& sets);
LmResult robustLmLagTest(const LmInputs& in, const std::vector<std::vector<int>>& sets);
LmResult robustLmErrorTest(const LmInputs& in, const std::vector<std::vector<int>>& sets);
LmResult lmSarmaTest(const LmInputs& in, const std::vector<std::vector<int>>& sets);

/// e'We / e'e.
double moranResidualTest(const GalArray& gal, std::span<const double> e);
/// (I - E[I]) / sqrt(Var I) from the moments of I for regression residuals.
double moranZValue(const GalArray& gal, const SquareMatrix& p, const Columns& x, double moran);
