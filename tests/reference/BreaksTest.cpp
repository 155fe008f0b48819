/*
 * Compares class breaks with reference layers. Quantiles and equal intervals must match break by
 * break, while natural breaks, which come from a seeded search, are judged by how well the
 * resulting categories fit the values.
 */
#include <gtest/gtest.h>

#include "classification/Classify.h"
#include "classification/ThemeBreaks.h"
#include "support/ReferenceLayer.h"
#include "util/SampleStatistics.h"

using namespace CatClassification;

namespace {

constexpr int kClassCounts[] = {4, 7};

// The variance divided by n, times n, gives back the sum of squared deviations from the mean.
double SumOfSquares(const std::vector<double>& values) {
  const SampleStatistics stats(values);
  return stats.var_without_bessel * stats.sample_size;
}

/// Scored from the members of the finished categories, and so apart from the search's own score.
double FitOfNaturalBreaks(const std::vector<double>& values, int classes, Seed seed) {
  CatClassifDef def;
  def.cat_classif_type = CatClassifType::natural_breaks;
  ChangeNumCats(classes, def);
  std::vector<PeriodStatus> status;
  const SortedSample samples[] = {GenUtils::SortSample(values)};
  const CatClassifData data = PopulateCatClassifData(def, samples, status, seed);

  // Gathers the original values by the category each was assigned to.
  std::map<int, std::vector<double>> members;
  for (std::size_t i = 0; i < values.size(); ++i)
    members[data.GetIdToCat(0)[i]].push_back(values[i]);
  double within = 0;
  for (const auto& [category, its_values] : members) within += SumOfSquares(its_values);
  // The share of the variation that the classes explain. For 1, 2, 9, 10 split in the middle, the
  // sum within classes is 1 and the total is 65, so the fit is about 0.985.
  return 1 - within / SumOfSquares(values);
}

TEST(ReferenceBreaks, QuantilesAndEqualIntervals) {
  ForEachReferenceLayer({"setup.csv", "values.csv"}, [](const ReferenceLayer& layer) {
    const NamedValues expected = layer.Topic("breaks");
    if (expected.empty()) return;
    const SortedSample sample = GenUtils::SortSample(layer.Column(layer.Setting("y")));

    NamedValues actual;
    for (const auto& [name, theme] : {std::pair{"quantile", CatClassifType::quantile},
                                      {"equal", CatClassifType::equal_intervals}}) {
      for (const int classes : kClassCounts) {
        const std::vector<double> breaks = ThemeBreaks(sample, theme, classes);
        // There is one break fewer than classes, and the reference counts from 1: "quantile4_1" to
        // "quantile4_3" are breaks 0 to 2.
        for (int i = 1; i < classes; ++i) {
          actual[name + std::to_string(classes) + "_" + std::to_string(i)] = breaks.at(i - 1);
        }
      }
    }
    ExpectAgreement(actual, expected, kTightTolerance);
  });
}

TEST(ReferenceBreaks, NaturalBreaksComeCloseToTheBestPartition) {
  ForEachReferenceLayer({"setup.csv", "values.csv"}, [](const ReferenceLayer& layer) {
    const NamedValues expected = layer.Topic("breaks");
    for (const int classes : kClassCounts) {
      const auto best = expected.find("natural" + std::to_string(classes) + "_gvf");
      if (best == expected.end()) continue;
      const std::vector<double> values = layer.Column(layer.Setting("y"));
      for (const Seed seed : {1, 2, 3}) {
        const double fit = FitOfNaturalBreaks(values, classes, seed);
        // A search may fall short of the best partition by 0.02 under any of the seeds, but
        // beating it by more than rounding would mean that the score is wrong.
        EXPECT_GE(fit, best->second - 0.02) << best->first;
        EXPECT_LE(fit, best->second + kTightTolerance) << best->first;
      }
    }
  });
}

}  // namespace
