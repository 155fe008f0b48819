#pragma once

#include <span>
#include <vector>

/// The regressors of a model, each a column of one value an observation.
using Columns = std::vector<std::vector<double>>;
/// A square matrix as rows.
using SquareMatrix = std::vector<std::vector<double>>;

/// Sums squares against the largest magnitude so far, so that no intermediate square overflows.
class ScaledSquares {
 public:
  void add(double value) {
    const double magnitude = value < 0 ? -value : value;
    if (magnitude > scale_) {
      ssq_ = 1 + ssq_ * (scale_ / magnitude) * (scale_ / magnitude);
      scale_ = magnitude;
    } else if (magnitude != 0) {
      ssq_ += (magnitude / scale_) * (magnitude / scale_);
    }
  }
  double sum() const { return scale_ * scale_ * ssq_; }

 private:
  double scale_ = 0;
  double ssq_ = 1;
};

double dotProduct(std::span<const double> a, std::span<const double> b);
/// The sum of squares, accumulated against the largest magnitude so far so that no square
/// overflows; 0 for an empty or all-zero array.
double sumOfSquares(std::span<const double> a);
std::vector<double> elementProduct(std::span<const double> a, std::span<const double> b);

/// A vector of doubles for the estimators, with the operations that they share.
class DenseVector {
 public:
  DenseVector() = default;
  explicit DenseVector(int size);
  explicit DenseVector(std::vector<double> values) : data_(std::move(values)) {}

  int size() const { return static_cast<int>(data_.size()); }
  double get(int i) const { return data_[i]; }
  void set(int i, double v) { data_[i] = v; }
  std::span<const double> values() const { return data_; }
  std::vector<double>& storage() { return data_; }

  void zero();
  double sum() const;
  double sumOfSquares() const { return ::sumOfSquares(data_); }
  double dot(const DenseVector& x) const { return dotProduct(data_, x.data_); }
  /// this += a x.
  void add(const DenseVector& x, double a);
  /// this_i = x_i - a y_i.
  void combine(const DenseVector& x, const DenseVector& y, double a);
  void scale(double a);
  /// this = a this + x.
  void scaleAndAdd(const DenseVector& x, double a);
  void copy(const DenseVector& x);
  /// this = x - y; a size that does not match is reported and leaves this as it was.
  void difference(const DenseVector& x, const DenseVector& y);
  /// out = the sum over j of this_j column_j, this holding one coefficient a column.
  void columnsProduct(const Columns& columns, DenseVector& out) const;
  /// out = M this and out = M' this.
  void matrixProduct(const SquareMatrix& m, DenseVector& out) const;
  void transposedProduct(const SquareMatrix& m, DenseVector& out) const;

 private:
  std::vector<double> data_;
};

/// Least squares of y on the columns of X: coefficients b, the inverse cross-product matrix
/// P = (X'X)^-1 and residuals e. Fails when there are no columns, no more observations than
/// columns, a value that is not finite, or columns that are collinear to working precision (their
/// rank is judged on the columns scaled to unit length, so that units do not matter).
[[nodiscard]] bool OlsBySvd(std::span<const double> y, const Columns& x, SquareMatrix& p,
                            std::vector<double>& e, std::vector<double>& b);
