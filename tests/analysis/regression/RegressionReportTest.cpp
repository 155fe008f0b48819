/*
 * Builds a DiagnosticReport with simple, predictable numbers, hands it with a ReportContext to the
 * classic, lag and error report functions, and looks for exact pieces of the returned text. Blanks
 * and line ends inside the expected strings are part of the layout being checked. The last test
 * swaps in very wide values to see that the labels still stand apart from them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis/regression/RegressionReport.h"

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// Fills a record whose numbers can be recognised in the text: coefficient i is 1.5 i with standard
// error 0.5, so its z value is 3 i. For X1 that gives 1.5, 0.5 and 3. Moments such as the mean of
// y are not set here.
DiagnosticReport Record(int n, int k, ModelType model) {
  DiagnosticReport record(n, k, true, model == ModelType::classic, model);
  for (int i = 0; i < k; ++i) {
    record.SetName(i, i == 0 ? "CONSTANT" : "X" + std::to_string(i));
    record.SetCoefficient(i, 1.5 * i);
    record.SetStdError(i, 0.5);
    record.SetZValue(i, 3 * i);
    record.SetProbability(i, 0.25);
    // One on the diagonal and 0.125 elsewhere, so a printed covariance shows whether it came from
    // the diagonal.
    for (int j = 0; j < k; ++j) record.SetCovariance(i, j, i == j ? 1 : 0.125);
  }
  for (int i = 0; i < n; ++i) {
    record.SetPredicted(i, 10 + i);
    record.SetResidual(i, 0.5);
  }
  record.white = {5, kWhiteFailed, kWhiteFailed};
  // Degrees of freedom, statistic, probability. The zero statistic makes the classic report print
  // N/A in place of the probability 1, while the lag report prints N/A for both.
  record.breusch_pagan = {2, 0, 1};
  record.koenker_bassett = {2, 3.25, 0.2};
  return record;
}

// The S.D. line expects 0 although y = 1, 2, 3 varies: the report takes the moments from the
// record and uses y for the table of observations. Degrees of freedom are 3 - 2 = 1.
TEST(RegressionReport, ClassicLinesStandWhereTheyShould) {
  const std::vector<double> y = {1, 2, 3};
  const DiagnosticReport record = Record(3, 2, ModelType::classic);
  ReportContext context{"ny8", "", "PCTOWNHOME", y};
  context.show_predicted = true;
  const std::string text = ClassicalReport(context, record, 3, 2);
  for (const char* line : {
           "SUMMARY OF OUTPUT: ORDINARY LEAST SQUARES ESTIMATION\nData set            :  ny8\n",
           "Dependent Variable  :  PCTOWNHOME  Number of Observations:    3\n",
           "S.D. dependent var  :           0  Degrees of Freedom    :    1 \n",
           "          X1           1.5            0.5              3    0.2500000\n",
           // A failed decomposition prints its statistic without a probability.
           "Breusch-Pagan test     2                  0        N/A\n",
           "Koenker-Bassett test   2               3.25        0.2000000\n",
           "White                  5            N/A            N/A\n",
           "  OBS      PCTOWNHOME        PREDICTED        RESIDUAL     \n"
           "    1          1.00000        10.00000         0.50000\n",
           "========================= END OF REPORT ==============================\n\n\n",
       }) {
    // Each piece is sought on its own, so their order in the report is not checked. What must
    // stand on adjacent lines has to share one string.
    EXPECT_THAT(text, HasSubstr(line));
  }
  // Without the weights box there are no spatial tests, whatever the record holds.
  EXPECT_THAT(text, Not(HasSubstr("SPATIAL DEPENDENCE")));
  EXPECT_TRUE(text.ends_with("==============================\n\n\n"));
}

// Seven coefficients need two blocks, CONSTANT to X4 and then X5 and X6, each under its own
// header.
TEST(RegressionReport, VarianceComesInBlocksOfFive) {
  const std::vector<double> y(10, 1.0);
  const DiagnosticReport record = Record(10, 7, ModelType::classic);
  ReportContext context{"t", "", "Y", y};
  context.show_covariance = true;
  const std::string text = ClassicalReport(context, record, 10, 7);
  EXPECT_THAT(text, HasSubstr("COEFFICIENTS VARIANCE MATRIX\n   CONSTANT          X1          X2  "
                              "        X3          X4 \n"));
  // The row below the second header is that of CONSTANT, whose covariances with X5 and X6 are both
  // off the diagonal.
  EXPECT_THAT(text, HasSubstr("\n         X5          X6 \n   0.125000    0.125000 \n"));
}

// The record has one coefficient more than the 2 passed as k, because the spatial coefficient
// takes a row too. That leaves 3 - 3 = 0 degrees of freedom.
TEST(RegressionReport, SpatialModelsDifferAsTheyShould) {
  const std::vector<double> y = {1, 2, 3};
  DiagnosticReport lag = Record(3, 3, ModelType::lag);
  lag.SetName(0, "W_LONGDEPENDENT");
  lag.SetPredictionError(0, 0.25);
  lag.SetPredictionError(1, 0.75);
  ReportContext context{"ny8", "queen.gal", "Y", y};
  context.show_predicted = true;
  const std::string lag_text = LagReport(context, lag, 3, 2);
  for (const char* line : {
           "Data set            : ny8\nSpatial Weight      : queen.gal\n",
           "S.D. dependent var  :           0  Degrees of Freedom    :    0\n",
           // A name longer than 12 characters moves the rest of its row.
           "W_LONGDEPENDENT             0            0.5              0    0.2500000\n",
           "Breusch-Pagan test                       2    N/A        N/A\n",
           "    1                1        10.00000         0.50000         0.25000\n",
           "========================= END OF REPORT==============================\n\n",
       }) {
    // The spacing differs from the classic report on purpose of the strings above: one blank after
    // "Data set            :" instead of two, no blank after REPORT, and one line end fewer at the
    // close.
    EXPECT_THAT(lag_text, HasSubstr(line));
  }
  const DiagnosticReport error = Record(3, 3, ModelType::error);
  const std::string error_text = ErrorReport(context, error, 3, 2);
  EXPECT_THAT(error_text, HasSubstr("Mean dependent var  :    0.000000"));
  // Lambda is the last coefficient of the record, 1.5 * 2 = 3, whereas the lag report has its
  // spatial term in row 0.
  EXPECT_THAT(error_text, HasSubstr("Lag coeff. (Lambda) :    3.000000\n"));
  EXPECT_THAT(error_text, HasSubstr("SPATIAL ERROR DEPENDENCE FOR WEIGHT MATRIX : queen.gal\n"));
}

TEST(RegressionReport, KeepsABlankAfterEveryLabelWhateverTheWidthOfItsValue) {
  // Five digits fill the five places that the count gets after its colon, as "    3" shows in the
  // first test, so the blank has to come from outside that field.
  const int n = 25357;
  const std::vector<double> y(n, -1234567.5);
  ReportContext context{"ny8", "queen.gal", "TWELVE_CHARS", y};
  context.weights_used = true;
  // Takes the record by value, so the changes stay in a copy that is returned.
  const auto wide = [](DiagnosticReport record) {
    for (double* value :
         {&record.mean_y, &record.sd_y, &record.ssr, &record.sigma_square, &record.sigma_square_ml,
          &record.aic, &record.schwarz, &record.log_likelihood, &record.f_statistic}) {
      *value = -1234567.5;
    }
    record.r2 = record.r2_adjusted = -12345.25;
    // A three-digit exponent makes the probability wider than usual.
    record.f_probability = 1.25e-100;
    record.SetCoefficient(0, -1234567.5);
    record.SetCoefficient(2, -1234567.5);
    return record;
  };
  const struct {
    const char* model;
    std::string text;
  } reports[] = {
      {"classic", ClassicalReport(context, wide(Record(n, 2, ModelType::classic)), n, 2)},
      {"lag", LagReport(context, wide(Record(n, 3, ModelType::lag)), n, 2)},
      {"error", ErrorReport(context, wide(Record(n, 3, ModelType::error)), n, 2)},
  };
  for (const auto& [model, text] : reports) {
    SCOPED_TRACE(model);
    // Finds a colon directly followed by something other than a blank, wherever it stands in the
    // report.
    EXPECT_THAT(text, Not(ContainsRegex(":[^ ]"))) << text;
    EXPECT_THAT(text, HasSubstr("Number of Observations: 25357\n"));
    EXPECT_THAT(text, HasSubstr("Dependent Variable  : TWELVE_CHARS  Number of Observations:"));
  }
}

}  // namespace
