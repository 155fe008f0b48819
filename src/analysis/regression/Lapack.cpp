/*
 * Wraps three LAPACK routines behind calls that return false instead of ending the process. Each
 * wrapper checks shapes and finiteness, supplies the work storage, and passes everything by
 * address in column-major order, as Fortran expects. Outputs count as valid only when true is
 * returned, since they may be partly written before a failure.
 */
#include "analysis/regression/Lapack.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

extern "C" {
// The trailing size_t arguments are the lengths that Fortran compilers add for character
// arguments; dgesv_ has no such arguments and so no lengths.
void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a,
             const int* lda, double* s, double* u, const int* ldu, double* vt, const int* ldvt,
             double* work, const int* lwork, int* info, std::size_t, std::size_t);
void dspev_(const char* jobz, const char* uplo, const int* n, double* ap, double* w, double* z,
            const int* ldz, double* work, int* info, std::size_t, std::size_t);
void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b,
            const int* ldb, int* info);

// The library's own handler prints and ends the process. This one only lets the routine return
// with its negative INFO, which the callers below take as a failure.
void xerbla_(const char*, const int*, std::size_t) {}
}

namespace Lapack {

bool AllFinite(std::span<const double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

bool Decompose(Matrix& a, Svd& out) {
  const int m = a.rows, n = a.cols;
  if (n < 1 || m < n || !AllFinite(a.values)) return false;
  out.s.assign(n, 0.0);
  out.u = Matrix(m, n);
  out.vt = Matrix(n, n);
  int info = 0;
  // A work length of -1 asks the routine for its preferred size, which it writes to `size` without
  // decomposing anything.
  int lwork = -1;
  double size = 0;
  dgesvd_("S", "S", &m, &n, a.values.data(), &m, out.s.data(), out.u.values.data(), &m,
          out.vt.values.data(), &n, &size, &lwork, &info, 1, 1);
  if (info != 0) return false;
  // As m >= n, 5 m also covers the documented minimum of max(3 n + m, 5 n).
  lwork = std::max(static_cast<int>(size), 5 * std::max(m, n));
  std::vector<double> work(lwork);
  dgesvd_("S", "S", &m, &n, a.values.data(), &m, out.s.data(), out.u.values.data(), &m,
          out.vt.values.data(), &n, work.data(), &lwork, &info, 1, 1);
  return info == 0 && AllFinite(out.s);
}

// Takes `packed` by value because dspev_ destroys it. An order of 3 needs exactly 6 elements.
bool SymmetricEigenvalues(std::vector<double> packed, int order, std::vector<double>& eigenvalues) {
  if (order < 1 || packed.size() != size_t(order) * (order + 1) / 2 || !AllFinite(packed)) {
    return false;
  }
  eigenvalues.assign(order, 0.0);
  std::vector<double> work(3 * size_t(order));
  double unused = 0;
  // No eigenvectors are requested, so the array for them is not referenced, but its leading
  // dimension must still be at least 1.
  const int ldz = 1;
  int info = 0;
  dspev_("N", "U", &order, packed.data(), eigenvalues.data(), &unused, &ldz, work.data(), &info, 1,
         1);
  return info == 0;
}

bool Solve(Matrix& a, Matrix& b) {
  const int n = a.rows, nrhs = b.cols;
  if (n < 1 || a.cols != n || b.rows != n || !AllFinite(a.values) || !AllFinite(b.values)) {
    return false;
  }
  std::vector<int> pivots(n);
  int info = 0;
  dgesv_(&n, &nrhs, a.values.data(), &n, pivots.data(), b.values.data(), &n, &info);
  // A zero pivot gives a positive info. A nearly singular matrix can pass that test and still
  // overflow, so the solution is checked as well.
  return info == 0 && AllFinite(b.values);
}

}  // namespace Lapack
