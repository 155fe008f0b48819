#pragma once

#include <array>
#include <span>
#include <vector>

/// The random generator of the permutation tests, a subtractive one: each value is the one drawn
/// 55 steps earlier less the one drawn 34 steps earlier, modulo 10^9. Not to be shared by threads.
class Randik {
 public:
  static constexpr int kModulus = 1'000'000'000;

  explicit Randik(int seed = ClockSeed()) { Init(seed); }

  /// From -16777215 to -1. It changes once a second.
  static int ClockSeed();

  /// Starts the sequence of `seed` from its beginning.
  void Init(int seed);

  void Next() {
    pos_ = pos_ + 1 == kLongLag ? 0 : pos_ + 1;
    const int earlier = pos_ < kShortLag ? pos_ + (kLongLag - kShortLag) : pos_ - kShortLag;
    table_[pos_] = Subtract(table_[pos_], table_[earlier]);
  }

  /// From 0 to `kModulus` - 1.
  int NextInt() {
    Next();
    return table_[pos_];
  }

  /// From 0 to 1, both included.
  float NextFraction() { return static_cast<float>(NextInt() * static_cast<double>(1e-9f)); }

  /// Draws one of the `keys` for each entry of `permutation`, which gets 0, 1, 2... in the order of
  /// their keys. False, with nothing drawn, when the two differ in length.
  [[nodiscard]] bool PermuteWithKeys(std::span<int> permutation, std::span<int> keys);
  void Permute(std::span<int> permutation);
  std::vector<int> NewPermutation(int n);

 private:
  static constexpr int kLongLag = 55;
  static constexpr int kShortLag = 34;

  static int Subtract(int a, int b) { return a < b ? a - b + kModulus : a - b; }

  std::array<int, kLongLag> table_;
  int pos_ = 0;  ///< Where the value drawn last stands.
};

/// Sorts `permutation[lo..hi]` by `keys[permutation[i]]`. The order in which it leaves equal keys
/// is part of what a seed stands for, hence no standard sort.
void QuickSortByKey(std::span<const int> keys, std::span<int> permutation, int lo, int hi);

/// An index with the key that it is sorted by.
struct KeyedIndex {
  int key;
  int index;
};

/// Sorts by key as `QuickSortByKey` does, equal keys included. With each key beside its index, the
/// sort reads memory in order.
void QuickSortKeyed(std::span<KeyedIndex> keyed);
