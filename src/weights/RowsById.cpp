/*
 * Maps ids to rows through an array of offsets from the smallest id when the ids lie close
 * together, and through a hash map otherwise. Only one of the two is filled, so `Find` can choose
 * by the size of the array.
 */
#include "weights/RowsById.h"

#include <algorithm>
#include <utility>

std::optional<RowsById> RowsById::Of(std::span<const std::int64_t> ids) {
  constexpr std::uint64_t kMostSlotsPerRow = 16;
  RowsById rows;
  if (ids.empty()) return rows;

  const auto [smallest, largest] = std::ranges::minmax(ids);
  rows.smallest_ = smallest;
  // For 3 rows the limit is 48 slots: ids from 100 to 147 are dense, from 100 to 148 scattered.
  const bool is_dense = rows.Offset(largest) < kMostSlotsPerRow * ids.size();
  if (is_dense) {
    rows.by_offset_.assign(rows.Offset(largest) + 1, kNoRow);
  } else {
    rows.scattered_.reserve(ids.size());
  }

  for (int row = 0; row < std::ssize(ids); ++row) {
    const bool is_new = is_dense
                            ? std::exchange(rows.by_offset_[rows.Offset(ids[row])], row) == kNoRow
                            : rows.scattered_.emplace(ids[row], row).second;
    if (!is_new) return std::nullopt;
  }
  return rows;
}

std::optional<int> RowsById::Find(std::int64_t id) const {
  if (Offset(id) < by_offset_.size()) {
    const int row = by_offset_[Offset(id)];
    return row == kNoRow ? std::nullopt : std::optional(row);
  }
  const auto entry = scattered_.find(id);
  return entry == scattered_.end() ? std::nullopt : std::optional(entry->second);
}
