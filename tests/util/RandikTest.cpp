#include <climits>

#include <gmock/gmock.h>

#include "util/PlexaSet.h"
#include "util/Randik.h"

using testing::ElementsAre;

namespace {

TEST(Randik, ASeedFixesThePermutationAndItsKeys) {
  Randik random;
  random.Init(-1);
  std::vector<int> permutation(5), keys(5), too_few(4);
  EXPECT_FALSE(random.PermuteWithKeys(permutation, too_few));
  ASSERT_TRUE(random.PermuteWithKeys(permutation, keys));
  EXPECT_THAT(keys, ElementsAre(718226569, 443655788, 147547113, 915396327, 327492392));
  EXPECT_THAT(permutation, ElementsAre(2, 4, 1, 0, 3));
  EXPECT_FLOAT_EQ(Randik(-1).NextFraction(), 0.718226569f);
}

TEST(Randik, FollowsItsRecurrenceFromAnySeed) {
  for (const int seed : {-16777215, 0, INT_MAX, INT_MIN}) {
    Randik random(seed);
    std::vector<int> drawn(500);
    for (int i = 0; i < 500; ++i) {
      drawn[i] = random.NextInt();
      ASSERT_TRUE(drawn[i] >= 0 && drawn[i] < 1'000'000'000);
      if (i < 55) continue;
      ASSERT_EQ(drawn[i], (drawn[i - 55] - drawn[i - 34] + 1'000'000'000) % 1'000'000'000);
    }
  }
}

TEST(QuickSortByKey, SortsManyEqualKeys) {
  Randik random(-7);
  std::vector<int> keys(1000);
  for (int& key : keys) key = random.NextInt() % 10;
  const std::vector<int> shuffled = random.NewPermutation(1000);

  std::vector<int> order = shuffled;
  QuickSortByKey(keys, order, 0, 999);
  EXPECT_TRUE(std::ranges::is_sorted(order, {}, [&](int i) { return keys[i]; }));
  EXPECT_TRUE(std::ranges::is_permutation(order, shuffled));
}

TEST(PlexaSet, GivesEachIdBackOnceNewestFirst) {
  PlexaSet set(8);
  for (const int id : {3, 5, 3, 7}) set.Push(id);
  EXPECT_EQ(set.Size(), 3);
  EXPECT_TRUE(set.Contains(3));
  EXPECT_THAT((std::array{set.Pop(), set.Pop(), set.Pop(), set.Pop()}), ElementsAre(7, 5, 3, -1));
  EXPECT_FALSE(set.Contains(3));
}

}  // namespace
