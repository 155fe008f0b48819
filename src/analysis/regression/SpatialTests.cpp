#include "analysis/regression/SpatialTests.h"

#include <algorithm>
#include <cmath>

#include "analysis/regression/Distributions.h"
#include "analysis/regression/SparseMatrix.h"

namespace {

double ChiSquareTail(double statistic, int df) { return gammaQ(df / 2.0, statistic / 2); }

LmTerms Terms(const LmInputs& in, const std::vector<std::vector<int>>& sets) {
  // The stored terms are returned without comparing the inputs, so changing e, y, b or the weights
  // after the first test would leave stale values here.
  if (in.terms) return *in.terms;
  const int n = static_cast<int>(in.e.size());
  LmTerms terms{};
  terms.t = spatialTraceT(in.gal, n, sets);
  const double sigma2 = dotProduct(in.e, in.e) / n;
  std::vector<double> we;
  GalSpatialLagVector(we, in.e, in.gal);
  terms.r_e = dotProduct(in.e, we) / sigma2;

  std::vector<double> wy;
  GalSpatialLagVector(wy, in.y, in.gal);
  terms.r_y = dotProduct(in.e, wy) / sigma2;
  DenseVector b(std::vector<double>(in.b.begin(), in.b.end())), xb;
  b.columnsProduct(in.x, xb);
  std::vector<double> wxb;
  GalSpatialLagVector(wxb, xb.values(), in.gal);
  const int k = static_cast<int>(in.x.size());
  std::vector<double> c(k);
  for (int j = 0; j < k; ++j) c[j] = dotProduct(in.x[j], wxb);
  double cpc = 0;
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) cpc += c[i] * in.p[i][j] * c[j];
  }
  // D = (WXb)'M(WXb) with M = I - XPX', found from c = X'WXb without forming the n by n matrix M.
  const double d = dotProduct(wxb, wxb) - cpc;
  terms.nj = terms.t + d / sigma2;
  in.terms = terms;
  return terms;
}

LmResult OneDf(double statistic) { return {statistic, ChiSquareTail(statistic, 1)}; }

}  // namespace

void GalSpatialLagVector(std::vector<double>& out, std::span<const double> v, const GalArray& gal) {
  out.resize(v.size());
  for (size_t i = 0; i < v.size(); ++i) out[i] = gal[i].SpatialLag(v, true);
}

std::vector<std::vector<int>> neighbourSets(const GalArray& gal, int n) {
  std::vector<std::vector<int>> sets(n);
  for (int i = 0; i < n; ++i) {
    sets[i].assign(gal[i].GetData().begin(), gal[i].GetData().end());
    std::sort(sets[i].begin(), sets[i].end());
    sets[i].erase(std::unique(sets[i].begin(), sets[i].end()), sets[i].end());
  }
  return sets;
}

// A neighbour j of i adds w_ij^2 to the first sum and, when j also lists i, w_ij w_ji to the
// second. For the chain 0 - 1 - 2 the sums are 1 + 1/4 + 1/4 + 1 = 2.5 and 4 * 1/2 = 2, so T =
// 4.5. An observation without neighbours adds nothing. Ids index `sets`, so they must lie in 0 to
// n - 1.
double spatialTraceT(const GalArray& gal, int n, const std::vector<std::vector<int>>& sets) {
  double own = 0, mutual = 0;
  for (int i = 0; i < n; ++i) {
    const double size_i = gal[i].Size();
    for (const int j : gal[i].GetData()) {
      own += 1 / (size_i * size_i);
      if (std::binary_search(sets[j].begin(), sets[j].end(), i)) {
        mutual += 1 / (size_i * gal[j].Size());
      }
    }
  }
  return own + mutual;
}

LmResult lmErrorTest(const LmInputs& in, const std::vector<std::vector<int>>& sets) {
  const LmTerms t = Terms(in, sets);
  return OneDf(t.r_e * t.r_e / t.t);
}

LmResult lmLagTest(const LmInputs& in, const std::vector<std::vector<int>>& sets) {
  const LmTerms t = Terms(in, sets);
  return OneDf(t.r_y * t.r_y / t.nj);
}

LmResult robustLmLagTest(const LmInputs& in, const std::vector<std::vector<int>>& sets) {
  const LmTerms t = Terms(in, sets);
  const double d = t.r_y - t.r_e;
  // 1 / (1 / nj) is nj up to rounding, so the divisor is D / sigma^2. With r_y = 5, r_e = 3, t = 4
  // and nj = 8 the statistic is 4 / 4 = 1.
  return OneDf(d * d / (1 / (1 / t.nj) - t.t));
}

LmResult robustLmErrorTest(const LmInputs& in, const std::vector<std::vector<int>>& sets) {
  const LmTerms t = Terms(in, sets);
  // The part of r_e that r_y accounts for is taken out: with t = 4, nj = 8, r_y = 5 and r_e = 3, d
  // is 3 - 2.5 = 0.5 and the statistic 0.25 / 2 = 0.125.
  const double d = t.r_e - t.t * t.r_y / t.nj;
  return OneDf(d * d / (t.t - t.t * t.t / t.nj));
}

LmResult lmSarmaTest(const LmInputs& in, const std::vector<std::vector<int>>& sets) {
  const LmTerms t = Terms(in, sets);
  const double d = t.r_y - t.r_e;
  // Robust lag plus plain error, which equals plain lag plus robust error: 1 + 2.25 = 3.125 +
  // 0.125 = 3.25 for the same numbers. Two parameters are tested together, hence two degrees of
  // freedom.
  const double statistic = d * d / (1 / (1 / t.nj) - t.t) + t.r_e * t.r_e / t.t;
  return {statistic, ChiSquareTail(statistic, 2)};
}

double moranResidualTest(const GalArray& gal, std::span<const double> e) {
  const int n = static_cast<int>(e.size());
  auto w = SparseMatrix::FromGal(gal, n);
  if (!w) return std::nan("");
  w->rowStandardize();
  std::vector<double> we(n);
  w->multiply(e, we);
  // There is no n / S0 factor, because row-standardised weights sum to n when no observation lacks
  // neighbours.
  return dotProduct(e, we) / dotProduct(e, e);
}

double moranZValue(const GalArray& gal, const SquareMatrix& p, const Columns& x, double moran) {
  const int k = static_cast<int>(x.size());
  const int n = static_cast<int>(x[0].size());
  auto w = SparseMatrix::FromGal(gal, n);
  if (!w) return std::nan("");
  w->rowStandardize();

  Columns wx(k, std::vector<double>(n)), wtx(k, std::vector<double>(n));
  for (int j = 0; j < k; ++j) {
    w->multiply(x[j], wx[j]);
    w->transposeMultiply(x[j], wtx[j]);
  }

  // T2 = 1/2 sum over the union of stored pairs of (w_ij + w_ji)^2, which is the sum of w_ij^2
  // and of w_ij w_ji; a neighbour listed twice has the sum of its weights.
  std::vector<std::vector<SparseEntry>> rows(n);
  for (int i = 0; i < n; ++i) {
    std::vector<SparseEntry>& row = rows[i];
    row.assign(w->row(i).begin(), w->row(i).end());
    std::sort(row.begin(), row.end(),
              [](const SparseEntry& a, const SparseEntry& b) { return a.column < b.column; });
    size_t kept = 0;
    for (const SparseEntry& entry : row) {
      // Sorting has made equal columns adjacent, so they fold in place: columns 2, 2, 5 with 0.25,
      // 0.25, 0.5 become 2, 5 with 0.5, 0.5.
      if (kept > 0 && row[kept - 1].column == entry.column) {
        row[kept - 1].value += entry.value;
      } else {
        row[kept++] = entry;
      }
    }
    row.resize(kept);
  }
  double t2 = 0;
  for (int i = 0; i < n; ++i) {
    for (const SparseEntry& entry : rows[i]) {
      const std::vector<SparseEntry>& back = rows[entry.column];
      const auto found =
          std::lower_bound(back.begin(), back.end(), i,
                           [](const SparseEntry& e, int column) { return e.column < column; });
      const double reverse = found != back.end() && found->column == i ? found->value : 0;
      t2 += entry.value * entry.value + entry.value * reverse;
    }
  }

  // XP, then A = P X'WX.
  Columns xp(k, std::vector<double>(n, 0.0));
  for (int r = 0; r < k; ++r) {
    for (int j = 0; j < k; ++j) {
      for (int i = 0; i < n; ++i) xp[r][i] += x[j][i] * p[j][r];
    }
  }
  SquareMatrix a(k, std::vector<double>(k));
  for (int r = 0; r < k; ++r) {
    for (int c = 0; c < k; ++c) a[r][c] = dotProduct(xp[r], wx[c]);
  }
  double tr_a = 0, tr_a2 = 0;
  for (int r = 0; r < k; ++r) {
    tr_a += a[r][r];
    for (int c = 0; c < k; ++c) tr_a2 += a[r][c] * a[c][r];
  }
  SquareMatrix b1(k, std::vector<double>(k)), b2 = b1, b3 = b1;
  for (int r = 0; r < k; ++r) {
    for (int c = 0; c < k; ++c) {
      b1[r][c] = dotProduct(wtx[r], wx[c]);
      b2[r][c] = dotProduct(wtx[r], wtx[c]);
      b3[r][c] = dotProduct(wx[r], wx[c]);
    }
  }
  auto trace_of_product = [&](const SquareMatrix& m) {
    double sum = 0;
    for (int r = 0; r < k; ++r) {
      for (int c = 0; c < k; ++c) sum += p[r][c] * m[c][r];
    }
    return sum;
  };
  // This is the trace of P X'(W + W')^2 X; its WW and W'W' parts have equal traces because P is
  // symmetric, hence b1 counts twice.
  const double u = 2 * trace_of_product(b1) + trace_of_product(b2) + trace_of_product(b3);
  const double df = n - k;
  const double variance = (t2 + 2 * tr_a2 - u - 2 * tr_a * tr_a / df) / (df * (df + 2));
  // E[I] is -tr(A) / (n - k), hence the plus sign. With a constant alone and a neighbour for each
  // observation, tr(A) is 1 and E[I] is -1 / (n - 1), or -0.25 for n = 5.
  return (moran + tr_a / df) / std::sqrt(variance);
}
