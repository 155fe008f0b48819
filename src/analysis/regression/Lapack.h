#pragma once

#include <span>
#include <vector>

// The few LAPACK routines that the estimators need. The library ends the process when it is handed
// a bad argument, and takes a NaN for a number, so every call here refuses non-finite input first
// and reports an argument error as a failure.
namespace Lapack {

/// A column-major matrix of `rows` by `cols`.
struct Matrix {
  int rows = 0;
  int cols = 0;
  std::vector<double> values;

  Matrix(int rows, int cols) : rows(rows), cols(cols), values(size_t(rows) * cols, 0.0) {}
  double& operator()(int row, int col) { return values[size_t(col) * rows + row]; }
  double operator()(int row, int col) const { return values[size_t(col) * rows + row]; }
};

bool AllFinite(std::span<const double> values);

/// The thin singular value decomposition A = U diag(s) V' of a matrix with at least as many rows
/// as columns. `a` is overwritten.
struct Svd {
  std::vector<double> s;  ///< Descending.
  Matrix u{0, 0};         ///< rows by cols.
  Matrix vt{0, 0};        ///< cols by cols.
};
[[nodiscard]] bool Decompose(Matrix& a, Svd& out);

/// The eigenvalues, ascending, of the symmetric matrix whose upper triangle is packed column by
/// column: element (i, j), i <= j, at i + j (j + 1) / 2.
[[nodiscard]] bool SymmetricEigenvalues(std::vector<double> packed, int order,
                                        std::vector<double>& eigenvalues);

/// Solves A X = B in place: `a` is order by order, `b` order by columns, both column-major.
[[nodiscard]] bool Solve(Matrix& a, Matrix& b);

}  // namespace Lapack
