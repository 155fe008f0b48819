#include <bit>
#include <cstdint>
#include <set>

#include <gmock/gmock.h>

#include "analysis/autocorrelation/LocalStatistics.h"

namespace {

using testing::AllOf;
using testing::Ge;
using testing::Le;

TEST(NeighborSampler, DrawsDistinctOthersEvenly) {
  const int n = 7;
  NeighborSampler sampler(n, 3);
  std::vector<double> marks(n);
  std::vector<int> counts(n);
  for (int draw = 0; draw < 60000; ++draw) {
    // Each observation marks itself with a power of two, so the sum tells which were drawn.
    for (int i = 0; i < n; ++i) marks[i] = 1 << i;
    const int sum = static_cast<int>(sampler.SumOfOthers(2, 3, marks));
    EXPECT_EQ(std::popcount(static_cast<unsigned>(sum)), 3);
    EXPECT_FALSE(sum & (1 << 2));
    for (int i = 0; i < n; ++i) counts[i] += (sum >> i) & 1;
  }
  for (int i = 0; i < n; ++i) {
    if (i == 2) continue;
    // 60000 * 3 / 6 each, with a standard deviation of about 120.
    EXPECT_THAT(counts[i], AllOf(Ge(29400), Le(30600))) << i;
  }
}

TEST(NeighborSampler, DrawsNoMoreThanThereAreOthers) {
  NeighborSampler sampler(3, 5);
  const std::vector<double> values = {1, 10, 100};
  EXPECT_EQ(sampler.Drawn(8), 2);
  EXPECT_EQ(sampler.SumOfOthers(0, 8, values), 110);
  EXPECT_EQ(sampler.SumOfOthers(1, 0, values), 0);
}

TEST(NeighborSampler, ManySumsAtOnceAreThoseDrawnOneByOne) {
  constexpr int n = 50;
  constexpr int obs = 7;
  // Each observation marks itself with a power of two, so a sum tells which were drawn.
  std::vector<double> marks(n);
  for (int i = 0; i < n; ++i) marks[i] = static_cast<double>(std::int64_t{1} << i);
  // A few others, and more than a block of draws holds of many others.
  for (const int count : {3, 40}) {
    NeighborSampler batched(n, 9);
    NeighborSampler single(n, 9);
    std::vector<double> sums(1000);
    batched.SumsOfOthers(obs, count, marks, sums);
    for (const double sum : sums) {
      const auto drawn = static_cast<std::uint64_t>(sum);
      EXPECT_EQ(std::popcount(drawn), count);
      EXPECT_FALSE(drawn & (std::uint64_t{1} << obs));
      EXPECT_EQ(sum, single.SumOfOthers(obs, count, marks)) << count;
    }
  }
}

TEST(TailCount, CountsTiesOnBothSides) {
  const struct {
    std::vector<double> draws;
    int smaller;
  } cases[] = {
      {{1, 2, 3, 4}, 0},             // all above 0.5
      {{0.1, 0.2, 0.7, 0.9}, 2},     // two on either side
      {{0.5, 0.5, 0.5, 0.5}, 4},     // all tied
      {{0.1, 0.5, 0.9, 0.95}, 2},    // one tie joins both tails
      {{0.5 + 1e-15, 0.9, 0.8}, 1},  // a difference of rounding is a tie
  };
  for (const auto& [draws, smaller] : cases) {
    TailCount tails(0.5);
    for (const double draw : draws) tails.Add(draw);
    EXPECT_EQ(tails.Smaller(), smaller);
  }
  TailCount none(0.5);
  EXPECT_DOUBLE_EQ(none.PseudoP(99), 0.01);
}

}  // namespace
