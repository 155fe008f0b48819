/*
 * Checks regressions fitted apart to selected and unselected points, the Chow test that compares
 * them with one line through all points, and the radii of bubbles. Plot holds the raw points and
 * derives the statistics anew on each call, so a test can change its fields and ask again. The
 * residual sum of squares of the overall fit goes into the Chow test together with the two subset
 * fits.
 */
#include <gmock/gmock.h>

#include "analysis/plots/ScatterStatistics.h"

using testing::DoubleNear;
using testing::HasSubstr;
using testing::Pointwise;

namespace {

using Values = std::vector<double>;

struct Plot {
  Values x;
  Values y;
  std::vector<bool> selected;

  // The means and variances of the whole are passed along with its regression, so that a subset
  // holding all the points can repeat that fit.
  SubsetRegressions Subsets() const {
    const SampleStatistics sx(x), sy(y);
    return CalcSubsetRegressions(x, y, selected, sx, sy, All());
  }
  SimpleLinearRegression All() const {
    const SampleStatistics sx(x), sy(y);
    return SimpleLinearRegression(x, y, sx.mean, sy.mean, sx.var_without_bessel,
                                  sy.var_without_bessel);
  }
  std::string Chow() const {
    return ComputeChowTest(static_cast<int>(x.size()), Subsets(), All().error_sum_squares)
        .text.utf8_string();
  }
};

std::vector<bool> FirstSelected(int count, int of) {
  std::vector<bool> selected(of);
  std::fill_n(selected.begin(), count, true);
  return selected;
}

const Plot kTenPoints{
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {2, 4, 5, 4, 5, 12, 15, 15, 19, 20}, FirstSelected(5, 10)};

TEST(SubsetRegressions, FitTheSelectedAndTheRestApart) {
  const SubsetRegressions subsets = kTenPoints.Subsets();
  EXPECT_NEAR(kTenPoints.All().beta, 178.5 / 82.5, 1e-12);
  EXPECT_NEAR(subsets.selected.beta, 0.6, 1e-12);
  EXPECT_NEAR(subsets.selected.alpha, 2.2, 1e-12);
  EXPECT_NEAR(subsets.excluded.beta, 2, 1e-12);
  EXPECT_EQ(subsets.x_selected.sample_size, 5);
  EXPECT_EQ(subsets.x_excluded.max, 10);
  // The residual sums of squares are 34.69 for one line and 2.4 + 2.8 = 5.2 for two. With 2
  // coefficients a line, F is (29.49 / 2) / (5.2 / 6) = 17.01, on 2 and 10 - 4 = 6 degrees of
  // freedom.
  EXPECT_EQ(kTenPoints.Chow(),
            "Chow test for sel/unsel regression subsets: distrib=F(2,6), ratio=17.01, "
            "p-val=0.003368");
}

TEST(SubsetRegressions, WithoutASubsetRepeatTheWhole) {
  Plot none = kTenPoints;
  none.selected.assign(10, false);
  const SubsetRegressions subsets = none.Subsets();
  EXPECT_EQ(subsets.excluded.beta, none.All().beta);
  EXPECT_EQ(subsets.x_excluded.sample_size, 10);
  EXPECT_FALSE(subsets.selected.valid);
  // The extremes of an empty subset stay at their starting values, minimum above maximum, so they
  // must not be used as an axis range.
  EXPECT_EQ(subsets.x_selected.min, std::numeric_limits<double>::max());
  EXPECT_EQ(subsets.x_selected.max, -std::numeric_limits<double>::max());
  EXPECT_THAT(none.Chow(), HasSubstr("need two valid regressions"));

  Plot all = kTenPoints;
  all.selected.assign(10, true);
  EXPECT_EQ(all.Subsets().selected.beta, all.All().beta);
  EXPECT_FALSE(all.Subsets().excluded.valid);
}

TEST(SubsetRegressions, RefuseASubsetWithoutSpreadInX) {
  // Large equal values whose squares a one-pass variance would not cancel exactly.
  Plot plot{{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 5, 6, 7, 8},
            {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 3},
            FirstSelected(7, 11)};
  // Near 1e8 the squares are about 1e16, beyond the 2^53 up to which a double holds every integer,
  // so sums of squares lose the small differences.
  for (double& x : plot.x) x += 1e8;
  const SubsetRegressions subsets = plot.Subsets();
  EXPECT_EQ(subsets.x_selected.var_without_bessel, 0);
  EXPECT_FALSE(subsets.selected.valid);
  EXPECT_EQ(subsets.selected.beta, 0);
  EXPECT_TRUE(subsets.excluded.valid);
  EXPECT_THAT(plot.Chow(), HasSubstr("need two valid regressions"));
}

TEST(SubsetRegressions, TwoPointsMakeALineWithoutErrors) {
  const Plot plot{{1, 3, 0, 1, 2, 5}, {1, 5, 2, 2, 3, 1}, {true, true, false, false, false, false}};
  const SubsetRegressions subsets = plot.Subsets();
  EXPECT_TRUE(subsets.selected.valid);
  EXPECT_NEAR(subsets.selected.beta, 2, 1e-12);
  EXPECT_NEAR(subsets.selected.r_squared, 1, 1e-12);
  // Two points leave 2 - 2 = 0 degrees of freedom for the residual, hence a valid line without
  // standard errors.
  EXPECT_FALSE(subsets.selected.valid_std_err);
}

TEST(ChowTest, SaysWhyItCannotBeComputed) {
  // Four points less two coefficients for each of two lines leave a denominator with 0 degrees of
  // freedom.
  const Plot four{{1, 2, 3, 4}, {1, 3, 2, 5}, {true, true, false, false}};
  EXPECT_THAT(four.Chow(), HasSubstr("can't compute"));
  // Both subsets on their lines: no residual to compare with.
  const Plot exact{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 5, 3}, FirstSelected(3, 6)};
  EXPECT_THAT(exact.Chow(), HasSubstr("can't compute"));
  const Plot one{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 5, 3}, FirstSelected(1, 6)};
  EXPECT_THAT(one.Chow(), HasSubstr("need two valid regressions"));
}

TEST(ChowTest, ANegativeRatioFromRoundingIsZero) {
  // One line through both subsets: the sums of squares agree but for rounding.
  Plot plot{{}, {}, FirstSelected(6, 12)};
  for (int i = 0; i < 12; ++i) {
    plot.x.push_back(0.1 * i);
    plot.y.push_back(0.3 * i + (i % 2 ? 0.01 : -0.01) + 1e7);
  }
  SubsetRegressions subsets = plot.Subsets();
  const double rss = subsets.error_sum_squares_selected + subsets.error_sum_squares_excluded;
  // The overall sum is passed in slightly below that of the subsets, which exact arithmetic would
  // not allow, to make the numerator negative.
  const ChowTest test = ComputeChowTest(12, subsets, rss * (1 - 1e-9));
  EXPECT_TRUE(test.valid);
  EXPECT_EQ(test.f_ratio, 0);
  EXPECT_EQ(test.p_value, 1);
  EXPECT_THAT(test.text.utf8_string(), HasSubstr("ratio=0, p-val=1"));
}

// The squared radius is 509 + 300 z: for the value 3, z is 1.2247 and the radius sqrt(876.4) =
// 29.60. At z = -5/3 this falls to 9, so the radius goes no lower than 3.
TEST(BubbleRadii, GrowInAreaWithTheZScore) {
  // Population standard deviation sqrt(2/3); the mean gets sqrt(509).
  EXPECT_THAT(BubbleRadii(Values{1, 2, 3}),
              Pointwise(DoubleNear(0.005), Values{11.90, 22.56, 29.60}));
  EXPECT_THAT(BubbleRadii(Values{4, 4, 4}), Pointwise(DoubleNear(0), Values{10, 10, 10}));
  // More than 5/3 standard deviations below the mean.
  const Values sizes = {-100, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // The mean is -9.1 and the standard deviation 30.3, so z is -3 and the formula would give a
  // negative square.
  EXPECT_NEAR(BubbleRadii(sizes)[0], 3, 1e-6);
}

}  // namespace
