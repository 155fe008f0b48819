/*
 * Evaluates ln|I - rho W| in two ways, and the traces of W (I - rho W)^-1. The determinant comes
 * from a sum over eigenvalues or from truncated factor series that are extrapolated to their
 * limit. The traces need one linear solve per observation, shared among workers that borrow
 * scratch vectors from a locked pool. Every solve writes to its own slot, and the slots are summed
 * afterwards on the calling thread.
 */
#include "analysis/regression/LogDeterminant.h"

#include <array>
#include <cmath>
#include <memory>
#include <mutex>

double DenseLogDet(std::span<const double> eigenvalues, double rho) {
  double sum = 0;
  // Every 1 - rho w must be positive for a finite sum. Eigenvalues 1 and -0.5 with rho = 0.5 give
  // ln 0.5 + ln 1.25 = -0.47.
  for (const double w : eigenvalues) sum += std::log(1 - rho * w);
  return sum;
}

namespace {

double Aitken(double s1, double s2, double s3) {
  const double d1 = s3 - s2, d0 = s2 - s1;
  // Finds the limit of a geometric approach: 1, 1.5, 1.75 gives 1.75 + 0.0625 / 0.25 = 2. Equal
  // differences, as after convergence, would divide by zero, so the last sum stands.
  return std::fabs(d1 - d0) < 1e-14 ? s3 : s3 - d1 * d1 / (d1 - d0);
}

}  // namespace

double LogDetPolynomial(const DetFactors& det, double rho) {
  const int l = det.series_terms;
  // The truncations L - 8, L - 6, L - 4, L - 2 and L, summed over the factors in one pass.
  const std::array<int, 5> cuts = {l - 8, l - 6, l - 4, l - 2, l};
  std::array<double, 5> sums{};
  for (const GrowVector<double>& factor : det.factors) {
    std::array<double, 5> values{};
    double power = 1, partial = 0;
    int next = 0;
    // A factor may be shorter than some cuts. With l = 12 the cuts are 4, 6, 8, 10 and 12; a
    // factor of 7 terms has partial sums at 4 and 6, and its full sum serves the other three.
    const int length = std::min(l, factor.size());
    for (int j = 0; j < length; ++j) {
      while (next < 5 && cuts[next] <= j) values[next++] = partial;
      partial += factor[j] * power;
      power *= rho;
    }
    while (next < 5) values[next++] = partial;
    for (int t = 0; t < 5; ++t) sums[t] += std::log(values[t] < 1e-16 ? 1e-16 : values[t]);
  }
  const double e1 = Aitken(sums[0], sums[1], sums[2]);
  const double e2 = Aitken(sums[1], sums[2], sums[3]);
  const double e3 = Aitken(sums[2], sums[3], sums[4]);
  // The second extrapolation works on e1, e2 and e3, with its last difference enlarged slightly by
  // a term in rho.
  const double d1 = (e3 - e2) * (1 + std::pow(rho, 4) / l);
  const double d0 = e2 - e1;
  double correction = std::fabs(d1 - d0) < 1e-14 ? 0 : d1 * d1 / (d1 - d0);
  // The even power ignores the sign of rho and matters only near 1 in size: 25 rho^40 is about
  // 0.37 at 0.9 but about 2e-11 at 0.5. The test avoids dividing by an e3 near zero.
  if (std::fabs(e3) > 1e-14) correction *= 1 + 25 * std::pow(rho, 40) * std::fabs(correction / e3);
  return e3 - correction;
}

// Also bounds SolveSpatialFilter. The constant part leaves small systems room: n = 5 may take 150
// steps.
int ConjugateGradientLimit(int n) { return 10 * n + 100; }

namespace {

struct Workspace {
  explicit Workspace(int n) : x(n), r(n), p(n), q(n), z(n) {}
  SparseVector x, r, p, q, z;
};

// Column i of S (I - rho S)^-1 into w.z.
void SolveColumn(const SparseMatrix& s, double rho, int i, Workspace& w) {
  // The unit vector i is the starting guess as well as the right-hand side, so the first residual
  // is that vector less its filtered form.
  w.x.reset();
  w.x.set(i, 1);
  s.filterTransposed(w.x, rho, w.q);
  w.r.reset();
  w.r.set(i, 1);
  w.r.addScaled(w.q, -1);
  double rr = w.r.sumOfSquares(), rr_prev = 0;
  const int limit = ConjugateGradientLimit(s.order());
  for (int iteration = 0; rr > 1e-14 && iteration < limit; ++iteration) {
    // rr_prev is still 0 in the first round, so the direction is a plain copy of the residual.
    if (iteration == 0) {
      w.p.copy(w.r);
    } else {
      w.p.scaleAndAdd(rr / rr_prev, w.r);
    }
    s.filterTransposed(w.p, rho, w.q);
    const double alpha = rr / w.p.dot(w.q);
    w.x.addScaled(w.p, alpha);
    w.r.addScaled(w.q, -alpha);
    rr_prev = rr;
    rr = w.r.sumOfSquares();
  }
  s.transposeMultiply(w.x, w.z);
}

}  // namespace

Traces run1(const SparseMatrix& original, double rho, const ProgressCallback& progress, double from,
            double to, int workers) {
  const int n = original.order();
  // The solves run on the observations renumbered for locality; each result goes back to its
  // own observation before anything is summed.
  const std::vector<int> order = LocalityOrder(original);
  std::vector<int> inverse(n);
  // order maps a new position to its observation and inverse maps back: order {2, 0, 1} gives
  // inverse {1, 2, 0}.
  for (int r = 0; r < n; ++r) inverse[order[r]] = r;
  const SparseMatrix s = original.permuted(order, inverse);
  std::vector<std::array<double, 3>> terms(n);
  std::mutex pool_mutex;
  std::vector<std::unique_ptr<Workspace>> pool;
  const std::span<const double> scale = s.scales();

  auto work = [&](int begin, int end) {
    std::unique_ptr<Workspace> w;
    {
      // The lock covers just the hand-over of a workspace, not the solves. Workspaces return to
      // the pool and are reused by later chunks.
      const std::lock_guard lock(pool_mutex);
      if (!pool.empty()) {
        w = std::move(pool.back());
        pool.pop_back();
      }
    }
    if (!w) w = std::make_unique<Workspace>(n);
    for (int i = begin; i < end; ++i) {
      SolveColumn(s, rho, i, *w);
      double squares = 0, scaled = 0;
      for (const int l : w->z.listed()) {
        const double zl = w->z.get(l);
        squares += zl * zl;
        // The column belongs to the symmetric form. Its plain squares serve tr(B^2), but B'B is
        // not preserved by the scaling, so each entry is multiplied by scale[i] / scale[l] first.
        scaled += (zl / scale[l]) * (zl / scale[l]);
      }
      terms[order[i]] = {w->z.get(i), squares, scale[i] * scale[i] * scaled};
    }
    const std::lock_guard lock(pool_mutex);
    pool.push_back(std::move(w));
  };

  // In chunks, so that the caller hears of progress from its own thread.
  if (progress) progress(from);
  const int chunks = std::min(n, 100);
  for (int c = 0; c < chunks; ++c) {
    // The product is formed in 64 bits because n times c can exceed an int. For n = 250 the first
    // chunks are 0 to 2 and 2 to 5, without gaps or overlap.
    const int begin = static_cast<int>(static_cast<long long>(n) * c / chunks);
    const int end = static_cast<int>(static_cast<long long>(n) * (c + 1) / chunks);
    RunInRanges(
        end - begin, [&](int b, int e) { work(begin + b, begin + e); }, workers);
    if (progress) progress(from + (to - from) * (c + 1) / chunks);
  }

  // Summed in the order of the observations, however the work was shared.
  Traces traces;
  for (const auto& [t1, t2, t3] : terms) {
    traces.t1 += t1;
    traces.t2 += t2;
    traces.t3 += t3;
  }
  return traces;
}
