#pragma once

#include <algorithm>
#include <span>
#include <vector>

struct GwtNeighbor {
  int row = 0;
  double weight = 0;

  friend bool operator==(const GwtNeighbor&, const GwtNeighbor&) = default;
};

/// The weighted neighbours of one observation, in the order in which they were added.
class GwtElement {
 public:
  /// Empties the list and makes room for `size` neighbours.
  void SetSize(int size) {
    neighbors_.clear();
    neighbors_.reserve(std::max(size, 0));
  }
  void Push(const GwtNeighbor& neighbor) { neighbors_.push_back(neighbor); }

  int Size() const { return static_cast<int>(neighbors_.size()); }
  std::span<const GwtNeighbor> GetData() const { return neighbors_; }

  friend bool operator==(const GwtElement&, const GwtElement&) = default;

 private:
  std::vector<GwtNeighbor> neighbors_;
};

/// Distance weights on their way into a GWT file: an element for each row of the table.
using GwtArray = std::vector<GwtElement>;
