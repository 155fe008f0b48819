/*
 * Keeps spatial weights in compressed rows and multiplies them with dense and sparse vectors. A
 * matrix starts with ones, is row-standardized, and may then be taken to a symmetric form and
 * back; the products use whichever form the values have at that moment. Row i occupies `entries_`
 * from `starts_[i]` up to `starts_[i + 1]`. The dense transposed product relies on a cached
 * transpose, which each change of the values must drop.
 */
#include "analysis/regression/SparseMatrix.h"

#include <algorithm>
#include <cmath>

#include "analysis/regression/DenseVector.h"
#include "util/UserMessages.h"

bool CheckNeighborIndices(const GalArray& gal, int n) {
  // Fewer lists than observations fail at once, and the loop then never reads past the end of
  // `gal`.
  bool good = static_cast<int>(gal.size()) >= n;
  for (int i = 0; good && i < n; ++i) {
    for (const int j : gal[i].GetData()) good = good && j >= 0 && j < n;
  }
  if (!good) UserMessages::Notice("Error: value does not exist in the weights file");
  return good;
}

SparseVector::SparseVector(int dimension) {
  if (dimension <= 0) {
    UserMessages::Notice(" size of vector must be positive ");
    return;
  }
  values_.assign(dimension, 0.0);
  flags_.assign(dimension, 0);
  list_.reserve(dimension);
}

// Positions not listed hold 0 with a cleared flag, so clearing the listed ones clears the whole
// vector. `add` relies on this when it first touches a position.
void SparseVector::reset() {
  for (const int i : list_) {
    values_[i] = 0;
    flags_[i] = 0;
  }
  list_.clear();
}

void SparseVector::addScaled(const SparseVector& x, double a) {
  for (const int i : x.list_) add(i, a * x.values_[i]);
}

void SparseVector::difference(const SparseVector& x, const SparseVector& y) {
  // The reset comes first, so neither operand may be this vector. x = {1: 5} and y = {1: 2, 4: 3}
  // give {1: 3, 4: -3}; the second loop takes only positions that x lacks.
  reset();
  for (const int i : x.list_) set(i, x.values_[i] - y.values_[i]);
  for (const int i : y.list_) {
    if (!x.flags_[i]) set(i, -y.values_[i]);
  }
}

double SparseVector::sumOfSquares() const {
  ScaledSquares squares;
  for (const int i : list_) squares.add(values_[i]);
  return squares.sum();
}

double SparseVector::dot(const SparseVector& y) const {
  // Positions missing from either vector add nothing, so walking the shorter list is enough.
  const SparseVector& shorter = list_.size() <= y.list_.size() ? *this : y;
  const SparseVector& other = &shorter == this ? y : *this;
  double sum = 0;
  for (const int i : shorter.list_) {
    if (other.flags_[i]) sum += shorter.values_[i] * other.values_[i];
  }
  return sum;
}

void SparseVector::copy(const SparseVector& x) {
  reset();
  for (const int i : x.list_) set(i, x.values_[i]);
}

void SparseVector::scaleAndAdd(double a, const SparseVector& x) {
  // Scaling must come before the addition, or x would be scaled too.
  if (a != 1) {
    for (const int i : list_) values_[i] *= a;
  }
  for (const int i : x.list_) add(i, x.values_[i]);
}

std::optional<SparseMatrix> SparseMatrix::FromGal(const GalArray& gal, int n) {
  if (!CheckNeighborIndices(gal, n)) return std::nullopt;
  SparseMatrix m;
  m.starts_.assign(n + 1, 0);
  // Neighbour counts 2, 0, 3 give starts 0, 2, 2, 5; an empty row begins and ends at the same
  // place.
  for (int i = 0; i < n; ++i) m.starts_[i + 1] = m.starts_[i] + gal[i].Size();
  m.entries_.reserve(m.starts_[n]);
  for (int i = 0; i < n; ++i) {
    for (const int j : gal[i].GetData()) m.entries_.push_back({j, 1.0});
  }
  m.scales_.assign(n, 1.0);
  return m;
}

void SparseMatrix::rowStandardize() {
  for (int i = 0; i < order(); ++i) {
    double sum = 0;
    for (int e = starts_[i]; e < starts_[i + 1]; ++e) sum += entries_[e].value;
    // Four neighbours get 0.25 each and the scale 2. An empty row keeps the scale 1, so later
    // divisions by scales never meet 0. Standardize once only: a second pass finds sums of 1 and
    // overwrites the scales with 1.
    if (sum > 0) {
      for (int e = starts_[i]; e < starts_[i + 1]; ++e) entries_[e].value /= sum;
      scales_[i] = std::sqrt(sum);
    } else {
      scales_[i] = 1;
    }
  }
  // Clearing the starts is enough to drop the cached transpose, as `BuildTranspose` tests nothing
  // else.
  t_starts_.clear();
}

void SparseMatrix::symmetrize() {
  for (int i = 0; i < order(); ++i) {
    for (int e = starts_[i]; e < starts_[i + 1]; ++e) {
      // If i has four neighbours and j one, 0.25 becomes 0.25 * 2 / 1 = 0.5 and the opposite 1
      // becomes 1 * 1 / 2 = 0.5.
      entries_[e].value *= scales_[i] / scales_[entries_[e].column];
    }
  }
  t_starts_.clear();
}

void SparseMatrix::unsymmetrize() {
  for (int i = 0; i < order(); ++i) {
    for (int e = starts_[i]; e < starts_[i + 1]; ++e) {
      entries_[e].value *= scales_[entries_[e].column] / scales_[i];
    }
  }
  t_starts_.clear();
}

void SparseMatrix::multiply(std::span<const double> x, std::span<double> y) const {
  for (int i = 0; i < order(); ++i) {
    double sum = 0;
    for (int e = starts_[i]; e < starts_[i + 1]; ++e)
      sum += entries_[e].value * x[entries_[e].column];
    y[i] = sum;
  }
}

void SparseMatrix::BuildTranspose() const {
  if (!t_starts_.empty()) return;
  const int n = order();
  t_starts_.assign(n + 1, 0);
  // A counting sort: the entries of column j are counted at j + 1, so the running sums below turn
  // the counts into starts.
  for (const SparseEntry& entry : entries_) ++t_starts_[entry.column + 1];
  for (int j = 0; j < n; ++j) t_starts_[j + 1] += t_starts_[j];
  t_entries_.resize(entries_.size());
  // The next free place of each column; rows are visited in ascending order, which leaves each
  // column sorted by row.
  std::vector<int> next(t_starts_.begin(), t_starts_.end() - 1);
  for (int i = 0; i < n; ++i) {
    for (int e = starts_[i]; e < starts_[i + 1]; ++e) {
      t_entries_[next[entries_[e].column]++] = {i, entries_[e].value};
    }
  }
}

void SparseMatrix::transposeMultiply(std::span<const double> x, std::span<double> y) const {
  BuildTranspose();
  for (int j = 0; j < order(); ++j) {
    double sum = 0;
    for (int e = t_starts_[j]; e < t_starts_[j + 1]; ++e) {
      sum += t_entries_[e].value * x[t_entries_[e].column];
    }
    y[j] = sum;
  }
}

void SparseMatrix::filter(std::span<const double> x, double a, std::span<double> y) const {
  for (int i = 0; i < order(); ++i) {
    double sum = 0;
    for (int e = starts_[i]; e < starts_[i + 1]; ++e)
      sum += entries_[e].value * x[entries_[e].column];
    y[i] = x[i] - a * sum;
  }
}

void SparseMatrix::transposeMultiply(const SparseVector& x, SparseVector& y) const {
  y.reset();
  // Scatters the rows of the listed positions, so no transpose is built and the cost follows the
  // entries of those rows. x and y must be different vectors.
  for (const int i : x.listed()) {
    const double xi = x.get(i);
    for (int e = starts_[i]; e < starts_[i + 1]; ++e)
      y.add(entries_[e].column, xi * entries_[e].value);
  }
}

void SparseMatrix::filterTransposed(const SparseVector& x, double a, SparseVector& y) const {
  transposeMultiply(x, y);
  y.scaleAndAdd(-a, x);
}

void SparseMatrix::scaleUp(std::span<const double> v, std::span<double> out) const {
  for (int i = 0; i < order(); ++i) out[i] = v[i] * scales_[i];
}

void SparseMatrix::scaleDown(std::span<double> v) const {
  for (int i = 0; i < order(); ++i) v[i] /= scales_[i];
}

// `inverse[order[r]]` must be r: order {2, 0, 1} goes with inverse {1, 2, 0}, and old row 2
// becomes row 0. Entries keep their sequence within a row, so columns need not ascend.
SparseMatrix SparseMatrix::permuted(std::span<const int> order,
                                    std::span<const int> inverse) const {
  SparseMatrix m;
  const int n = this->order();
  m.starts_.assign(n + 1, 0);
  m.entries_.reserve(entries_.size());
  m.scales_.resize(n);
  for (int r = 0; r < n; ++r) {
    for (const SparseEntry& entry : row(order[r])) {
      m.entries_.push_back({inverse[entry.column], entry.value});
    }
    m.starts_[r + 1] = static_cast<int>(m.entries_.size());
    m.scales_[r] = scales_[order[r]];
  }
  return m;
}

std::vector<int> LocalityOrder(const SparseMatrix& matrix) {
  const int n = matrix.order();
  std::vector<int> order;
  order.reserve(n);
  std::vector<char> seen(n, 0);
  for (int root = 0; root < n; ++root) {
    if (seen[root]) continue;
    seen[root] = 1;
    // `order` doubles as the queue, with `next` as its head. Links 0-2 and 2-1 with 3 alone give
    // 0, 2, 1, 3.
    size_t next = order.size();
    order.push_back(root);
    while (next < order.size()) {
      for (const SparseEntry& entry : matrix.row(order[next++])) {
        if (!seen[entry.column]) {
          seen[entry.column] = 1;
          order.push_back(entry.column);
        }
      }
    }
  }
  return order;
}
