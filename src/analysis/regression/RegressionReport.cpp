/*
 * Lays out a filled diagnostic record as the fixed-width text of the classic, spatial lag and
 * spatial error models, and writes such a text to disk. A report is one string that grows from top
 * to bottom, so the order of the statements is the order of the printed lines. Numbers pass
 * through printf patterns whose widths match the hand-spaced headings, and a change to one needs
 * the same change to the other. The two spatial reports share their closing sections and differ in
 * where the spatial parameter stands among the coefficients: first for lag, last for error.
 */
#include "analysis/regression/RegressionReport.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "util/StagedFiles.h"
#include "util/Text.h"

namespace {

constexpr const char* kRuleClassic =
    "-----------------------------------------------------------------------\n";

// Formats in two passes: the first only measures, the second writes into a buffer of that size, so
// no text is cut however wide a value grows.
std::string VPrinted(const char* format, va_list args) {
  // The measuring pass uses up the list it is given, so it gets a copy and `args` stays fresh for
  // the second pass.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // Negative means a formatting error and 0 an empty result; both give an empty string.
  if (length <= 0) return {};
  std::vector<char> buffer(length + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return {buffer.data(), static_cast<std::size_t>(length)};
}

[[gnu::format(printf, 1, 2)]] std::string Printed(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = VPrinted(format, args);
  va_end(args);
  return text;
}

[[gnu::format(printf, 2, 3)]] void Append(std::string& text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  text += VPrinted(format, args);
  va_end(args);
}

/// A label and the value in the column after it. A value wider than its column moves the rest of
/// the line to the right, but never touches its label.
std::string Labelled(const char* label, const std::string& value) {
  // `%12.6g` turns 3.5 into nine blanks and the digits, which follow the label as they are.
  // -1.23457e-10 fills all twelve places, so a blank is put in front and the line grows by one.
  return label + (value.starts_with(' ') ? value : ' ' + value);
}

// The text is decoded from UTF-8 before padding and encoded again after it, so the width is
// applied to characters and not to bytes.
std::string Pad(const std::string& text, int width) {
  return GenUtils::Pad(wxString::FromUTF8(text), width).utf8_string();
}

// The names of `count` coefficients from `first` on.
std::vector<std::string> Names(const DiagnosticReport& record, int first, int count) {
  std::vector<std::string> names;
  for (int j = first; j < first + count; ++j) names.push_back(record.GetName(j));
  return names;
}

// Blocks of at most five columns, each with every row.
void VarianceMatrix(std::string& text, const DiagnosticReport& record,
                    const std::vector<std::string>& names) {
  // The number of names sets the order of the matrix, so the caller must pass one name for each
  // covariance row to be shown, in the covariance's own order, which need not be that of the
  // coefficients.
  const int count = static_cast<int>(names.size());
  text += "\nCOEFFICIENTS VARIANCE MATRIX\n";
  // With seven names the first block shows columns 0 to 4 and the second 5 and 6, both with rows 0
  // to 6. Without names only the title is printed.
  for (int block = 0; block < count; block += 5) {
    const int end = std::min(block + 5, count);
    for (int j = block; j < end; ++j) text += " " + Pad(names[j], 10) + " ";
    text += "\n";
    for (int r = 0; r < count; ++r) {
      for (int j = block; j < end; ++j) Append(text, " %10.6f ", record.GetCovariance(r, j));
      text += "\n";
    }
    text += "\n";
  }
}

// A classic test's line; without a statistic there is no probability.
void ClassicTestLine(std::string& text, const char* label, const Triple& test) {
  text += label;
  // A test holds degrees of freedom, statistic and probability. A statistic of 0, which
  // `breuschPaganTest` gives when its regressors cannot be decomposed, is printed with N/A for the
  // probability; so is NaN, as it fails the comparison.
  if (test[1] > 0) {
    Append(text, "%2.0f        %11.7g        %9.7f\n", test[0], test[1], test[2]);
  } else {
    Append(text, "%2.0f        %11.7g        N/A\n", test[0], test[1]);
  }
}

// The table of `count` coefficients between rules, under `heading`.
void CoefficientTable(std::string& text, const DiagnosticReport& record, int count,
                      const char* heading) {
  text += kRuleClassic;
  text += heading;
  text += kRuleClassic;
  // `count` is k in the classic report and k + 1 in the spatial ones, whose tables have a row for
  // the spatial parameter too.
  for (int i = 0; i < count; ++i) {
    text += Pad(record.GetName(i), 12);
    Append(text, "  %12.7g   %12.7g   %12.7g   %10.7f\n", record.GetCoefficient(i),
           record.GetStdError(i), record.GetZValue(i), record.GetProbability(i));
  }
  text += kRuleClassic;
}

void SpatialCoefficientsAndHeteroskedasticity(std::string& text, const DiagnosticReport& record,
                                              int count) {
  CoefficientTable(text, record, count,
                   "    Variable    Coefficient     Std.Error       z-value   Probability \n");
  text += "\n";
  text += "REGRESSION DIAGNOSTICS\n";
  text += "DIAGNOSTICS FOR HETEROSKEDASTICITY \n";
  text += "RANDOM COEFFICIENTS\n";
  text += "TEST                                     DF     VALUE         PROB\n";
  const Triple& bp = record.breusch_pagan;
  text += "Breusch-Pagan test                      ";
  // Unlike the classic line, this one replaces the statistic as well as the probability by N/A
  // when there is no positive statistic; only the degrees of freedom remain.
  if (bp[1] > 0) {
    Append(text, "%2.0f    %11.7g     %9.7f\n", bp[0], bp[1], bp[2]);
  } else {
    Append(text, "%2.0f    N/A        N/A\n", bp[0]);
  }
  text += "\n";
}

void SpatialDataSet(std::string& text, const ReportContext& context) {
  text += "Data set            : " + context.data_set + "\n";
  text += "Spatial Weight      : " + context.weights + "\n";
}

// The likelihood ratio test, the variance matrix and the listing, as asked, and the last line.
// `blank` ends the headings: a blank in the error model's, nothing in the lag model's.
void SpatialDependenceAndEnd(std::string& text, const ReportContext& context,
                             const DiagnosticReport& record, int n, const char* heading,
                             const char* blank, const std::vector<std::string>& names) {
  text += std::string("DIAGNOSTICS FOR SPATIAL DEPENDENCE") + blank + "\n";
  text += std::string(heading) + " " + context.weights + "\n";
  text += std::string("TEST                                     DF      VALUE        PROB") +
          blank + "\n";
  const Triple& lr = record.likelihood_ratio;
  Append(text, "Likelihood Ratio Test                   %2.0f    %11.7g     %9.7f\n", lr[0], lr[1],
         lr[2]);
  // `names` decides how much of the covariance is shown: the lag report passes the regressors and
  // then rho, the error report the k regressors alone.
  if (context.show_covariance) VarianceMatrix(text, record, names);
  if (context.show_predicted) {
    text += "\n  OBS    " + Pad(context.dependent, 12) +
            "        PREDICTED        RESIDUAL       PRED ERROR\n";
    for (int i = 0; i < n; ++i) {
      // Observation numbers start at 1. In the error model the prediction error is y less the fit
      // of the regressors, and the residual is what remains of it after lambda times its spatial
      // lag is taken off.
      Append(text, "%5d     %12.5g    %12.5f    %12.5f    %12.5f\n", i + 1, context.y[i],
             record.GetPredicted()[i], record.GetResiduals()[i], record.GetPredictionErrors()[i]);
    }
  }
  text += "========================= END OF REPORT==============================\n\n";
}

}  // namespace

// k counts the constant, so n = 49 and k = 3 print 46 degrees of freedom. The spatial tests, the
// variance matrix and the listing are optional and come in that order after the fixed sections.
std::string ClassicalReport(const ReportContext& context, const DiagnosticReport& record, int n,
                            int k) {
  std::string text = "SUMMARY OF OUTPUT: ORDINARY LEAST SQUARES ESTIMATION\n";
  text += "Data set            :  " + context.data_set + "\n";
  text += Labelled("Dependent Variable  :", Pad(context.dependent, 12)) +
          Labelled("  Number of Observations:", Printed("%5d", n)) + "\n";
  text += Labelled("Mean dependent var  :", Printed("%12.6g", record.mean_y)) +
          Labelled("  Number of Variables   :", Printed("%5d", k)) + "\n";
  text += Labelled("S.D. dependent var  :", Printed("%12.6g", record.sd_y)) +
          Labelled("  Degrees of Freedom    :", Printed("%5d", n - k)) + " \n";
  text += "\n";
  text += Labelled("R-squared           :", Printed("%12.6f", record.r2)) +
          Labelled("  F-statistic           :", Printed("%12.6g", record.f_statistic)) + "\n";
  text += Labelled("Adjusted R-squared  :", Printed("%12.6f", record.r2_adjusted)) +
          Labelled("  Prob(F-statistic)     :", Printed("%12.6g", record.f_probability)) + "\n";
  text += Labelled("Sum squared residual:", Printed("%12.6g", record.ssr)) +
          Labelled("  Log likelihood        :", Printed("%12.6g", record.log_likelihood)) + "\n";
  text += Labelled("Sigma-square        :", Printed("%12.6g", record.sigma_square)) +
          Labelled("  Akaike info criterion :", Printed("%12.6g", record.aic)) + "\n";
  // The record holds variances; the standard errors of regression, here and for the ML variance,
  // are their square roots, so 0.25 prints as 0.5.
  text += Labelled("S.E. of regression  :", Printed("%12.6g", std::sqrt(record.sigma_square))) +
          Labelled("  Schwarz criterion     :", Printed("%12.6g", record.schwarz)) + "\n";
  text += Labelled("Sigma-square ML     :", Printed("%12.6g", record.sigma_square_ml)) + "\n";
  text += Labelled("S.E of regression ML:", Printed("%12.6g", std::sqrt(record.sigma_square_ml))) +
          "\n\n";
  CoefficientTable(text, record, k,
                   "    Variable   Coefficient      Std.Error    t-Statistic   Probability  \n");
  text += "\n\n";
  text += "REGRESSION DIAGNOSTICS  \n";
  Append(text, "MULTICOLLINEARITY CONDITION NUMBER   %7f\n", record.condition_number);
  if (record.condition_number > kExtremeMulticollinearity) {
    text += "                                      (Extreme Multicollinearity)\n";
  }
  text += "TEST ON NORMALITY OF ERRORS\n";
  text += "TEST                  DF          VALUE            PROB\n";
  const Triple& jb = record.jarque_bera;
  Append(text, "Jarque-Bera           %2.0f        %11.7g        %9.7f\n", jb[0], jb[1], jb[2]);
  text += "\n";
  text += "DIAGNOSTICS FOR HETEROSKEDASTICITY  \n";
  text += "RANDOM COEFFICIENTS\n";
  text += "TEST                  DF          VALUE            PROB\n";
  ClassicTestLine(text, "Breusch-Pagan test    ", record.breusch_pagan);
  ClassicTestLine(text, "Koenker-Bassett test  ", record.koenker_bassett);
  text += "SPECIFICATION ROBUST TEST\n";
  text += "TEST                  DF          VALUE            PROB\n";
  const Triple& white = record.white;
  // The mark of a failed White test is a negative probability, which no real test can give. A
  // statistic of 0 with a valid probability is therefore printed in full, unlike in the
  // Breusch-Pagan and Koenker-Bassett lines. The degrees of freedom appear either way.
  if (white[2] < 0) {
    Append(text, "White                 %2.0f            N/A            N/A\n", white[0]);
  } else {
    Append(text, "White                 %2.0f        %11.7g        %9.7f\n", white[0], white[1],
           white[2]);
  }
  // The flag decides, not the text of `context.weights`, so the caller must set the two together.
  if (context.weights_used) {
    text += "\n";
    text += "DIAGNOSTICS FOR SPATIAL DEPENDENCE   \n";
    text += "FOR WEIGHT MATRIX : " + context.weights + "\n   (row-standardized weights)\n";
    text += "TEST                          MI/DF      VALUE          PROB  \n";
    const Triple& moran = record.moran;
    Append(text, "Moran's I (error)           %8.6f   %11.7f      %9.7f\n", moran[0], moran[1],
           moran[2]);
    // The labels are all 27 places wide so that the numbers line up. The triples are references
    // into `record`, which outlives the table.
    const struct {
      const char* label;
      const Triple& test;
    } tests[] = {
        {"Lagrange Multiplier (lag)  ", record.lm_lag},
        {"Robust LM (lag)            ", record.robust_lm_lag},
        {"Lagrange Multiplier (error)", record.lm_error},
        {"Robust LM (error)          ", record.robust_lm_error},
        {"Lagrange Multiplier (SARMA)", record.lm_sarma},
    };
    for (const auto& [label, test] : tests) {
      text += label;
      Append(text, "    %2.0f      %11.7f      %9.7f\n", test[0], test[1], test[2]);
    }
  }
  if (context.show_covariance) VarianceMatrix(text, record, Names(record, 0, k));
  if (context.show_predicted) {
    text += "\n  OBS    " + Pad(context.dependent, 12) + "        PREDICTED        RESIDUAL     \n";
    for (int i = 0; i < n; ++i) {
      Append(text, "%5d     %12.5f    %12.5f    %12.5f\n", i + 1, context.y[i],
             record.GetPredicted()[i], record.GetResiduals()[i]);
    }
  }
  text += "========================= END OF REPORT ==============================\n";
  text += "\n\n";
  return text;
}

// Coefficient 0 is rho and the k regressors follow at 1 to k, so the record must hold k + 1
// coefficients.
std::string LagReport(const ReportContext& context, const DiagnosticReport& record, int n, int k) {
  std::string text = "SUMMARY OF OUTPUT: SPATIAL LAG MODEL - MAXIMUM LIKELIHOOD ESTIMATION\n";
  SpatialDataSet(text, context);
  text += Labelled("Dependent Variable  :", Printed("%12s", context.dependent.c_str())) +
          Labelled("  Number of Observations:", Printed("%5d", n)) + "\n";
  text += Labelled("Mean dependent var  :", Printed("%12.6g", record.mean_y)) +
          Labelled("  Number of Variables   :", Printed("%5d", k)) + "\n";
  // Rho costs one more degree of freedom: n = 49 and k = 3 print 45, where the classic and error
  // reports print 46.
  text += Labelled("S.D. dependent var  :", Printed("%12.6g", record.sd_y)) +
          Labelled("  Degrees of Freedom    :", Printed("%5d", n - k - 1)) + "\n";
  text += Labelled("Lag coeff.   (Rho)  :", Printed("%12.6g", record.GetCoefficient(0))) + "\n";
  text += "\n";
  text += Labelled("R-squared           :", Printed("%12.6f", record.r2)) +
          Labelled("  Log likelihood        :", Printed("%12.6g", record.log_likelihood)) + "\n";
  text += Labelled("Sq. Correlation     : -            Akaike info criterion :",
                   Printed("%12.6g", record.aic)) +
          "\n";
  text += Labelled("Sigma-square        :", Printed("%12.6g", record.sigma_square)) +
          Labelled("  Schwarz criterion     :", Printed("%12.6g", record.schwarz)) + "\n";
  text += Labelled("S.E of regression   :", Printed("%12.6g", std::sqrt(record.sigma_square)));
  text += "\n\n";
  SpatialCoefficientsAndHeteroskedasticity(text, record, k + 1);
  // The covariance keeps rho last.
  std::vector<std::string> names = Names(record, 1, k);
  // With k = 2 and coefficients in the order rho, a, b, the names become a, b, rho.
  names.push_back(record.GetName(0));
  SpatialDependenceAndEnd(text, context, record, n,
                          "SPATIAL LAG DEPENDENCE FOR WEIGHT MATRIX :", "", names);
  return text;
}

// Lambda is coefficient k, after the regressors at 0 to k - 1, the place where
// `spatialErrorModelRegression` stores it.
std::string ErrorReport(const ReportContext& context, const DiagnosticReport& record, int n,
                        int k) {
  std::string text = "SUMMARY OF OUTPUT: SPATIAL ERROR MODEL - MAXIMUM LIKELIHOOD ESTIMATION \n";
  SpatialDataSet(text, context);
  text += Labelled("Dependent Variable  :", Pad(context.dependent, 12)) +
          Labelled("  Number of Observations:", Printed("%5d", n)) + "\n";
  text += Labelled("Mean dependent var  :", Printed("%12.6f", record.mean_y)) +
          Labelled("  Number of Variables   :", Printed("%5d", k)) + "\n";
  text += Labelled("S.D. dependent var  :", Printed("%12.6f", record.sd_y)) +
          Labelled("  Degrees of Freedom    :", Printed("%5d", n - k)) + "\n";
  text += Labelled("Lag coeff. (Lambda) :", Printed("%12.6f", record.GetCoefficient(k))) + "\n";
  text += "\n";
  text += Labelled("R-squared           :", Printed("%12.6f", record.r2)) +
          "  R-squared (BUSE)      : - \n";
  text += Labelled("Sq. Correlation     : -            Log likelihood        :",
                   Printed("%12.6f", record.log_likelihood)) +
          "\n";
  text += Labelled("Sigma-square        :", Printed("%12.6g", record.sigma_square)) +
          Labelled("  Akaike info criterion :", Printed("%12.6g", record.aic)) + "\n";
  text += Labelled("S.E of regression   :", Printed("%12.6g", std::sqrt(record.sigma_square))) +
          Labelled("  Schwarz criterion     :", Printed("%12.6g", record.schwarz)) + "\n\n";
  SpatialCoefficientsAndHeteroskedasticity(text, record, k + 1);
  // Only the first k names are passed, so the variance matrix shows the regressors' k by k part
  // without lambda's row and column.
  SpatialDependenceAndEnd(text, context, record, n,
                          "SPATIAL ERROR DEPENDENCE FOR WEIGHT MATRIX :", " ", Names(record, 0, k));
  return text;
}

// The text goes to a staged file first and the outcome is read from Commit alone. `error` is set
// on failure only and keeps its old value on success.
bool SaveReportText(const wxString& path, const std::string& report, wxString& error) {
  StagedFiles files;
  files.Open(path) << report;
  if (files.Commit()) return true;
  error = files.Error();
  return false;
}
