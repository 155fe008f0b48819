/*
 * Keeps one set of neighbour weights as indices, pairs or a dense matrix, and supplies scalings
 * and a lag for the last two forms. The constructor starts with indices; convert rebuilds the rows
 * in the target form and frees the old one, so mode_ tells which container holds data. The
 * scalings work in place from the row sums, so a caller that needs both must apply them to
 * separate copies of the raw weights.
 */
#include "analysis/regression/Weights.h"

#include <algorithm>
#include <cmath>

Weights::Weights(const GalArray& gal, int n) : n_(n), mode_(Mode::indices), indices_(n) {
  for (int i = 0; i < n; ++i) {
    std::vector<int> ids(gal[i].GetData().begin(), gal[i].GetData().end());
    std::sort(ids.begin(), ids.end());
    indices_[i].reserve(ids.size());
    for (const int id : ids) {
      // Ids outside 0 to n - 1 are dropped; an id listed twice stays twice, which later means two
      // pairs but a single dense cell of 1.
      if (id >= 0 && id < n) indices_[i].push_back(id);
    }
  }
}

void Weights::convert(Mode target) {
  if (mode_ == Mode::empty || mode_ == target) return;
  for (int i = 0; i < n_; ++i) {
    if (target == Mode::dense) {
      dense_.resize(n_);
      dense_[i].assign(n_, 0.0);
      if (mode_ == Mode::indices) {
        for (const int j : indices_[i]) dense_[i][j] = 1.0;
      } else {
        for (const GwtNeighbor& pair : pairs_[i]) dense_[i][pair.row] = pair.weight;
      }
    } else if (target == Mode::pairs) {
      pairs_.resize(n_);
      pairs_[i].clear();
      if (mode_ == Mode::indices) {
        for (const int j : indices_[i]) pairs_[i].push_back({j, 1.0});
      } else {
        for (int j = 0; j < n_; ++j) {
          if (dense_[i][j] > 0) pairs_[i].push_back({j, dense_[i][j]});
        }
      }
    } else {
      indices_.resize(n_);
      indices_[i].clear();
      if (mode_ == Mode::dense) {
        for (int j = 0; j < n_; ++j) {
          if (dense_[i][j] > 0) indices_[i].push_back(j);
        }
      } else {
        for (const GwtNeighbor& pair : pairs_[i]) indices_[i].push_back(pair.row);
      }
    }
  }
  // Released after the loop, since rows are read from the old form until then. Swapping with an
  // empty temporary gives the memory back, which for the dense form is 800 MB at n = 10000.
  if (mode_ == Mode::dense) DenseRows().swap(dense_);
  if (mode_ == Mode::pairs) PairRows().swap(pairs_);
  if (mode_ == Mode::indices) std::vector<std::vector<int>>().swap(indices_);
  mode_ = target;
}

namespace {

double Sum(const PairRow& row) {
  double sum = 0;
  for (const GwtNeighbor& pair : row) sum += pair.weight;
  return sum;
}

double Sum(const std::vector<double>& row) {
  double sum = 0;
  for (const double v : row) sum += v;
  return sum;
}

}  // namespace

void RowStandardize(PairRows& rows) {
  for (PairRow& row : rows) {
    const double sum = Sum(row);
    // A row without neighbours stays as it is instead of becoming 0 / 0.
    if (sum == 0) continue;
    for (GwtNeighbor& pair : row) pair.weight /= sum;
  }
}

void RowStandardize(DenseRows& rows) {
  for (std::vector<double>& row : rows) {
    const double sum = Sum(row);
    if (sum == 0) continue;
    for (double& v : row) v /= sum;
  }
}

void SymmetricScale(PairRows& rows) {
  std::vector<double> root(rows.size());
  // The roots are taken before any weight changes, because scaling alters the sums. A weight of 1
  // between rows with sums 1 and 4 becomes 1 / (1 * 2) = 0.5.
  for (size_t i = 0; i < rows.size(); ++i) root[i] = std::sqrt(Sum(rows[i]));
  for (size_t i = 0; i < rows.size(); ++i) {
    for (GwtNeighbor& pair : rows[i]) {
      const double d = root[i] * root[pair.row];
      pair.weight = d == 0 ? 0 : pair.weight / d;
    }
  }
}

void SymmetricScale(DenseRows& rows) {
  const size_t n = rows.size();
  std::vector<double> root(n);
  for (size_t i = 0; i < n; ++i) root[i] = std::sqrt(Sum(rows[i]));
  for (size_t j = 0; j < n; ++j) {
    for (size_t k = 0; k <= j; ++k) {
      const double d = root[j] * root[k];
      const double v = d == 0 ? 0 : rows[j][k] / d;
      // The lower triangle is read and written to both halves, so the result is symmetric whatever
      // the upper one held.
      rows[j][k] = rows[k][j] = v;
    }
  }
}

std::vector<double> Lag(const PairRows& rows, std::span<const double> y) {
  std::vector<double> out(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    double sum = 0;
    for (const GwtNeighbor& pair : rows[i]) sum += pair.weight * y[pair.row];
    out[i] = sum;
  }
  return out;
}

std::vector<double> Lag(const DenseRows& rows, std::span<const double> y) {
  std::vector<double> out(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    double sum = 0;
    for (size_t j = 0; j < y.size(); ++j) sum += rows[i][j] * y[j];
    out[i] = sum;
  }
  return out;
}
