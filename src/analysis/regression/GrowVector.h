#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

/// An array that grows to 2 capacity + 2 when it is full, and whose capacity is part of its
/// meaning: the determinant factors are never multiplied beyond it.
template <class T>
class GrowVector {
 public:
  GrowVector() = default;
  explicit GrowVector(unsigned capacity) { reset(capacity); }
  GrowVector(unsigned count, const T& value) {
    reset(count);
    items_.assign(count, value);
  }

  /// Empty, with new storage for `capacity` elements.
  void reset(unsigned capacity) {
    std::vector<T>().swap(items_);
    items_.reserve(capacity);
    capacity_ = capacity;
  }
  void append(const T& item) {
    if (items_.size() == capacity_) grow(2 * capacity_ + 2);
    items_.push_back(item);
  }
  void append(std::span<const T> range) {
    for (const T& item : range) append(item);
  }
  /// An empty range leaves the vector as it is.
  void assign(std::span<const T> range) {
    if (range.empty()) return;
    reset(static_cast<unsigned>(range.size()));
    items_.assign(range.begin(), range.end());
  }

  unsigned capacity() const { return capacity_; }
  int size() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  T& operator[](int i) { return items_[i]; }
  const T& operator[](int i) const { return items_[i]; }
  T& last() { return items_.back(); }

  void truncate(int m) {
    items_.resize(std::min<size_t>(std::max(m, 0), std::min<size_t>(capacity_, items_.size())));
  }
  /// Grows with zeros up to `m`, which stays within the capacity.
  void extend(int m) {
    if (m > size()) items_.resize(std::min<unsigned>(m, capacity_), T{});
  }
  void removeLast() { items_.pop_back(); }
  void rewind() { items_.clear(); }
  void release() {
    std::vector<T>().swap(items_);
    capacity_ = 0;
  }
  void fill(int count, const T& value) { items_.assign(count, value); }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  operator std::span<const T>() const { return items_; }

 private:
  void grow(unsigned capacity) {
    items_.reserve(capacity);
    capacity_ = capacity;
  }

  std::vector<T> items_;
  unsigned capacity_ = 0;
};

/// A position over a run of elements, owning nothing.
template <class T>
using VectorCursor = std::span<T>;
