/*
 * Checks the random numbers, the sorts by key and the set of ids against exact results. The order
 * in which the sorts leave equal keys is part of what is fixed here, so a sort that is equally
 * correct but places ties differently fails.
 */
#include <climits>
#include <numeric>

#include <gmock/gmock.h>

#include "util/PlexaSet.h"
#include "util/Randik.h"

using testing::ElementsAre;

namespace {

TEST(Randik, ASeedFixesThePermutationAndItsKeys) {
  Randik random;
  random.Init(-1);
  std::vector<int> permutation(5), keys(5), too_few(4);
  // The refused call draws nothing: the keys of the next call still begin with the seed's first
  // number, 718226569.
  EXPECT_FALSE(random.PermuteWithKeys(permutation, too_few));
  ASSERT_TRUE(random.PermuteWithKeys(permutation, keys));
  EXPECT_THAT(keys, ElementsAre(718226569, 443655788, 147547113, 915396327, 327492392));
  // The permutation lists the places of the keys in ascending order: the smallest, 147547113, is
  // at 2, and the next, 327492392, at 4.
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
      // Adding 1,000,000,000 keeps the difference from being negative before the remainder is
      // taken. The first 55 numbers have no predecessors to compare with.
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

TEST(QuickSortByKey, LeavesEqualKeysWhereItsSwapsPutThem) {
  // Traced by hand: the pivot is the key in the middle, and the two ends swap towards it.
  const struct {
    std::vector<int> keys;
    std::vector<int> sorted;
  } cases[] = {
      {{2, 1, 2, 1}, {3, 1, 0, 2}},
      {{5, 5, 5}, {2, 1, 0}},
      {{3, 1, 2}, {1, 2, 0}},
  };
  // For the keys 2 1 2 1 the pivot is 1. The ends swap, giving the order 3 1 2 0; the right part
  // holds two keys equal to 2, whose swap gives 3 1 0 2.
  for (const auto& [keys, sorted] : cases) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    QuickSortByKey(keys, order, 0, static_cast<int>(keys.size()) - 1);
    EXPECT_EQ(order, sorted);

    std::vector<KeyedIndex> keyed;
    for (int i = 0; i < std::ssize(keys); ++i) keyed.push_back({keys[i], i});
    // The sort of keyed entries has to leave ties exactly where the other sort leaves them.
    QuickSortKeyed(keyed);
    std::vector<int> indices;
    for (const KeyedIndex& entry : keyed) indices.push_back(entry.index);
    EXPECT_EQ(indices, sorted);
  }
}

TEST(PlexaSet, GivesEachIdBackOnceNewestFirst) {
  PlexaSet set(8);
  for (const int id : {3, 5, 3, 7}) set.Push(id);
  EXPECT_EQ(set.Size(), 3);
  EXPECT_TRUE(set.Contains(3));
  // A braced list is evaluated from left to right, so the pops happen in the order shown. The
  // second push of 3 changed nothing: it still comes out last. An empty set gives -1.
  EXPECT_THAT((std::array{set.Pop(), set.Pop(), set.Pop(), set.Pop()}), ElementsAre(7, 5, 3, -1));
  EXPECT_FALSE(set.Contains(3));
}

}  // namespace
