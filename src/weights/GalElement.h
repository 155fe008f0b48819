#pragma once

#include <span>
#include <utility>
#include <vector>

/// The neighbours of one observation, as rows from 0 and in the order in which they were added.
/// Nothing forbids a neighbour twice, or the observation itself.
class GalElement {
 public:
  GalElement() = default;
  explicit GalElement(std::vector<int> neighbors) : neighbors_(std::move(neighbors)) {}

  /// Empties the list and makes room for `size` neighbours.
  void SetSize(int size);
  void Push(int neighbor) { neighbors_.push_back(neighbor); }

  int Size() const { return static_cast<int>(neighbors_.size()); }
  int GetNeighbor(int position) const { return neighbors_[position]; }
  std::span<const int> GetData() const { return neighbors_; }

  /// The sum of the neighbours' values, or their mean when `standardize`; 0 without neighbours.
  double SpatialLag(std::span<const double> values, bool standardize = true) const {
    return Lag([&](int row) { return values[row]; }, standardize);
  }
  /// Neighbour j has the value `values[permutation[j]]`.
  double SpatialLagVectorPermuted(std::span<const double> values, std::span<const int> permutation,
                                  bool standardize = true) const {
    return Lag([&](int row) { return values[permutation[row]]; }, standardize);
  }

  friend bool operator==(const GalElement&, const GalElement&) = default;

 private:
  template <class ValueOf>
  double Lag(ValueOf value_of, bool standardize) const {
    double sum = 0;
    for (int position = Size() - 1; position >= 0; --position) {
      sum += value_of(neighbors_[position]);
    }
    return standardize && Size() > 1 ? sum / Size() : sum;
  }

  std::vector<int> neighbors_;
};

/// The weights that every analysis takes: an element for each row of the table.
using GalArray = std::vector<GalElement>;
