/*
 * Checks that failures in the linear algebra routines come back to the caller, as a negative info
 * from dgesv_ and as false from the Lapack wrappers when an entry is NaN or infinite.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "analysis/regression/Lapack.h"

extern "C" void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv,
                       double* b, const int* ldb, int* info);

namespace {

TEST(Lapack, ABadArgumentIsAFailureAndNotTheEndOfTheProgram) {
  // The library's own handler would print and end the process, with status 0.
  const int n = -1, one = 1;
  double a = 0, b = 0;
  int pivot = 0, info = 0;
  dgesv_(&n, &one, &a, &one, &pivot, &b, &one, &info);
  EXPECT_LT(info, 0);
}

TEST(Lapack, RefusesWhatIsNotFinite) {
  Lapack::Matrix a(2, 2), b(2, 1);
  a(0, 0) = a(1, 1) = 1;
  a(0, 1) = NAN;
  EXPECT_FALSE(Lapack::Solve(a, b));
  std::vector<double> eigenvalues;
  // Packed by columns, this is the upper triangle of [1 inf; inf 1].
  EXPECT_FALSE(Lapack::SymmetricEigenvalues({1, INFINITY, 1}, 2, eigenvalues));
  Lapack::Svd svd;
  EXPECT_FALSE(Lapack::Decompose(a, svd));
}

}  // namespace
