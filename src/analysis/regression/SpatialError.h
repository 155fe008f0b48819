#pragma once

#include <optional>
#include <span>

#include "analysis/regression/DenseVector.h"
#include "analysis/regression/DiagnosticReport.h"
#include "analysis/regression/SparseMatrix.h"
#include "analysis/regression/SpatialLag.h"
#include "util/UserMessages.h"
#include "weights/GalElement.h"

/// Fits y = X beta + u, u = lambda W u + e by maximum likelihood and fills an error record:
/// coefficients (lambda last), their asymptotic errors, the fit, the likelihood ratio test against
/// OLS and Breusch-Pagan. Lambda comes from a search of the concentrated likelihood, refined by one
/// Newton step that follows beta's dependence on lambda. False as for the lag model.
[[nodiscard]] bool spatialErrorModelRegression(const GalArray& gal, std::span<const double> y,
                                               const Columns& x, DiagnosticReport& report,
                                               bool constant_term,
                                               const ProgressCallback& progress = {});

/// The search's lambda and the log-likelihood there.
std::optional<SearchResult> EstimateLambda(const GalArray& gal, int max_terms,
                                           std::span<const double> y, const Columns& x,
                                           const ProgressCallback& progress = {});

/// beta of (I - lambda W) y on the columns (I - lambda W) X_j, W row-standardised.
[[nodiscard]] bool FilteredOls(double lambda, std::span<const double> y, const Columns& x,
                               const SparseMatrix& w, std::vector<double>& beta);

/// The Newton step g / h for lambda that the driver subtracts; 0 when K'K cannot be inverted.
double ErrorCorrection(std::span<const double> eps, std::span<const double> wu, double t1,
                       double t2, const Columns& x, const SparseMatrix& w, double lambda);
