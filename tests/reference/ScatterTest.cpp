/*
 * Regresses the y column on the y2 column over all records and over two subsets of them, then
 * compares the Chow test's F ratio and p-value with the reference's. Layers whose scatter topic
 * has no chow_f are passed over.
 */
#include <gtest/gtest.h>

#include "analysis/plots/ScatterStatistics.h"
#include "support/ReferenceLayer.h"

namespace {

TEST(ReferenceScatter, ChowTestOfTheFirstRecordsAgainstTheRest) {
  ForEachReferenceLayer({"setup.csv", "values.csv"}, [](const ReferenceLayer& layer) {
    const NamedValues expected = layer.Topic("scatter");
    if (!expected.contains("chow_f")) return;
    const std::vector<double> x = layer.Column(layer.Setting("y2"));
    const std::vector<double> y = layer.Column(layer.Setting("y"));
    std::vector<bool> selected(x.size());
    // The subset is given as a count, so the records in front are flagged: with `selected` 3,
    // flags 0 to 2 are true. The count must not exceed the number of records.
    std::fill_n(selected.begin(), static_cast<int>(expected.at("selected")), true);
    const SampleStatistics of_x(x), of_y(y);
    const SimpleLinearRegression all(x, y, of_x.mean, of_y.mean, of_x.var_without_bessel,
                                     of_y.var_without_bessel);
    const SubsetRegressions subsets = CalcSubsetRegressions(x, y, selected, of_x, of_y, all);
    const ChowTest test =
        ComputeChowTest(static_cast<int>(x.size()), subsets, all.error_sum_squares);

    ASSERT_TRUE(test.valid);
    ExpectAgreement({{"chow_f", test.f_ratio}, {"chow_p", test.p_value}},
                    {{"chow_f", expected.at("chow_f")}, {"chow_p", expected.at("chow_p")}}, 1e-6);
  });
}

}  // namespace
