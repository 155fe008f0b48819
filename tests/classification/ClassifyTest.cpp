#include <cmath>
#include <optional>
#include <vector>

#include <gmock/gmock.h>

#include "classification/Classify.h"

using namespace CatClassification;
using enum CatClassifType;
using GenUtils::SortSample;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::FieldsAre;
using testing::IsEmpty;

namespace {

using Values = std::vector<double>;

const Values kOneToEight = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr const char* kTooFew = "Error: Chosen theme requires more cateogries than observations.";
constexpr Seed kSeed = 1;

CatClassifDef Theme(CatClassifType theme, int num_cats = 4) {
  CatClassifDef def;
  def.cat_classif_type = theme;
  ChangeNumCats(num_cats, def);
  return def;
}

CatClassifDef Custom(const Values& breaks) {
  CatClassifDef def = Theme(custom, static_cast<int>(breaks.size()) + 1);
  def.breaks = breaks;
  return def;
}

struct Classified {
  std::vector<PeriodStatus> status;
  CatClassifData data;
};

Classified ClassifyPeriods(const CatClassifDef& def, const std::vector<Values>& periods,
                           std::vector<PeriodStatus> status = {}) {
  std::vector<SortedSample> samples;
  for (const Values& values : periods) samples.push_back(SortSample(values));
  const CatClassifData data = PopulateCatClassifData(def, samples, status, kSeed);
  return {status, data};
}

CatClassifData Classify(const CatClassifDef& def, const Values& values) {
  return ClassifyPeriods(def, {values}).data;
}

std::vector<wxString> Legend(const CatClassifData& data, int t = 0) {
  std::vector<wxString> lines;
  for (int c = 0; c < data.GetNumCategories(t); ++c) lines.push_back(data.GetCatLblWithCnt(t, c));
  return lines;
}

std::vector<wxColour> Colors(const CatClassifData& data, int t = 0) {
  std::vector<wxColour> colors;
  for (int c = 0; c < data.GetNumCategories(t); ++c) colors.push_back(data.GetCategoryColor(t, c));
  return colors;
}

TEST(Classify, WritesTheLegendOfEachTheme) {
  const struct {
    CatClassifDef def;
    Values values;
    std::vector<const char*> legend;
  } cases[] = {
      {Theme(themeless), kOneToEight, {" (8)"}},
      {Theme(quantile), kOneToEight, {"[1:2] (2)", "[3:4] (2)", "[5:6] (2)", "[7:8] (2)"}},
      {Theme(quantile, 1), {0.123456, 123456}, {"[0.1235:1.235e+05] (2)"}},
      // The breaks are 1, 1 and 5: the empty classes show their bounds.
      {Theme(quantile), {1, 1, 1, 9}, {"[1:1] (0)", "[1:1] (3)", "[1:5] (0)", "[9:9] (1)"}},
      {Theme(percentile),
       kOneToEight,
       {"< 1% (0)", "1% - 10% (1)", "10% - 50% (3)", "50% - 90% (3)", "90% - 99% (1)",
        "> 99% (0)"}},
      {Theme(hinge_30),
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 20},
       {"Lower outlier (0)", "< 25% (2)", "25% - 50% (3)", "50% - 75% (3)", "> 75% (2)",
        "Upper outlier (0)"}},
      // The mean is 10.125 and the deviation 2.
      {Theme(std_dev),
       {8.125, 8.125, 8.125, 10.125, 12.125, 12.125, 12.125},
       {"< 6.12 (0)", "6.12 - 8.12 (0)", "8.12 - 10.125 (4)", "10.125 - 12.1 (3)",
        "12.1 - 14.1 (0)", "> 14.1 (0)"}},
      {Theme(excess_risk),
       {0, 0.25, 0.5, 1, 2, 4, 4.5},
       {"< 0.25 (1)", "0.25 - 0.50 (1)", "0.50 - 1.00 (2)", "1.00 - 2.00 (1)", "2.00 - 4.00 (1)",
        "> 4.00 (1)"}},
      {Theme(unique_values), {7, 2, 5.12345, 2}, {"2 (2)", "5.12345 (1)", "7 (1)"}},
      {Theme(natural_breaks, 2), {1, 1, 2, 2, 9, 10.0625}, {"[1:2] (4)", "[9:10.0625] (2)"}},
      {Theme(equal_intervals), {0, 2, 6, 8}, {"[0:2] (1)", "[2:4] (1)", "[4:6] (0)", "[6:8] (2)"}},
      {Theme(equal_intervals), {3, 3, 3, 3}, {"[3:3] (4)"}},
      {Custom({2.5, 100}), kOneToEight, {"category 1 (2)", "category 2 (6)", "category 3 (0)"}},
      {Custom({}), kOneToEight, {"(-inf, inf) (8) (8)"}},
      // Values close together for their size get the digits that tell neighbours apart.
      {Theme(std_dev),
       {1000008.125, 1000008.125, 1000008.125, 1000010.125, 1000012.125, 1000012.125, 1000012.125},
       {"< 1000006 (0)", "1000006 - 1000008 (0)", "1000008 - 1000010 (4)", "1000010 - 1000012 (3)",
        "1000012 - 1000014 (0)", "> 1000014 (0)"}},
      {Theme(unique_values, 3),
       {1.000001e15, 1.000002e15, 1.000003e15},
       {"1.000001e+15 (1)", "1.000002e+15 (1)", "1.000003e+15 (1)"}},
      {Theme(equal_intervals, 2),
       {1.0000001e15, 1.0000003e15},
       {"[1.0000001e+15:1.0000002e+15] (1)", "[1.0000002e+15:1.0000003e+15] (1)"}},
      {Theme(quantile, 2),
       {1.0000001e15, 1.0000001e15, 1.0000003e15, 1.0000003e15},
       {"[1.0000001e+15:1.0000001e+15] (2)", "[1.0000003e+15:1.0000003e+15] (2)"}},
  };
  for (const auto& [def, values, legend] : cases) {
    EXPECT_THAT(Legend(Classify(def, values)), ElementsAreArray(legend));
  }
}

TEST(Classify, SendsAValueOnABreakToTheRightSide) {
  const struct {
    CatClassifDef def;
    Values values;
    std::vector<int> categories;
  } cases[] = {
      {Theme(hinge_15), {1, 2, 3, 4, 5, 6, 7, 8, 9, 29}, {1, 1, 2, 2, 2, 3, 3, 3, 4, 5}},
      // The fences are -3 and 13, and the hinges 3, 5 and 7.
      {Theme(hinge_15), {-3, 2, 3, 4, 5, 6, 7, 8, 13}, {1, 1, 2, 2, 2, 3, 3, 4, 4}},
      {Theme(hinge_15), Values(7, 0.1), std::vector(7, 2)},
      {Theme(std_dev), Values(7, 0.1), std::vector(7, 2)},
      {Custom({2}), {3, 2, 1}, {1, 0, 0}},
      {Custom({1, 2, 3, 4}), {0, 1, 2, 3, 4, 5}, {0, 1, 2, 2, 3, 4}},
      {Theme(equal_intervals, 10),
       {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9}},
  };
  for (const auto& [def, values, categories] : cases) {
    EXPECT_EQ(Classify(def, values).GetIdToCat(0), categories);
  }
}

TEST(Classify, ColoursByTheThemeUnlessItIsCustom) {
  EXPECT_THAT(Colors(Classify(Theme(quantile), kOneToEight)),
              ElementsAre(wxColour(255, 255, 212), wxColour(254, 217, 142), wxColour(254, 153, 41),
                          wxColour(204, 76, 2)));
  EXPECT_THAT(Colors(Classify(Theme(themeless), kOneToEight)), ElementsAre(wxColour(49, 163, 84)));
  EXPECT_EQ(Colors(Classify(Theme(std_dev), kOneToEight)), PickColorSet(diverging_color_scheme, 6));
  EXPECT_EQ(Colors(Classify(Theme(natural_breaks), {1, 1, 2, 2})),
            PickColorSet(sequential_color_scheme, 2));

  CatClassifDef def = Custom({4});
  def.colors[1] = wxColour(1, 2, 3);
  EXPECT_EQ(Colors(Classify(def, kOneToEight)), def.colors);
}

TEST(Classify, GivesRangesFromWhichTheBreaksCanBeLabelled) {
  const Values values = {1, 1, 2, 8, 9, 9};
  EXPECT_EQ(Classify(Theme(quantile, 2), values).GetBreakVal(0, 0), 5);
  EXPECT_EQ(Classify(Theme(equal_intervals), values).GetBreakVal(0, 0), 3);
  EXPECT_EQ(Classify(Custom({4, 6}), values).GetBreakVal(0, 0), 3);
  EXPECT_FALSE(Classify(Theme(excess_risk), values).HasBreakVal(0, 0));
  EXPECT_EQ(Classify(Theme(themeless), values).GetCategoryMax(0, 0), 9);
}

TEST(Classify, LeavesOutAnInvalidPeriodAndClassifiesTheOthers) {
  const struct {
    CatClassifType theme;
    int num_cats_when_invalid;
  } cases[] = {{quantile, 2}, {natural_breaks, 0}, {equal_intervals, 0}};
  for (const auto& [theme, num_cats_when_invalid] : cases) {
    const auto [status, data] =
        ClassifyPeriods(Theme(theme, 2), {{}, {1, 2, 8, 9}, {90, 80, 20, 10}}, {{false, "base"}});
    EXPECT_THAT(status,
                ElementsAre(FieldsAre(false, "base"), FieldsAre(true, ""), FieldsAre(true, "")));
    EXPECT_EQ(data.GetNumCategories(0), num_cats_when_invalid);
    EXPECT_THAT(data.GetIdsRef(0, 0), IsEmpty());
    EXPECT_THAT(data.GetIdsRef(1, 0), ElementsAre(0, 1));
    EXPECT_THAT(data.GetIdsRef(2, 0), ElementsAre(3, 2));
  }
  const Classified plain = ClassifyPeriods(Theme(themeless), {{3, 2, 1}}, {{false, "base"}});
  EXPECT_THAT(plain.data.GetIdsRef(0, 0), ElementsAre(0, 1, 2));
}

TEST(Classify, TurnsToNaturalBreaksWhenAValidPeriodHasTooManyUniqueValues) {
  const std::vector<Values> periods = {{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2},
                                       {0, 0.1, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
  const CatClassifData both = ClassifyPeriods(Theme(unique_values), periods).data;
  EXPECT_THAT(Legend(both, 0), ElementsAre("[1:1] (6)", "[2:2] (5)"));
  EXPECT_EQ(both.GetCatLblWithCnt(1, 0), "[0:0.1] (2)");
  EXPECT_EQ(Colors(both, 1), PickColorSet(qualitative_color_scheme, 10));

  const CatClassifData first =
      ClassifyPeriods(Theme(unique_values), periods, {{}, {false, "base"}}).data;
  EXPECT_THAT(Legend(first, 0), ElementsAre("1 (6)", "2 (5)"));
}

TEST(Classify, RefusesTheThemesOfTheLocalStatistics) {
  for (const auto theme :
       {lisa_cluster, lisa_significance, getis_ord_cluster, getis_ord_significance}) {
    const auto [status, data] = ClassifyPeriods(Theme(theme), {kOneToEight, kOneToEight});
    EXPECT_THAT(status, Each(FieldsAre(false, "Theme Not Implemented")));
    EXPECT_EQ(data.GetNumCategories(1), 0);
  }
}

void ExpectEachInOneCategory(const CatClassifData& data, const Values& values) {
  std::vector<int> times_listed(values.size());
  for (int c = 0; c < data.GetNumCategories(0); ++c) {
    for (const int id : data.GetIdsRef(0, c)) {
      ++times_listed.at(id);
      EXPECT_EQ(data.GetIdToCat(0).at(id), c);
      EXPECT_GE(values[id], data.GetCategoryMin(0, c));
      EXPECT_LE(values[id], data.GetCategoryMax(0, c));
    }
  }
  EXPECT_THAT(times_listed, Each(1));
}

TEST(Classify, PutsEachObservationInOneCategoryOrFails) {
  Values ordinary;
  for (int i = 0; i < 60; ++i) ordinary.push_back(std::tan(i));
  const Values samples[] = {
      {},
      {5},
      {2, 1},
      {2, 3, 1},
      Values(12, 0.1),
      {1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 2, 0},
      {1, 1, 1, 1, 1, 1, 1, 1, 1, std::nextafter(1, 2)},
      {1e200, -1e200, 3e200, 1, 2, 3},    // The squares overflow,
      {1e-200, 2e-200, 0, 0, 0, 5e-200},  // and underflow.
      ordinary,
  };
  const struct {
    CatClassifType theme;
    std::optional<int> fewest_values;
  } themes[] = {{themeless, 0},       {hinge_15, 6},         {hinge_30, 6},    {quantile, {}},
                {percentile, 6},      {std_dev, 6},          {excess_risk, 6}, {unique_values, {}},
                {natural_breaks, {}}, {equal_intervals, {}}, {custom, {}}};

  for (const auto& [theme, fewest_values] : themes) {
    for (const int count : {1, 2, 3, 10}) {
      for (const Values& values : samples) {
        SCOPED_TRACE(testing::Message() << CatClassifTypeToString(theme) << ", " << count << ", "
                                        << testing::PrintToString(values));
        const auto [status, data] = ClassifyPeriods(Theme(theme, count), {values});
        if (std::ssize(values) < fewest_values.value_or(count)) {
          EXPECT_THAT(status, ElementsAre(FieldsAre(false, kTooFew)));
        } else {
          EXPECT_THAT(status, ElementsAre(FieldsAre(true, "")));
          ExpectEachInOneCategory(data, values);
        }
      }
    }
  }
}

}  // namespace
