#pragma once

#include <functional>
#include <optional>
#include <span>

#include "analysis/regression/DenseVector.h"
#include "analysis/regression/DiagnosticReport.h"
#include "analysis/regression/SparseMatrix.h"
#include "util/UserMessages.h"
#include "weights/GalElement.h"

/// Fits y = rho W y + X beta + e by maximum likelihood, W being the row-standardised weights, and
/// fills a lag record: coefficients (rho first), their asymptotic errors, the fit, the likelihood
/// ratio test against OLS and Breusch-Pagan. Rho comes from a search of the concentrated
/// likelihood, refined by one Newton step. False when the model cannot be estimated: a neighbour
/// that is no observation, regressors that cannot be fitted, failed eigenvalues or a singular
/// information matrix.
[[nodiscard]] bool spatialLagRegression(const GalArray& gal, std::span<const double> y,
                                        const Columns& x, DiagnosticReport& report,
                                        bool constant_term, const ProgressCallback& progress = {});

/// Coefficient `index` with its standard error, z value and two-sided probability.
void SetAsymptoticCoefficient(DiagnosticReport& report, int index, double value, double variance);

/// R-squared, its adjusted form, the log-likelihood with Akaike's and Schwarz's criteria over
/// `parameters`, sigma-square and the likelihood ratio test against OLS.
void SetMaximumLikelihoodFit(DiagnosticReport& report, std::span<const double> y, double ssr,
                             int parameters, double log_likelihood, double ols_log_likelihood,
                             double sigma2);

/// The search's rho and the log-likelihood there, with `max_terms` coefficients a series.
/// `progress` moves to `kSearchShare` as the search goes on.
inline constexpr double kSearchShare = 0.1;

/// Wraps an objective so that each evaluation moves `progress` on, up to `kSearchShare` after
/// about as many evaluations as a search from (-1, 1) needs.
std::function<double(double)> Reporting(std::function<double(double)> objective,
                                        const ProgressCallback& progress);

struct SearchResult {
  double parameter;
  double log_likelihood;
};
std::optional<SearchResult> SimulationLag(const GalArray& gal, int max_terms,
                                          std::span<const double> y, const Columns& x,
                                          const ProgressCallback& progress = {});

using ParameterSearch = std::optional<SearchResult> (*)(const GalArray& gal, int max_terms,
                                                        std::span<const double> y, const Columns& x,
                                                        const ProgressCallback& progress);

/// What both models begin with: the weights as a matrix, and the search's parameter.
struct ModelStart {
  SparseMatrix w;
  SearchResult search;
};

/// Checks that the record has room and that there are more observations than k + 1, builds the
/// matrix and runs `search` with `max_terms`; nullopt when any of these fails.
std::optional<ModelStart> StartModel(const GalArray& gal, std::span<const double> y,
                                     const Columns& x, const DiagnosticReport& report,
                                     ParameterSearch search, int max_terms,
                                     const ProgressCallback& progress);

/// What both models end with: the covariance of the k + 1 coefficients from the inverted
/// information matrix `inverse`, Breusch-Pagan on `residuals`, and the progress at its end.
void FinishModel(DiagnosticReport& report, const SquareMatrix& inverse,
                 std::span<const double> residuals, const Columns& x, bool constant_term,
                 const ProgressCallback& progress);

/// The Newton step for rho that the driver subtracts: f / f' for f = S_u dLc/drho, u being
/// e0 - rho eL.
double LagCorrection(std::span<const double> e0, std::span<const double> el, double rho, double t1,
                     double t2);
