#pragma once

#include <algorithm>
#include <utility>
#include <vector>

/// Cuts the offsets from 0 to `range` into cells of equal width.
class BasePartition {
 public:
  BasePartition(int cells, double range) : cells_(cells), width_(range / cells) {}

  int CellCount() const { return cells_; }

  /// What lies beyond an end belongs to the cell at that end. A range of 0 is no error.
  int GetCellIndex(double offset) const {
    const double cell = offset / width_;
    return cell > 0 ? static_cast<int>(std::min<double>(cell, cells_ - 1)) : 0;
  }

 private:
  int cells_;
  double width_;
};

/// Holds each of the elements 0 to n - 1 in at most one cell.
class PartitionGWT : public BasePartition {
 public:
  PartitionGWT(int elements, int cells, double range)
      : BasePartition(cells, range), heads_(cells, kEnd), next_(elements, kEnd) {}

  void Include(int element, double offset) {
    next_[element] = std::exchange(heads_[GetCellIndex(offset)], element);
  }
  void ClearCell(double offset) { heads_[GetCellIndex(offset)] = kEnd; }

  /// The element included last comes first. A cell beyond the ends is empty.
  template <class Visit>
  void ForEachInCell(int cell, Visit visit) const {
    if (cell < 0 || cell >= CellCount()) return;
    for (int element = heads_[cell]; element != kEnd; element = next_[element]) visit(element);
  }

 private:
  static constexpr int kEnd = -1;

  std::vector<int> heads_;
  std::vector<int> next_;
};
