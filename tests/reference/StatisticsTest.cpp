/*
 * Recomputes summary statistics and least squares lines from the columns of each reference layer
 * and compares them by name with the reference's numbers. The setup names the columns to use. A
 * layer without the topic is passed over.
 */
#include <gtest/gtest.h>

#include "support/ReferenceLayer.h"
#include "util/HingeStats.h"
#include "util/SampleStatistics.h"
#include "util/SimpleLinearRegression.h"

namespace {

TEST(ReferenceStatistics, Summaries) {
  ForEachReferenceLayer({"setup.csv", "values.csv"}, [](const ReferenceLayer& layer) {
    const NamedValues expected = layer.Topic("summary");
    if (expected.empty()) return;
    const std::vector<double> y = layer.Column(layer.Setting("y"));
    // The hinges and percentiles are taken from this one sorted sample, while SampleStatistics is
    // given the column in its file order.
    const SortedSample sample = GenUtils::SortSample(y);
    const SampleStatistics stats(y);
    HingeStats hinges;
    hinges.CalculateHingeStats(sample);

    NamedValues actual = {
        {"mean", stats.mean},
        {"var_n", stats.var_without_bessel},
        {"var_n1", stats.var_with_bessel},
        {"sd_n1", stats.sd_with_bessel},
        {"min", stats.min},
        {"q1", hinges.q1},
        {"median", hinges.q2},
        {"q3", hinges.q3},
        {"max", stats.max},
    };
    // Adds the keys percentile_1, percentile_10 and so on, which must be spelled as in the
    // reference for the values to be matched.
    for (const int percent : {1, 10, 50, 90, 99}) {
      actual["percentile_" + std::to_string(percent)] =
          GenUtils::PercentileOfPairs(percent, sample);
    }
    ExpectAgreement(actual, expected, kTightTolerance);
  });
}

TEST(ReferenceStatistics, LeastSquaresLines) {
  ForEachReferenceLayer({"setup.csv", "values.csv"}, [](const ReferenceLayer& layer) {
    const NamedValues expected = layer.Topic("scatter");
    if (expected.empty()) return;
    const std::vector<double> x = layer.Column(layer.Setting("y2"));
    const std::vector<double> y = layer.Column(layer.Setting("y"));
    const SampleStatistics of_x(x), of_y(y);
    // x comes before y in each pair of arguments, and the variances are those without Bessel's
    // correction, the ones called var_n above.
    const SimpleLinearRegression fit(x, y, of_x.mean, of_y.mean, of_x.var_without_bessel,
                                     of_y.var_without_bessel);

    // The key ssr stands for the sum of squared errors about the line, not for the part that the
    // regression explains.
    const NamedValues actual = {
        {"alpha", fit.alpha},
        {"alpha_se", fit.std_err_of_alpha},
        {"alpha_t", fit.t_score_alpha},
        {"alpha_p", fit.p_value_alpha},
        {"beta", fit.beta},
        {"beta_se", fit.std_err_of_beta},
        {"beta_t", fit.t_score_beta},
        {"beta_p", fit.p_value_beta},
        {"correlation", fit.correlation},
        {"r2", fit.r_squared},
        {"sigma", fit.std_err_of_estimate},
        {"ssr", fit.error_sum_squares},
    };
    ExpectAgreement(actual, expected, kRegressionTolerance);
  });
}

}  // namespace
