#pragma once

#include <array>
#include <span>

#include "analysis/regression/DenseVector.h"
#include "analysis/regression/DiagnosticReport.h"
#include "util/UserMessages.h"
#include "weights/GalElement.h"

/// Fits y on the columns of X by least squares and fills a classic record: coefficients, fit,
/// condition number and the tests of normality and heteroskedasticity, and with `weights` also
/// the spatial tests of the residuals. Column 0 of X is the constant. False, with the record
/// untouched, when the fit cannot be made (see `OlsBySvd`).
[[nodiscard]] bool olsRegression(const GalArray* weights, std::span<const double> y,
                                 const Columns& x, DiagnosticReport& report, bool constant_term,
                                 bool moran_inference, const ProgressCallback& progress = {});

/// sqrt(largest / smallest eigenvalue) of Z'Z, Z being X with columns scaled to unit length;
/// `kConditionFailed` after a message when the eigenvalues fail.
double conditionNumber(const Columns& x);

/// {statistic, 2, probability}.
std::array<double, 3> jarqueBeraTest(std::span<const double> e);

/// {degrees of freedom, statistic, probability} of e^2 on the constant, the covariates, their
/// squares and products. Columns that repeat what the others already hold (the square of a 0/1
/// covariate) are left out and not counted. Statistic and probability are `kWhiteFailed` when
/// the columns that remain are as many as the observations, or the fit fails.
std::array<double, 3> whiteTest(std::span<const double> e, const Columns& x, bool constant_term);

/// {BP, BP df, BP probability, KB, KB df, KB probability}, against the squared covariates scaled
/// by their sums. Where the variance regressors cannot be decomposed both statistics are 0.
std::array<double, 6> breuschPaganTest(std::span<const double> e, const Columns& x,
                                       bool constant_term);
