#pragma once

#include <optional>
#include <span>
#include <vector>

#include "analysis/regression/DetFactors.h"
#include "analysis/regression/Weights.h"

/// What the search of a concentrated likelihood needs of the weights: ln|I - rho W| and spatial
/// lags by the row-standardised W. Below `kFactorPathThreshold` observations the log-determinant
/// comes from the eigenvalues of the symmetric form of W, from there on from its determinant
/// factors, whose series keep `max_terms` coefficients (see `ResetDetFactors`).
class SpatialFilter {
 public:
  /// Nothing when the eigenvalues cannot be computed.
  static std::optional<SpatialFilter> Prepare(const GalArray& gal, int n, int max_terms);

  double LogDet(double rho) const;
  std::vector<double> Lag(std::span<const double> values) const;
  bool UsesFactors() const { return uses_factors_; }

 private:
  explicit SpatialFilter(Weights weights) : weights_(std::move(weights)) {}

  Weights weights_;
  bool uses_factors_ = false;
  std::vector<double> eigenvalues_;
  DetFactors det_;
};
