#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

/// Finds the row that an id of a weights file names.
class RowsById {
 public:
  /// `ids` has the id of each row. Nothing when two of them are the same.
  static std::optional<RowsById> Of(std::span<const std::int64_t> ids);

  std::optional<int> Find(std::int64_t id) const;

  /// Starts to bring in from memory what `Find(id)` will look at, so that a sweep of look-ups in
  /// no order need not wait for each in turn.
  void Prefetch(std::int64_t id) const {
    if (Offset(id) < by_offset_.size()) __builtin_prefetch(&by_offset_[Offset(id)]);
  }

 private:
  static constexpr int kNoRow = -1;

  RowsById() = default;

  /// Wraps around, so that an id below the smallest lies far beyond the largest.
  std::uint64_t Offset(std::int64_t id) const {
    return static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(smallest_);
  }

  // Ids that lie close together, as most do, are found several times faster in a plain array.
  std::int64_t smallest_ = 0;
  std::vector<int> by_offset_;
  std::unordered_map<std::int64_t, int> scattered_;
};
