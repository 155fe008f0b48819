#include <cmath>

#include <gtest/gtest.h>

#include "analysis/regression/DetFactors.h"
#include "analysis/regression/Lapack.h"
#include "analysis/regression/Lattice.h"
#include "analysis/regression/LogDeterminant.h"
#include "analysis/regression/SparseMatrix.h"
#include "analysis/regression/Weights.h"
#include "support/Gal.h"

namespace {

// The lattice, then observations without any neighbour.
GalArray WithIslands(GalArray gal, int islands) {
  gal.resize(gal.size() + islands);
  return gal;
}

// Each observation neighbours all within `width` places of it on a line.
GalArray Band(int n, int width) {
  GalArray gal(n);
  for (int i = 0; i < n; ++i) {
    for (int j = std::max(0, i - width); j <= std::min(n - 1, i + width); ++j) {
      if (j != i) gal[i].Push(j);
    }
  }
  return gal;
}

std::vector<double> EigenvaluesOfSymmetricForm(const GalArray& gal) {
  const int n = static_cast<int>(gal.size());
  Weights weights(gal, n);
  weights.convert(Weights::Mode::dense);
  DenseRows s = weights.dense();
  SymmetricScale(s);
  std::vector<double> packed(size_t(n) * (n + 1) / 2), eigenvalues;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i <= j; ++i) packed[i + size_t(j) * (j + 1) / 2] = s[i][j];
  }
  EXPECT_TRUE(Lapack::SymmetricEigenvalues(packed, n, eigenvalues));
  return eigenvalues;
}

// `nudged` moves one weight by the least amount, so that the rows are no longer exactly
// symmetric and the factors take their general route.
DetFactors Factors(const GalArray& gal, int max_terms, bool nudged = false) {
  const int n = static_cast<int>(gal.size());
  Weights weights(gal, n);
  weights.convert(Weights::Mode::pairs);
  PairRows rows = weights.pairs();
  SymmetricScale(rows);
  if (nudged) rows[0][0].weight = std::nextafter(rows[0][0].weight, 1.0);
  DetFactors det;
  ResetDetFactors(det, max_terms, n);
  FactorDeterminant(det, rows);
  return det;
}

TEST(LogDeterminant, FactorsAgreeWithEigenvalues) {
  const struct {
    const char* name;
    GalArray gal;
    double tolerance_05, tolerance_09, tolerance_099;
    bool nudged = false;
  } cases[] = {
      {"lattice", Lattice(25), 1e-12, 1e-7, 1e-4},
      {"islands", WithIslands(Lattice(24), 30), 1e-12, 1e-7, 1e-4},
      // A wide separator cuts every series, which near rho = 1 converge slowly.
      {"band", Band(600, 20), 1e-12, 1e-6, 1e-2},
      {"lattice, not exactly symmetric", Lattice(25), 1e-12, 1e-7, 1e-4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> eigenvalues = EigenvaluesOfSymmetricForm(c.gal);
    for (const int terms : {41, 100}) {
      const DetFactors det = Factors(c.gal, terms, c.nudged);
      EXPECT_EQ(LogDetPolynomial(det, 0), 0);
      for (const auto& [rho, tolerance] :
           {std::pair{0.5, c.tolerance_05}, {0.9, c.tolerance_09}, {0.99, c.tolerance_099}}) {
        const double exact = DenseLogDet(eigenvalues, rho);
        const double error = std::fabs(LogDetPolynomial(det, rho) - exact) / std::fabs(exact);
        EXPECT_LT(error, tolerance) << "rho " << rho << ", " << terms << " terms";
      }
    }
  }
}

TEST(LogDeterminant, SmallComponentsAreExact) {
  // Components of at most 32 observations give polynomials that no truncation cuts.
  GalArray gal;
  for (int block = 0; block < 20; ++block) {
    const GalArray part = Lattice(5);
    for (const GalElement& e : part) {
      GalElement& copy = gal.emplace_back();
      for (const int j : e.GetData()) copy.Push(block * 25 + j);
    }
  }
  const std::vector<double> eigenvalues = EigenvaluesOfSymmetricForm(gal);
  const DetFactors det = Factors(gal, 41);
  for (const double rho : {-0.9, 0.3, 0.95}) {
    EXPECT_NEAR(LogDetPolynomial(det, rho), DenseLogDet(eigenvalues, rho), 1e-10);
  }
}

TEST(DanilevskyPolynomial, IsTheDeterminantOfTheFilter) {
  const struct {
    const char* name;
    std::vector<std::vector<double>> a;
    std::vector<double> expected;
  } cases[] = {
      // det(I - rho A) = 1 - w12 w21 rho^2 for a mutual pair.
      {"pair", {{0, 0.5}, {0.8, 0}}, {1, 0, -0.4}},
      // Zeros left of the last row's diagonal split the block.
      {"split", {{0.2, 0.3, 0}, {0.1, 0.4, 0}, {0, 0, 0.5}}, {1, -1.1, 0.35, -0.025}},
      // A small pivot below the diagonal is swapped for a larger one. The coefficients are
      // -tr A, the sum of the principal 2 x 2 minors, and -det A.
      {"pivot", {{0, 1, 2}, {3, 0, 4}, {5, 0.0001, 0}}, {1, 0, -13.0004, -20.0006}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GrowVector<double> p = DanilevskyPolynomial(c.a);
    ASSERT_EQ(p.size(), static_cast<int>(c.expected.size()));
    for (int i = 0; i < p.size(); ++i) EXPECT_NEAR(p[i], c.expected[i], 1e-12) << i;
  }
}

TEST(Traces, AtRhoZeroAreThoseOfW) {
  // A path of three: W = [0 1 0; .5 0 .5; 0 1 0]; tr W = 0, tr W^2 = 2, sum of squares 2.5.
  auto w = SparseMatrix::FromGal(Gal({{1}, {0, 2}, {1}}), 3);
  ASSERT_TRUE(w);
  w->rowStandardize();
  w->symmetrize();
  std::vector<double> seen;
  const Traces traces = run1(
      *w, 0, [&](double done) { seen.push_back(done); }, 0.1, 0.55);
  EXPECT_NEAR(traces.t1, 0, 1e-12);
  EXPECT_NEAR(traces.t2, 2, 1e-12);
  EXPECT_NEAR(traces.t3, 2.5, 1e-12);
  ASSERT_FALSE(seen.empty());
  EXPECT_DOUBLE_EQ(seen.front(), 0.1);
  EXPECT_DOUBLE_EQ(seen.back(), 0.55);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

}  // namespace
