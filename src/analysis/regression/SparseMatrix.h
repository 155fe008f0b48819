#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "weights/GalElement.h"

class SparseMatrix;

/// A breadth-first order of the observations, component by component, so that neighbours come
/// close to one another: work that follows the neighbour lists then stays within the caches.
std::vector<int> LocalityOrder(const SparseMatrix& matrix);

/// True when every neighbour of the n observations is one of them. Otherwise tells the user
/// "Error: value does not exist in the weights file".
[[nodiscard]] bool CheckNeighborIndices(const GalArray& gal, int n);

/// A vector of fixed dimension that lists the positions it has touched, so that resetting,
/// copying and combining cost the touched entries rather than the dimension. A position stays
/// listed when its value returns to 0, until the next reset.
class SparseVector {
 public:
  explicit SparseVector(int dimension);

  int dimension() const { return static_cast<int>(values_.size()); }
  std::span<const int> listed() const { return list_; }
  bool isListed(int i) const { return flags_[i] != 0; }

  void reset();
  void mark(int i) {
    if (!flags_[i]) {
      flags_[i] = 1;
      list_.push_back(i);
    }
  }
  double get(int i) const { return values_[i]; }
  void set(int i, double v) {
    mark(i);
    values_[i] = v;
  }
  void add(int i, double v) {
    mark(i);
    values_[i] += v;
  }
  /// this += a x.
  void addScaled(const SparseVector& x, double a);
  /// this = x - y.
  void difference(const SparseVector& x, const SparseVector& y);
  double sumOfSquares() const;
  double dot(const SparseVector& y) const;
  void copy(const SparseVector& x);
  /// this = a this + x.
  void scaleAndAdd(double a, const SparseVector& x);

 private:
  std::vector<double> values_;
  std::vector<int> list_;
  std::vector<std::uint8_t> flags_;
};

struct SparseEntry {
  int column;
  double value;
};

/// One row of a `SparseMatrix`: its entries in the order of the neighbour list.
using SparseRow = std::span<const SparseEntry>;

/// The weights as a sparse matrix, with 1 for each listed neighbour until it is row-standardised.
/// Rows keep the order of the neighbour lists.
class SparseMatrix {
 public:
  /// Nothing, after the message of `CheckNeighborIndices`, when a neighbour is not an
  /// observation.
  static std::optional<SparseMatrix> FromGal(const GalArray& gal, int n);

  int order() const { return static_cast<int>(starts_.size()) - 1; }
  SparseRow row(int i) const {
    return {entries_.data() + starts_[i], entries_.data() + starts_[i + 1]};
  }
  /// The square roots of the row sums before standardising, 1 for an empty row.
  std::span<const double> scales() const { return scales_; }

  /// The same matrix with row and column i moved to place `inverse[i]`, where `order` lists the
  /// old numbers in their new places and `inverse` is its inverse.
  SparseMatrix permuted(std::span<const int> order, std::span<const int> inverse) const;

  void rowStandardize();
  /// To D^1/2 W D^-1/2 with the row scales, which is symmetric for symmetric neighbour lists,
  /// and back.
  void symmetrize();
  void unsymmetrize();

  /// y = W x, y = W'x and y = x - a W x.
  void multiply(std::span<const double> x, std::span<double> y) const;
  void transposeMultiply(std::span<const double> x, std::span<double> y) const;
  void filter(std::span<const double> x, double a, std::span<double> y) const;
  /// y = W'x and y = x - a W'x for sparse vectors.
  void transposeMultiply(const SparseVector& x, SparseVector& y) const;
  void filterTransposed(const SparseVector& x, double a, SparseVector& y) const;
  /// out_i = v_i scale_i, and v_i /= scale_i.
  void scaleUp(std::span<const double> v, std::span<double> out) const;
  void scaleDown(std::span<double> v) const;

 private:
  SparseMatrix() = default;
  void BuildTranspose() const;

  std::vector<int> starts_;
  std::vector<SparseEntry> entries_;
  std::vector<double> scales_;
  // Row and value of the entries of each column, by row; made at the first transposed product.
  mutable std::vector<int> t_starts_;
  mutable std::vector<SparseEntry> t_entries_;
};
