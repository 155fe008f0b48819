#pragma once

#include <span>
#include <string>

#include <wx/string.h>

#include "analysis/regression/DiagnosticReport.h"

/// What the report takes besides the record: names and choices of the dialog. Texts are UTF-8.
struct ReportContext {
  std::string data_set;   ///< The table's name.
  std::string weights;    ///< The weights file's name without its folder; empty without weights.
  std::string dependent;  ///< The dependent variable as the dialog shows it.
  std::span<const double> y;
  bool weights_used = false;  ///< For the classic model: whether the spatial tests are printed.
  bool show_predicted = false;
  bool show_covariance = false;
};

// The plain-text reports of the three models, made for a fixed-pitch font. k counts the
// regressors with the constant, and for the spatial models not the spatial parameter.

std::string ClassicalReport(const ReportContext& context, const DiagnosticReport& record, int n,
                            int k);
std::string LagReport(const ReportContext& context, const DiagnosticReport& record, int n, int k);
std::string ErrorReport(const ReportContext& context, const DiagnosticReport& record, int n, int k);

/// Replaces the file at `path` with the report, whole or not at all; `error` says why not.
[[nodiscard]] bool SaveReportText(const wxString& path, const std::string& report, wxString& error);

/// A condition number above this is marked as extreme multicollinearity.
inline constexpr double kExtremeMulticollinearity = 30;
