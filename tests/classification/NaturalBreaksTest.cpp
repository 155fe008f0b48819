#include <vector>

#include <gmock/gmock.h>

#include "classification/NaturalBreaks.h"

using namespace CatClassification;
using GenUtils::SortSample;
using testing::ElementsAre;

namespace {

TEST(NaturalBreaks, CutsAtTheGapsAndNeverBetweenEqualValues) {
  const struct {
    std::vector<double> values;
    int count;
    std::vector<double> breaks;
  } cases[] = {
      {{1, 1, 2, 2, 9, 10}, 2, {9}},
      {{52, 1, 20, 2, 21, 50, 3, 22, 51, 100}, 4, {20, 50, 100}},
      {{1, 1, 1, 2, 2, 7}, 5, {2, 7}},
      {{3, 3, 3}, 2, {}},
      {{1, 2, 3}, 1, {}},
      {{}, 3, {}},
  };
  for (const auto& [values, count, breaks] : cases) {
    for (const Seed seed : {1, 2, 3}) {
      EXPECT_EQ(FindNaturalBreaks(count, SortSample(values), seed), breaks);
    }
  }
}

TEST(NaturalBreaks, ScoresAlikeHoweverFarTheValuesAreFromZero) {
  // The squares about the mean add up to 521 / 6; within {1, 1, 2, 2} and {9, 10}, to 3 / 2.
  for (const double offset : {0.0, -1e9, 1e15}) {
    std::vector<double> values = {1, 1, 2, 2, 9, 10};
    for (double& value : values) value += offset;
    const VarianceFit fit(SortSample(values));
    EXPECT_NEAR(fit.CalculateGvf(std::vector{4}), 1 - 9.0 / 521, 1e-14) << offset;
    EXPECT_NEAR(fit.CalculateGvf(std::vector{2, 4, 5}), 1, 1e-14) << offset;
    EXPECT_NEAR(fit.CalculateGvf({}), 0, 1e-14) << offset;
  }
}

TEST(NaturalBreaks, DependOnTheSeedAlone) {
  std::vector<double> values;
  for (int i = 0; i < 500; ++i) values.push_back(i * i);
  const SortedSample sample = SortSample(values);
  EXPECT_EQ(FindNaturalBreaks(7, sample, 1), FindNaturalBreaks(7, sample, 1));
  EXPECT_NE(FindNaturalBreaks(7, sample, 1), FindNaturalBreaks(7, sample, 2));

  // From its customary seed the Mersenne Twister begins 0.8147, 0.1355, 0.9058; times 499, plus 1.
  EXPECT_THAT(FindNaturalCuts(4, sample, 1, 5489), ElementsAre(68, 407, 452));
}

TEST(NaturalBreaks, TriesLessOftenForMoreValues) {
  EXPECT_EQ(NaturalBreaksTries(100), 10'000);
  EXPECT_EQ(NaturalBreaksTries(10'000), 4'400);
  EXPECT_EQ(NaturalBreaksTries(10'000'000'000), 10);
}

}  // namespace
