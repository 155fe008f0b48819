/*
 * Provides dense vector arithmetic and a least squares fit through the singular value
 * decomposition. The `DenseVector` methods write to their own elements or to `out`, and apart from
 * `difference` they don't compare sizes, so callers must pass matching ones. `OlsBySvd` works on
 * plain vectors: it checks and scales the columns, decomposes them, and derives coefficients,
 * their cross-product inverse and residuals.
 */
#include "analysis/regression/DenseVector.h"

#include <cfloat>
#include <cmath>
#include <numeric>

#include "analysis/regression/Lapack.h"
#include "util/UserMessages.h"

// The length of `a` decides, so `b` must be at least as long.
double dotProduct(std::span<const double> a, std::span<const double> b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
  return sum;
}

double sumOfSquares(std::span<const double> a) {
  ScaledSquares squares;
  for (const double value : a) squares.add(value);
  return squares.sum();
}

std::vector<double> elementProduct(std::span<const double> a, std::span<const double> b) {
  std::vector<double> product(a.size());
  for (size_t i = 0; i < a.size(); ++i) product[i] = a[i] * b[i];
  return product;
}

DenseVector::DenseVector(int size) {
  // After the notice the vector stays empty. A size of 0 is accepted without one.
  if (size < 0) {
    UserMessages::Notice("  size of vector must be positive");
    return;
  }
  data_.assign(size, 0.0);
}

void DenseVector::zero() { std::fill(data_.begin(), data_.end(), 0.0); }

double DenseVector::sum() const { return std::accumulate(data_.begin(), data_.end(), 0.0); }

void DenseVector::add(const DenseVector& x, double a) {
  for (int i = 0; i < size(); ++i) data_[i] += a * x.data_[i];
}

void DenseVector::combine(const DenseVector& x, const DenseVector& y, double a) {
  // `x` or `y` may be this vector itself, as each element is read before the same one is written.
  for (int i = 0; i < size(); ++i) data_[i] = x.data_[i] - a * y.data_[i];
}

void DenseVector::scale(double a) {
  for (double& v : data_) v *= a;
}

void DenseVector::scaleAndAdd(const DenseVector& x, double a) {
  // Here the old content is scaled and `x` added as it is, whereas `add` scales `x`.
  for (int i = 0; i < size(); ++i) data_[i] = a * data_[i] + x.data_[i];
}

void DenseVector::copy(const DenseVector& x) {
  for (int i = 0; i < size(); ++i) data_[i] = x.data_[i];
}

void DenseVector::difference(const DenseVector& x, const DenseVector& y) {
  // On a mismatch the vector keeps its old content.
  if (x.size() != size() || y.size() != size()) {
    UserMessages::Notice("  vector size don't match");
    return;
  }
  for (int i = 0; i < size(); ++i) data_[i] = x.data_[i] - y.data_[i];
}

void DenseVector::columnsProduct(const Columns& columns, DenseVector& out) const {
  // This vector holds a coefficient for each column, while `out` takes the length of a column.
  // `out` must not be this vector, since it is cleared before the elements are read; the same
  // holds for the two products below.
  out.data_.assign(columns.empty() ? 0 : columns[0].size(), 0.0);
  for (size_t j = 0; j < columns.size(); ++j) {
    for (size_t i = 0; i < out.data_.size(); ++i) out.data_[i] += data_[j] * columns[j][i];
  }
}

void DenseVector::matrixProduct(const SquareMatrix& m, DenseVector& out) const {
  out.data_.assign(m.size(), 0.0);
  for (size_t i = 0; i < m.size(); ++i) out.data_[i] = dotProduct(m[i], data_);
}

void DenseVector::transposedProduct(const SquareMatrix& m, DenseVector& out) const {
  out.data_.assign(m.size(), 0.0);
  for (size_t j = 0; j < m.size(); ++j) {
    // Runs along the stored rows, so no transposed copy is needed. For {{1, 2}, {3, 4}} and the
    // vector {1, 1} this gives {4, 6}, where `matrixProduct` gives {3, 7}.
    for (size_t i = 0; i < m.size(); ++i) out.data_[i] += m[j][i] * data_[j];
  }
}

bool OlsBySvd(std::span<const double> y, const Columns& x, SquareMatrix& p, std::vector<double>& e,
              std::vector<double>& b) {
  const int k = static_cast<int>(x.size());
  const int n = static_cast<int>(y.size());
  // There must be more observations than columns. Each failing check returns before `p`, `e` and
  // `b` are touched, so they keep their content on false.
  if (k == 0 || n <= k || !Lapack::AllFinite(y)) return false;

  // Decomposing X D^-1, D holding the column lengths, judges the rank by angles alone. Then
  // b = D^-1 V S^-1 U'y and P = D^-1 V S^-2 V' D^-1, without forming X'X.
  Lapack::Matrix a(n, k);
  std::vector<double> length(k);
  for (int j = 0; j < k; ++j) {
    if (static_cast<int>(x[j].size()) != n || !Lapack::AllFinite(x[j])) return false;
    length[j] = std::sqrt(sumOfSquares(x[j]));
    // A column of zeros has no direction and can't be scaled.
    if (length[j] == 0) return false;
    for (int i = 0; i < n; ++i) a(i, j) = x[j][i] / length[j];
  }
  Lapack::Svd svd;
  if (!Lapack::Decompose(a, svd)) return false;
  // Compares the smallest singular value with the largest, which finds columns that nearly depend
  // on each other. With 100 observations the limit is about 2.2e-14 of the largest. Passing it
  // also keeps the divisions by `s` below away from 0.
  if (svd.s[k - 1] <= svd.s[0] * n * DBL_EPSILON) return false;

  std::vector<double> uty(k, 0.0);
  for (int c = 0; c < k; ++c) {
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += svd.u(i, c) * y[i];
    // Already divided by the singular value, so `uty` holds S^-1 U'y.
    uty[c] = sum / svd.s[c];
  }
  b.assign(k, 0.0);
  p.assign(k, std::vector<double>(k, 0.0));
  for (int i = 0; i < k; ++i) {
    double sum = 0;
    for (int c = 0; c < k; ++c) sum += svd.vt(c, i) * uty[c];
    // Undoes the scaling: a coefficient of 10 on a column of length 5 is 2 on the original column.
    b[i] = sum / length[i];
    for (int j = 0; j < k; ++j) {
      double pij = 0;
      for (int c = 0; c < k; ++c) pij += svd.vt(c, i) * svd.vt(c, j) / (svd.s[c] * svd.s[c]);
      // An element of the inverse of X'X, which times the error variance gives the covariance of
      // the coefficients.
      p[i][j] = pij / (length[i] * length[j]);
    }
  }
  // The residuals start as y and lose one column's contribution at a time, using the unscaled
  // columns that `b` now belongs to.
  e.assign(y.begin(), y.end());
  for (int j = 0; j < k; ++j) {
    for (int i = 0; i < n; ++i) e[i] -= b[j] * x[j][i];
  }
  return true;
}
