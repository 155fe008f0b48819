/*
 * Sizes and zeroes the arrays of a regression record, and later empties the coefficient part,
 * after which HasStorage returns false.
 */
#include "analysis/regression/DiagnosticReport.h"

DiagnosticReport::DiagnosticReport(int n, int k, bool constant_term, bool spatial_diagnostics,
                                   ModelType model)
    : model_(model),
      constant_term_(constant_term),
      spatial_diagnostics_(spatial_diagnostics),
      n_(n),
      k_(k) {
  if (k < 1 || n < k) return;
  // These arrays have one entry more than the k coefficients, while the covariance stays k by k.
  names_.resize(k + 1);
  covariance_.assign(k, std::vector<double>(k, 0.0));
  coefficient_.assign(k + 1, 0.0);
  std_error_.assign(k + 1, 0.0);
  z_value_.assign(k + 1, 0.0);
  probability_.assign(k + 1, 0.0);
  residuals_.assign(n, 0.0);
  predicted_.assign(n, 0.0);
  if (model != ModelType::classic) prediction_errors_.assign(n, 0.0);
}

void DiagnosticReport::Release() {
  covariance_.clear();
  coefficient_.clear();
  std_error_.clear();
  z_value_.clear();
  probability_.clear();
}
