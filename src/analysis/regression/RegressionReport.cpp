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

[[gnu::format(printf, 2, 3)]] void Append(std::string& text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length > 0) {
    std::vector<char> buffer(length + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    text.append(buffer.data(), length);
  }
  va_end(args);
}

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
  const int count = static_cast<int>(names.size());
  text += "\nCOEFFICIENTS VARIANCE MATRIX\n";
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
  if (context.show_covariance) VarianceMatrix(text, record, names);
  if (context.show_predicted) {
    text += "\n  OBS    " + Pad(context.dependent, 12) +
            "        PREDICTED        RESIDUAL       PRED ERROR\n";
    for (int i = 0; i < n; ++i) {
      Append(text, "%5d     %12.5g    %12.5f    %12.5f    %12.5f\n", i + 1, context.y[i],
             record.GetPredicted()[i], record.GetResiduals()[i], record.GetPredictionErrors()[i]);
    }
  }
  text += "========================= END OF REPORT==============================\n\n";
}

}  // namespace

std::string ClassicalReport(const ReportContext& context, const DiagnosticReport& record, int n,
                            int k) {
  std::string text = "SUMMARY OF OUTPUT: ORDINARY LEAST SQUARES ESTIMATION\n";
  text += "Data set            :  " + context.data_set + "\n";
  text += "Dependent Variable  :" + Pad(context.dependent, 12) + "  Number of Observations:";
  Append(text, "%5d\n", n);
  Append(text, "Mean dependent var  :%12.6g  Number of Variables   :%5d\n", record.mean_y, k);
  Append(text, "S.D. dependent var  :%12.6g  Degrees of Freedom    :%5d \n", record.sd_y, n - k);
  text += "\n";
  Append(text, "R-squared           :%12.6f  F-statistic           :%12.6g\n", record.r2,
         record.f_statistic);
  Append(text, "Adjusted R-squared  :%12.6f  Prob(F-statistic)     :%12.6g\n", record.r2_adjusted,
         record.f_probability);
  Append(text, "Sum squared residual:%12.6g  Log likelihood        :%12.6g\n", record.ssr,
         record.log_likelihood);
  Append(text, "Sigma-square        :%12.6g  Akaike info criterion :%12.6g\n", record.sigma_square,
         record.aic);
  Append(text, "S.E. of regression  :%12.6g  Schwarz criterion     :%12.6g\n",
         std::sqrt(record.sigma_square), record.schwarz);
  Append(text, "Sigma-square ML     :%12.6g\n", record.sigma_square_ml);
  Append(text, "S.E of regression ML:%12.6g\n\n", std::sqrt(record.sigma_square_ml));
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
  if (white[2] < 0) {
    Append(text, "White                 %2.0f            N/A            N/A\n", white[0]);
  } else {
    Append(text, "White                 %2.0f        %11.7g        %9.7f\n", white[0], white[1],
           white[2]);
  }
  if (context.weights_used) {
    text += "\n";
    text += "DIAGNOSTICS FOR SPATIAL DEPENDENCE   \n";
    text += "FOR WEIGHT MATRIX : " + context.weights + "\n   (row-standardized weights)\n";
    text += "TEST                          MI/DF      VALUE          PROB  \n";
    const Triple& moran = record.moran;
    Append(text, "Moran's I (error)           %8.6f   %11.7f      %9.7f\n", moran[0], moran[1],
           moran[2]);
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

std::string LagReport(const ReportContext& context, const DiagnosticReport& record, int n, int k) {
  std::string text = "SUMMARY OF OUTPUT: SPATIAL LAG MODEL - MAXIMUM LIKELIHOOD ESTIMATION\n";
  SpatialDataSet(text, context);
  Append(text, "Dependent Variable  :%12s  Number of Observations:%5d\n", context.dependent.c_str(),
         n);
  Append(text, "Mean dependent var  :%12.6g  Number of Variables   :%5d\n", record.mean_y, k);
  Append(text, "S.D. dependent var  :%12.6g  Degrees of Freedom    :%5d\n", record.sd_y, n - k - 1);
  Append(text, "Lag coeff.   (Rho)  :%12.6g\n", record.GetCoefficient(0));
  text += "\n";
  Append(text, "R-squared           :%12.6f  Log likelihood        :%12.6g\n", record.r2,
         record.log_likelihood);
  Append(text, "Sq. Correlation     : -            Akaike info criterion :%12.6g\n", record.aic);
  Append(text, "Sigma-square        :%12.6g  Schwarz criterion     :%12.6g\n", record.sigma_square,
         record.schwarz);
  Append(text, "S.E of regression   :%12.6g", std::sqrt(record.sigma_square));
  text += "\n\n";
  SpatialCoefficientsAndHeteroskedasticity(text, record, k + 1);
  // The covariance keeps rho last.
  std::vector<std::string> names = Names(record, 1, k);
  names.push_back(record.GetName(0));
  SpatialDependenceAndEnd(text, context, record, n,
                          "SPATIAL LAG DEPENDENCE FOR WEIGHT MATRIX :", "", names);
  return text;
}

std::string ErrorReport(const ReportContext& context, const DiagnosticReport& record, int n,
                        int k) {
  std::string text = "SUMMARY OF OUTPUT: SPATIAL ERROR MODEL - MAXIMUM LIKELIHOOD ESTIMATION \n";
  SpatialDataSet(text, context);
  text += "Dependent Variable  :" + Pad(context.dependent, 12);
  Append(text, "  Number of Observations:%5d\n", n);
  Append(text, "Mean dependent var  :%12.6f  Number of Variables   :%5d\n", record.mean_y, k);
  Append(text, "S.D. dependent var  :%12.6f  Degrees of Freedom    :%5d\n", record.sd_y, n - k);
  Append(text, "Lag coeff. (Lambda) :%12.6f\n", record.GetCoefficient(k));
  text += "\n";
  Append(text, "R-squared           :%12.6f  R-squared (BUSE)      : - \n", record.r2);
  Append(text, "Sq. Correlation     : -            Log likelihood        :%12.6f\n",
         record.log_likelihood);
  Append(text, "Sigma-square        :%12.6g  Akaike info criterion :%12.6g\n", record.sigma_square,
         record.aic);
  Append(text, "S.E of regression   :%12.6g  Schwarz criterion     :%12.6g\n\n",
         std::sqrt(record.sigma_square), record.schwarz);
  SpatialCoefficientsAndHeteroskedasticity(text, record, k + 1);
  SpatialDependenceAndEnd(text, context, record, n,
                          "SPATIAL ERROR DEPENDENCE FOR WEIGHT MATRIX :", " ", Names(record, 0, k));
  return text;
}

bool SaveReportText(const wxString& path, const std::string& report, wxString& error) {
  StagedFiles files;
  files.Open(path) << report;
  if (files.Commit()) return true;
  error = files.Error();
  return false;
}
