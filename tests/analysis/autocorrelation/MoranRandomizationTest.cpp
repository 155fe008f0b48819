#include <cmath>

#include <gmock/gmock.h>

#include "analysis/autocorrelation/MoranRandomization.h"
#include "support/Gal.h"

namespace {

using testing::DoubleNear;
using testing::Each;

/// A path of four, alternating: Moran's I is -1 and no permutation can go below it.
class MoranRandomizationTest : public testing::Test {
 protected:
  // The ends have one neighbour and the middle two have two. A lag is the mean of the neighbours:
  // for observation 1 of the alternating values it is (1 + 1) / 2 = 1, not 2.
  GalArray path = Gal({{1}, {0, 2}, {1, 3}, {2}});
  std::vector<double> alternating = {1, -1, 1, -1};
};

TEST_F(MoranRandomizationTest, BinsGrowWithThePermutations) {
  const std::pair<int, int> cases[] = {{9, 10},    {99, 20},   {199, 50},
                                       {499, 125}, {999, 250}, {9999, 300}};
  for (const auto& [permutations, bins] : cases) {
    EXPECT_EQ(MoranRandomization::NumBins(permutations), bins) << permutations;
  }
}

TEST_F(MoranRandomizationTest, MarksTheObservedStatisticInsideTheHistogram) {
  // (1 * -1 + -1 * 1 + 1 * -1 + -1 * 1) / 3, below the first bin.
  MoranRandomization randomization(alternating, {}, path, 99, 5);
  EXPECT_DOUBLE_EQ(randomization.moran_i, -4.0 / 3);
  EXPECT_DOUBLE_EQ(randomization.expected_i, -1.0 / 3);
  // A statistic below the first bin is still marked in bin 1, not in bin 0, where BinOf puts a -2.
  EXPECT_EQ(randomization.obs_bin, 1);
  EXPECT_EQ(randomization.BinOf(-2), 0);
  EXPECT_EQ(randomization.BinOf(1), 19);
  EXPECT_EQ(randomization.BinOf(0.05), 10);

  randomization.RunPermutations();
  EXPECT_EQ(randomization.perm_count, 99);
  int counted = 0;
  for (const int count : randomization.hist) counted += count;
  // The observed statistic is counted along with the 99 permutations.
  EXPECT_EQ(counted, 100);
}

TEST_F(MoranRandomizationTest, TakesTheSmallerTailAndCountsTiesInBoth) {
  // Every permutation of a constant is a tie: neither tail is small.
  MoranRandomization flat({0, 0, 0, 0}, {}, path, 9, 5);
  flat.RunPermutations();
  EXPECT_DOUBLE_EQ(flat.pseudo_p, 1.0);
  EXPECT_EQ(flat.sd, 0);
  EXPECT_EQ(flat.ZValue(), 0);

  // Only the permutations that keep the alternation reach -4/3.
  MoranRandomization alternation(alternating, {}, path, 999, 5);
  alternation.RunPermutations();
  EXPECT_TRUE(alternation.lower_tail);
  // Two 1s and two -1s have 6 arrangements, 2 of which alternate, hence 1/3. Over 999 draws that
  // share has a standard deviation of about 0.015.
  EXPECT_THAT(alternation.pseudo_p, DoubleNear(1.0 / 3, 0.05));
}

TEST_F(MoranRandomizationTest, IsUndefinedForASingleObservation) {
  // n - 1 is 0: there is no other observation to relate it to.
  const GalArray alone = Gal({{}});
  // An empty y gives the univariate form, a y of one value the bivariate one.
  for (const std::vector<double>& y : {std::vector<double>{}, std::vector<double>{2}}) {
    MoranRandomization randomization({0.5}, y, alone, 9, 5);
    randomization.RunPermutations();
    EXPECT_TRUE(std::isnan(randomization.moran_i));
    EXPECT_TRUE(std::isnan(randomization.expected_i));
    EXPECT_EQ(randomization.obs_bin, 1);
    EXPECT_EQ(randomization.ZValue(), 0);
  }
}

TEST_F(MoranRandomizationTest, TheBivariateFormLagsTheSecondVariable) {
  MoranRandomization randomization(alternating, {1, 1, -1, -1}, path, 9, 5);
  // Lags of y: 1, 0, 0, -1.
  EXPECT_DOUBLE_EQ(randomization.moran_i, (1.0 + 0 + 0 + 1) / 3);
}

}  // namespace

namespace {

TEST(MoranRandomization, DrawsTheSamePermutationsOnAnyNumberOfWorkers) {
  const GalArray path = Gal({{1}, {0, 2}, {1, 3}, {2, 4}, {3}});
  const std::vector<double> x = {-1.2, -0.4, 0, 0.3, 1.3};
  MoranRandomization alone(x, {}, path, 50, 9, 1);
  MoranRandomization shared(x, {}, path, 50, 9, 4);
  alone.RunPermutations();
  shared.RunPermutations();
  EXPECT_EQ(alone.perm_stats, shared.perm_stats);

  // Those of the generator's own permutations, one after another.
  Randik rng(9);
  std::vector<int> perm(5);
  std::vector<int> keys(5);
  for (int k = 0; k < 50; ++k) {
    ASSERT_TRUE(rng.PermuteWithKeys(perm, keys));
    double sum = 0;
    // Observation j takes the value x[perm[j]], and its lag goes through the same permutation;
    // dividing by n - 1 = 4 gives the statistic.
    for (int j = 0; j < 5; ++j) sum += x[perm[j]] * path[j].SpatialLagVectorPermuted(x, perm);
    EXPECT_DOUBLE_EQ(alone.perm_stats[k], sum / 4) << k;
  }
}

}  // namespace
