#include <vector>

#include <gmock/gmock.h>

#include "classification/ThemeBreaks.h"

using namespace CatClassification;
using enum CatClassifType;
using GenUtils::SortSample;
using testing::DoubleEq;
using testing::ElementsAre;
using testing::Pointwise;

namespace {

TEST(ThemeBreaks, AreThoseOfTheTheme) {
  const std::vector<double> eight = {1, 2, 3, 4, 5, 6, 7, 8};
  const struct {
    CatClassifType theme;
    int count;
    std::vector<double> values;
    std::vector<double> breaks;
  } cases[] = {
      {themeless, 4, eight, {}},
      {hinge_15, 2, eight, {-3.5, 2.5, 4.5, 6.5, 12.5}},
      {hinge_30, 2, eight, {-9.5, 2.5, 4.5, 6.5, 18.5}},
      {quantile, 4, eight, {2.5, 4.5, 6.5}},
      {quantile, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {2.75, 5, 7.25}},
      {quantile, 0, eight, {}},
      {percentile, 4, eight, {1, 1.3, 4.5, 7.7, 8}},
      {std_dev, 4, {8, 10, 12}, {6, 8, 10, 12, 14}},
      {excess_risk, 4, eight, {0.25, 0.5, 1, 2, 4}},
      {unique_values, 9, {4, 1, 2, 2}, {1.5, 3}},
      {unique_values, 2, {0, 0.1, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {natural_breaks, 2, {1, 1, 2, 2, 9, 10}, {9}},
      {equal_intervals, 4, {0, 1, 8}, {2, 4, 6}},
      {equal_intervals, 15, {10, 20}, {11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {equal_intervals, 4, {3, 3}, {}},
  };
  for (const auto& [theme, count, values, expected] : cases) {
    std::vector<double> breaks = {-1, -1};
    SetBreakPoints(breaks, SortSample(values), theme, count, 1);
    EXPECT_THAT(breaks, Pointwise(DoubleEq(), expected)) << CatClassifTypeToString(theme);
  }
}

TEST(ThemeBreaks, AreOnlyResizedWithoutARuleOrValues) {
  std::vector<double> breaks = {3, 7};
  SetBreakPoints(breaks, {{1, 0}, {2, 1}}, custom, 4);
  EXPECT_THAT(breaks, ElementsAre(3, 7, 0));
  SetBreakPoints(breaks, {}, percentile, 2);
  EXPECT_THAT(breaks, ElementsAre(3, 7, 0, 0, 0));
}

}  // namespace
