/*
 * Draws repeatable pseudo-random integers and turns them into permutations by sorting indices on
 * random keys. Init fills and mixes a circular table that each draw then updates in place, so
 * results depend on the seed and on the number of draws before.
 */
#include "util/Randik.h"

#include <cstdint>
#include <ctime>
#include <numeric>
#include <utility>

int Randik::ClockSeed() {
  int low_bits = 0;
  while (low_bits == 0) low_bits = static_cast<int>(std::time(nullptr) & 0xFFFFFF);
  return -low_bits;
}

void Randik::Init(int seed) {
  constexpr std::int64_t kSeedOffset = 161'803'398;
  constexpr int kFillStride = 21;
  constexpr int kWarmUpRounds = 4;
  constexpr int kWarmUpLag = 31;

  // The sum is taken in 64 bits because it can exceed an int. The second modulus lifts a negative
  // remainder: seed -2000000000 gives -838196602, then 161803398.
  int previous = static_cast<int>(((seed + kSeedOffset) % kModulus + kModulus) % kModulus);
  int next = 1;
  table_[0] = previous;
  // Since 21 and 55 share no factor, the walk 21, 42, 8, 29... fills every slot but 0 once and
  // ends on reaching 0.
  for (int i = kFillStride; i != 0; i = (i + kFillStride) % kLongLag) {
    table_[i] = next;
    next = Subtract(previous, next);
    previous = table_[i];
  }

  for (int step = 1; step <= kWarmUpRounds * kLongLag; ++step) {
    int& entry = table_[step % kLongLag];
    entry = Subtract(entry, table_[(step + kWarmUpLag) % kLongLag]);
  }
  pos_ = 0;
}

bool Randik::PermuteWithKeys(std::span<int> permutation, std::span<int> keys) {
  if (permutation.size() != keys.size()) return false;
  std::iota(permutation.begin(), permutation.end(), 0);
  for (int& key : keys) key = NextInt();
  // The sort looks keys up through the permutation, which must therefore start as 0, 1, 2...
  QuickSortByKey(keys, permutation, 0, static_cast<int>(keys.size()) - 1);
  return true;
}

void Randik::Permute(std::span<int> permutation) {
  std::vector<int> keys(permutation.size());
  std::ignore = PermuteWithKeys(permutation, keys);
}

std::vector<int> Randik::NewPermutation(int n) {
  std::vector<int> permutation(n);
  Permute(permutation);
  return permutation;
}

namespace {

void SortKeyed(std::span<KeyedIndex> keyed, int lo, int hi) {
  if (lo >= hi) return;
  const int pivot = keyed[std::midpoint(lo, hi)].key;
  int i = lo;
  int j = hi;
  while (i <= j) {
    while (keyed[i].key < pivot) ++i;
    while (keyed[j].key > pivot) --j;
    // Both scans stop at keys equal to the pivot, so equal keys are swapped too. Changing either
    // comparison would change the permutation of a seed that draws ties.
    if (i <= j) std::swap(keyed[i++], keyed[j--]);
  }
  SortKeyed(keyed, lo, j);
  SortKeyed(keyed, i, hi);
}

}  // namespace

void QuickSortKeyed(std::span<KeyedIndex> keyed) {
  SortKeyed(keyed, 0, static_cast<int>(keyed.size()) - 1);
}

void QuickSortByKey(std::span<const int> keys, std::span<int> permutation, int lo, int hi) {
  if (lo >= hi) return;
  std::vector<KeyedIndex> keyed(hi - lo + 1);
  for (int i = lo; i <= hi; ++i) keyed[i - lo] = {keys[permutation[i]], permutation[i]};
  QuickSortKeyed(keyed);
  for (int i = lo; i <= hi; ++i) permutation[i] = keyed[i - lo].index;
}
