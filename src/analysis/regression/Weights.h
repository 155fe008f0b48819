#pragma once

#include <span>
#include <vector>

#include "weights/GalElement.h"
#include "weights/GwtElement.h"

using PairRow = std::vector<GwtNeighbor>;
using PairRows = std::vector<PairRow>;
using DenseRows = std::vector<std::vector<double>>;

/// The weights in the storage that a log-determinant method needs: dense rows, weighted pairs or
/// ascending index lists. Only the rows of the current mode are filled.
class Weights {
 public:
  enum class Mode { empty = 0, dense = 1, pairs = 2, indices = 3 };

  /// Index lists. Neighbours that are not observations are skipped.
  Weights(const GalArray& gal, int n);

  int order() const { return n_; }
  Mode mode() const { return mode_; }
  void convert(Mode target);

  DenseRows& dense() { return dense_; }
  PairRows& pairs() { return pairs_; }
  std::vector<std::vector<int>>& indices() { return indices_; }
  const DenseRows& dense() const { return dense_; }
  const PairRows& pairs() const { return pairs_; }
  const std::vector<std::vector<int>>& indices() const { return indices_; }

 private:
  int n_;
  Mode mode_ = Mode::empty;
  DenseRows dense_;
  PairRows pairs_;
  std::vector<std::vector<int>> indices_;
};

// Kernels over the rows of the estimators.

/// Each row with a nonzero sum divided by it.
void RowStandardize(PairRows& rows);
void RowStandardize(DenseRows& rows);
/// w_ij / (d_i d_j) with d_i the root of row i's sum, 0 where either root is 0; the diagonal of
/// an observation that lists itself is scaled like every other entry.
void SymmetricScale(PairRows& rows);
void SymmetricScale(DenseRows& rows);
/// One value a row: the row's weights times y.
std::vector<double> Lag(const PairRows& rows, std::span<const double> y);
std::vector<double> Lag(const DenseRows& rows, std::span<const double> y);
