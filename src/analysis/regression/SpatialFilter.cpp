/*
 * Turns neighbour lists into a log-determinant and a spatial lag for a likelihood search, holding
 * the weights as pairs or as a dense matrix depending on n, with LogDet and Lag choosing their
 * branch by the flag set here.
 */
#include "analysis/regression/SpatialFilter.h"

#include <iostream>

#include "analysis/regression/Lapack.h"
#include "analysis/regression/LogDeterminant.h"

std::optional<SpatialFilter> SpatialFilter::Prepare(const GalArray& gal, int n, int max_terms) {
  SpatialFilter filter(Weights(gal, n));
  Weights& weights = filter.weights_;
  if (n >= kFactorPathThreshold) {
    filter.uses_factors_ = true;
    weights.convert(Weights::Mode::pairs);
    // The copy is taken before row-standardising, because the symmetric scaling needs the raw row
    // sums.
    PairRows symmetric = weights.pairs();
    SymmetricScale(symmetric);
    RowStandardize(weights.pairs());
    ResetDetFactors(filter.det_, max_terms, n);
    FactorDeterminant(filter.det_, symmetric);
    return filter;
  }
  weights.convert(Weights::Mode::dense);
  DenseRows symmetric = weights.dense();
  SymmetricScale(symmetric);
  RowStandardize(weights.dense());
  std::vector<double> packed(size_t(n) * (n + 1) / 2);
  for (int j = 0; j < n; ++j) {
    // Upper triangle packed by column: for n = 3, element (1, 2) lands at 1 + 3 = 4 of 6.
    for (int i = 0; i <= j; ++i) packed[i + size_t(j) * (j + 1) / 2] = symmetric[i][j];
  }
  if (!Lapack::SymmetricEigenvalues(std::move(packed), n, filter.eigenvalues_)) {
    std::cerr << "error in computing eigenvalues" << std::endl;
    return std::nullopt;
  }
  return filter;
}

double SpatialFilter::LogDet(double rho) const {
  return uses_factors_ ? LogDetPolynomial(det_, rho) : DenseLogDet(eigenvalues_, rho);
}

std::vector<double> SpatialFilter::Lag(std::span<const double> values) const {
  return uses_factors_ ? ::Lag(weights_.pairs(), values) : ::Lag(weights_.dense(), values);
}
