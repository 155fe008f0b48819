/*
 * Checks the statistics helpers against small samples whose results can be worked out by hand.
 * Samples go in as plain vectors, or through SortSample where a routine expects sorted input, and
 * the resulting fields are compared by position or by name. Many comparisons are exact rather than
 * approximate, so a change in the order of arithmetic can fail a test even when the formula stays
 * equivalent. The last tests cover axis ticks and time ranges shared between plot variables.
 */
#include <gmock/gmock.h>

#include "util/AxisScale.h"
#include "util/HingeStats.h"
#include "util/Sample.h"
#include "util/SampleStatistics.h"
#include "util/SimpleLinearRegression.h"
#include "util/VarInfo.h"

using namespace GenUtils;
using testing::Each;
using testing::ElementsAre;
using testing::FieldsAre;
using Values = std::vector<double>;

namespace {

// The regression takes means and variances from its caller; they must come from the same x and y,
// with the variances divided by n, not n - 1.
SimpleLinearRegression Fit(const Values& x, const Values& y) {
  const SampleStatistics of_x(x), of_y(y);
  return {x, y, of_x.mean, of_y.mean, of_x.var_without_bessel, of_y.var_without_bessel};
}

TEST(SampleStatistics, SummarisesASample) {
  const Values values = {5, 2, 4, 9, 4, 4, 5, 7};
  SampleStatistics sorted;
  sorted.CalculateFromSortedSample(SortSample(values));
  for (const SampleStatistics& stats : {SampleStatistics(values), sorted}) {
    // FieldsAre matches by declaration order, so reordering or adding members breaks this. The
    // squared deviations from mean 5 add up to 32, giving 32/7 with Bessel's correction and 32/8 =
    // 4 without.
    EXPECT_THAT(stats, FieldsAre(8, 2, 9, 5, 32.0 / 7, 4, std::sqrt(32.0 / 7), 2));
  }
  EXPECT_THAT(SampleStatistics(Values{3}), FieldsAre(1, 3, 3, 3, 0, 0, 0, 0));
  EXPECT_THAT(SampleStatistics(Values{}), FieldsAre(0, 0, 0, 0, 0, 0, 0, 0));
}

TEST(SampleStatistics, KeepsItsDigitsFarFromZeroAndForConstants) {
  EXPECT_EQ(SampleStatistics(Values{1e9 + 1, 1e9 + 2, 1e9 + 3}).var_with_bessel, 1);
  // 0.1 has no exact binary form, so a rounded mean could differ from the values and leave a tiny
  // spread; exactly 0 is required.
  for (int n = 2; n < 30; ++n) EXPECT_EQ(SampleStatistics(Values(n, 0.1)).sd_with_bessel, 0) << n;
}

TEST(StandardizeData, GivesZScoresOrRefuses) {
  Values values = {1, 2, 3};
  EXPECT_TRUE(StandardizeData(values));
  EXPECT_THAT(values, ElementsAre(-1, 0, 1));

  values = {0.1, 0.1, 0.1};
  EXPECT_FALSE(StandardizeData(values));
  // A constant sample is overwritten with zeros despite the false result, whereas the single value
  // below stays untouched.
  EXPECT_THAT(values, Each(0));

  values = {7};
  EXPECT_FALSE(StandardizeData(values));
  EXPECT_THAT(values, ElementsAre(7));
}

TEST(HingeStats, AreTukeysHinges) {
  // With an odd count the median belongs to both halves: 1 to 5 splits into {1, 2, 3} and {3, 4,
  // 5}, giving hinges 2 and 4. The box indices are zero-based positions of the outermost sorted
  // values lying within the hinges.
  const struct {
    Values values;
    double q1, q2, q3;
    int first_in_box, last_in_box;
  } cases[] = {
      {{7}, 7, 7, 7, 0, 0},
      {{1, 2, 3, 4}, 1.5, 2.5, 3.5, 1, 2},
      {{1, 2, 3, 4, 5}, 2, 3, 4, 1, 3},
      {{1, 2, 3, 4, 5, 6}, 2, 3.5, 5, 1, 4},
      {{1, 2, 3, 4, 5, 6, 7}, 2.5, 4, 5.5, 2, 4},
      {{2, 2, 2, 2, 9}, 2, 2, 2, 0, 3},
  };
  for (const auto& [values, q1, q2, q3, first_in_box, last_in_box] : cases) {
    HingeStats h;
    h.CalculateHingeStats(SortSample(values));
    EXPECT_THAT(std::tie(h.q1, h.q2, h.q3, h.first_in_box, h.last_in_box),
                FieldsAre(q1, q2, q3, first_in_box, last_in_box));
  }

  HingeStats h;
  h.CalculateHingeStats(SortSample(Values{1, 2, 3, 4, 5}));
  // The hinges 2 and 4 are 2 apart, so the fences lie 3 and 6 beyond them.
  EXPECT_THAT(std::tie(h.lower_fence_30, h.lower_fence_15, h.upper_fence_15, h.upper_fence_30),
              FieldsAre(-4, -1, 7, 10));
}

TEST(Percentile, InterpolatesBetweenTheMiddlesOfTheRanks) {
  const Values values = {10, 20, 30, 40};
  // Four values sit at 12.5, 37.5, 62.5 and 87.5 percent. 81.25 is three quarters of the way from
  // 30 to 40, hence 37.5; 10 and 90 fall outside and clamp to the end values.
  for (const auto& [percent, value] :
       {std::pair{10.0, 10.0}, {25, 15}, {37.5, 20}, {81.25, 37.5}, {90, 40}}) {
    EXPECT_EQ(Percentile(percent, values), value);
    EXPECT_EQ(PercentileOfPairs(percent, SortSample(values)), value);
  }
}

TEST(SimpleLinearRegression, FitsAPerfectLineFarFromZero) {
  const auto fit = Fit({1e9 + 1, 1e9 + 2, 1e9 + 3}, {2e9 + 3, 2e9 + 5, 2e9 + 7});
  EXPECT_EQ(fit.beta, 2);
  EXPECT_EQ(fit.alpha, 1);
  EXPECT_EQ(fit.r_squared, 1);
  EXPECT_DOUBLE_EQ(fit.correlation, 1);
  // A perfect fit has zero standard error, so slope divided by error has no finite value; 100 is
  // expected instead.
  EXPECT_EQ(fit.t_score_beta, 100);
}

TEST(SimpleLinearRegression, SaysWhatItCouldNotCompute) {
  // Two points leave no degrees of freedom for errors, constant x has no slope, and constant y has
  // a flat line but no correlation.
  const struct {
    Values x, y;
    bool line, correlation, errors;
  } cases[] = {
      {{1}, {1}, false, false, false},
      {{1, 2}, {1, 3}, true, true, false},
      {Values(7, 0.1), {1, 2, 3, 4, 5, 6, 7}, false, false, false},
      {{1, 2, 3}, Values(3, 0.1), true, false, true},
  };
  for (const auto& [x, y, line, correlation, errors] : cases) {
    const auto fit = Fit(x, y);
    EXPECT_THAT(std::tie(fit.valid, fit.valid_correlation, fit.valid_std_err),
                FieldsAre(line, correlation, errors));
  }
}

TEST(AxisScale, HasRoundTicks) {
  // The interval count is a target: 0 to 1 with 4 yields five steps of 0.2. Reversed ends still
  // give ascending labels, and equal ends are widened to make a range.
  const struct {
    double from, to;
    int intervals;
    std::vector<std::string> labels;
  } cases[] = {
      {0, 100, 5, {"0", "20", "40", "60", "80", "100"}},
      {97, 3, 5, {"3", "21", "39", "57", "75", "93"}},
      {0, 1, 4, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
      {5, 5, 5, {"4.9", "5", "5.1"}},
      {-0.85, 0.65, 5, {"-0.9", "-0.6", "-0.3", "0", "0.3", "0.6"}},
  };
  for (const auto& [from, to, intervals, labels] : cases) {
    EXPECT_EQ(AxisScale(from, to, intervals).tics_str, labels);
  }

  AxisScale scale(0, 123, 5);
  EXPECT_EQ(scale.scale_max, 130);
  scale.SkipEvenTics();
  // Even counts from one, so the second, fourth and sixth ticks are hidden.
  EXPECT_THAT(scale.tics_show, ElementsAre(true, false, true, false, true, false, true));
}

TEST(VarInfo, SynchronisedVariablesKeepTheirDistanceInTime) {
  std::vector<Plexa::VarInfo> vars(3);
  for (Plexa::VarInfo& var : vars) {
    // Minimum t and maximum 10 + t at time t make the results reveal which time steps were
    // scanned.
    var.min = {0, 1, 2, 3, 4};
    var.max = {10, 11, 12, 13, 14};
  }
  vars[0].time = 3;
  vars[1].time = 4;
  vars[2].time = 2;
  const auto derived = [&](int i) {
    const Plexa::VarInfo& v = vars[i];
    return std::tuple(v.is_ref_variable, v.ref_time_offset, v.time_min, v.time_max, v.min_over_time,
                      v.max_over_time);
  };
  EXPECT_EQ(UpdateVarInfoSecondaryAttribs(vars), -1);

  vars[1].sync_with_global_time = vars[2].sync_with_global_time = true;
  // Variable 1 is the first synchronised one and becomes the reference. Variable 2 trails it by 2
  // steps, so reference times 2 to 4 keep both inside 0 to 4, and variable 2 covers 0 to 2.
  // Unsynchronised variable 0 stays at its own time 3.
  EXPECT_EQ(UpdateVarInfoSecondaryAttribs(vars), 1);
  EXPECT_THAT(derived(0), FieldsAre(false, 0, 3, 3, 3, 13));
  EXPECT_THAT(derived(1), FieldsAre(true, 0, 2, 4, 2, 14));
  EXPECT_THAT(derived(2), FieldsAre(false, -2, 0, 2, 0, 12));
}

}  // namespace
