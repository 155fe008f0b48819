/*
 * Factors det(I - rho M) of a sparse matrix by repeatedly cutting its neighbour graph in two.
 * FactorDeterminant tests the rows for symmetry and hands them to a Factorizer, which separates
 * the connected components, cuts each at a breadth-first level, turns the nodes of the cut into
 * moment series and recurses on both sides. Blocks of up to 5 nodes, or without a usable cut, go
 * to DanilevskyPolynomial, and short results are multiplied together on the way back.
 * ResetDetFactors must run first, since its series_terms bounds the series. The recursion shares
 * one level array and one order array, which each search overwrites.
 */
#include "analysis/regression/DetFactors.h"

#include <algorithm>
#include <cmath>

#include "util/RunInRanges.h"

namespace {

// Multiplies two polynomials in full.
GrowVector<double> Product(const GrowVector<double>& a, const GrowVector<double>& b) {
  // Both operands hold at least the constant 1, so the size cannot fall below 1; sizes 3 and 2
  // give 4 coefficients.
  GrowVector<double> product(static_cast<unsigned>(a.size() + b.size() - 1));
  product.fill(a.size() + b.size() - 1, 0.0);
  for (int i = 0; i < a.size(); ++i) {
    for (int j = 0; j < b.size(); ++j) product[i + j] += a[i] * b[j];
  }
  return product;
}

// 1 - sum of c_j rho^(j + 1) for the coefficients c given.
GrowVector<double> CompanionFactor(const std::vector<double>& row, int first, int count) {
  // The row [6, -5] with first = 0 and count = 2 gives 1 - 6 rho + 5 rho^2.
  GrowVector<double> factor(static_cast<unsigned>(count + 1));
  factor.append(1.0);
  for (int j = 1; j <= count; ++j) factor.append(-row[first + j - 1]);
  return factor;
}

// Blocks with fewer nodes than this compute their separator series on one worker. From here on
// there is at most one worker for every 4 separator nodes, so 20 nodes ask for no more than 5.
constexpr int kParallelBlock = 300;

// What a level search leaves besides level_ and order_. `levels` counts the first tree only, and
// `position` equals the number of rows when there are several trees.
struct LevelStructure {
  int trees = 0;
  int levels = 0;
  int position = 0;  // of the least-degree node of the last level, for a single tree
};

// Determinant accepts a matrix of several components, while FactorComponent needs a connected one;
// both use up their rows. Two neighbours must list each other, even if their weights differ,
// because the levels and the cut rest on an undirected graph.
class Factorizer {
 public:
  Factorizer(DetFactors& det, bool symmetric) : det_(det), symmetric_(symmetric) {}

  void Determinant(PairRows& rows) {
    const int b = static_cast<int>(rows.size());
    if (b == 0) return;
    BuildLevelStructure(rows, 0);
    if (structure_.trees == 1) {
      FactorComponent(rows, structure_.position);
      return;
    }
    // Number the components in the order of their discovery, then factor each by itself.
    std::vector<int> component(b, 0);
    // Only a root has level 0, as the counter is already 1 for the first nodes below it and is not
    // reset between trees. Each 0 met along order_ therefore opens a new component, numbered from
    // 1.
    int count = 0;
    for (const int node : order_) {
      if (level_[node] == 0) ++count;
      component[node] = count;
    }
    // A copy is needed because FactorComponent runs new searches that overwrite order_ while this
    // loop still reads the first one.
    const std::vector<int> order = order_;
    std::vector<int> local(b, 0);
    for (int c = 1; c <= count; ++c) {
      std::vector<int> members;
      for (const int node : order) {
        if (component[node] == c) {
          local[node] = static_cast<int>(members.size());
          members.push_back(node);
        }
      }
      PairRows part = ExtractComponent(rows, members, component, local, c);
      FactorComponent(part, 0);
    }
  }

 private:
  // The rows of one component, numbered in the order of `members`; pairs that leave it are dropped.
  static PairRows ExtractComponent(const PairRows& rows, const std::vector<int>& members,
                                   const std::vector<int>& component, const std::vector<int>& local,
                                   int c) {
    // `local` is shared by all components, but the test on c reads only the entries that the
    // caller has just set for this one.
    PairRows part(members.size());
    for (size_t i = 0; i < members.size(); ++i) {
      for (const GwtNeighbor& pair : rows[members[i]]) {
        if (component[pair.row] == c) part[i].push_back({local[pair.row], pair.weight});
      }
    }
    return part;
  }

  // Node i becomes node number[i], with every row's pairs by ascending index.
  static void PermuteComponent(PairRows& rows, const std::vector<int>& number) {
    PairRows renumbered(rows.size());
    for (size_t node = 0; node < rows.size(); ++node) {
      PairRow& row = renumbered[number[node]];
      row = std::move(rows[node]);
      for (GwtNeighbor& pair : row) pair.row = number[pair.row];
      // EliminateSeparator relies on this order for its binary search and for trimming rows from
      // the back, and the row steps rely on it to stop at the first index that is not below q.
      std::sort(row.begin(), row.end(),
                [](const GwtNeighbor& x, const GwtNeighbor& y) { return x.row < y.row; });
    }
    rows = std::move(renumbered);
  }

  // Breadth-first levels from `start`, then from the next unvisited node upward, and so on.
  void BuildLevelStructure(const PairRows& rows, int start) {
    const int b = static_cast<int>(rows.size());
    const unsigned unvisited = b + 1;
    // The search for the next root only moves upward, so a start other than 0 needs a connected
    // graph; nodes below it would otherwise be missed.
    level_.assign(b + 1, unvisited);
    order_.clear();
    order_.reserve(b);
    structure_ = {};
    unsigned counter = 0;
    int last_begin = 0;
    for (int root = start;;) {
      ++structure_.trees;
      level_[root] = 0;
      order_.push_back(root);
      int begin = static_cast<int>(order_.size()) - 1;
      int levels = 1;
      while (true) {
        ++counter;
        // The end is fixed before the scan, so that nodes appended during it wait for the next
        // level.
        const int end = static_cast<int>(order_.size());
        for (int position = begin; position < end; ++position) {
          for (const GwtNeighbor& pair : rows[order_[position]]) {
            if (level_[pair.row] == unvisited) {
              level_[pair.row] = counter;
              order_.push_back(pair.row);
            }
          }
        }
        if (static_cast<int>(order_.size()) == end) break;
        last_begin = begin = end;
        ++levels;
      }
      if (structure_.trees == 1) {
        structure_.levels = levels;
        if (levels == 1) last_begin = 0;
      }
      if (static_cast<int>(order_.size()) == b) break;
      while (level_[root] != unvisited) ++root;
    }
    if (structure_.trees != 1) {
      structure_.position = b;
      return;
    }
    // Levels are numbered from 0 within the one tree; the last runs from last_begin.
    size_t fewest = rows[order_[last_begin]].size();
    structure_.position = last_begin;
    for (int position = last_begin + 1; position < b; ++position) {
      if (rows[order_[position]].size() < fewest) {
        fewest = rows[order_[position]].size();
        structure_.position = position;
      }
    }
  }

  // Appends the factors of one connected block. The separator series are taken first, while the
  // rows still hold their pairs with the separator, and `mark` is read before the recursion so
  // that MergeFactors can tell which factors belong to the two sides.
  void FactorComponent(PairRows& rows, int start) {
    const int b = static_cast<int>(rows.size());
    if (b <= 5) {
      DenseDetPolynomial(rows);
      return;
    }
    int sep = 0, boundary = 0;
    const int s = ChooseSeparator(rows, start, sep, boundary);
    if (s == 0) return;
    const size_t mark = det_.factors.size();
    std::vector<GrowVector<double>> separator = EliminateSeparator(rows, sep);

    // Picks where the search of the leading part starts: among its last `boundary` nodes, which
    // lie next to the cut, the one with the shortest trimmed row. The lowest position wins a tie.
    int best = s, t = 0;
    for (int position = s - 1; position >= std::max(0, s - boundary); --position) {
      if (static_cast<int>(rows[position].size()) <= best) {
        best = static_cast<int>(rows[position].size());
        t = position;
      }
    }
    PairRows leading(std::make_move_iterator(rows.begin()),
                     std::make_move_iterator(rows.begin() + s));
    PairRows trailing(std::make_move_iterator(rows.begin() + s),
                      std::make_move_iterator(rows.begin() + (b - sep)));
    // The trailing rows now count from 0. Their pairs stay among themselves, because levels on
    // opposite sides of the cut share no pair and the pairs with the separator are already
    // trimmed.
    for (PairRow& row : trailing) {
      for (GwtNeighbor& pair : row) pair.row -= s;
    }
    // The leading part stays connected through the root of the search, but the trailing part may
    // fall into pieces without the separator, so it goes back through Determinant.
    FactorComponent(leading, t);
    Determinant(trailing);
    MergeFactors(mark, b - sep + 1, separator);
  }

  // Returns the size of the leading part, 0 after factoring densely when there is no separator.
  int ChooseSeparator(PairRows& rows, int start, int& sep, int& boundary) {
    const int b = static_cast<int>(rows.size());
    BuildLevelStructure(rows, start);
    if (start == 0) BuildLevelStructure(rows, structure_.position < b ? structure_.position : 0);
    const int levels = structure_.levels;
    // A level costs the squares of the sizes before and after it plus its width times b, doubled
    // below 300 nodes. On a chain of 10 nodes searched from one end, k = 4 costs 16 + 25 + 20 =
    // 61; k = 5 ties with 25 + 16 + 20 and loses, as only a lower cost replaces the best.
    double best = double(b) * b * b;
    int chosen = 0;
    int cursor = 1;
    for (int k = 1; k <= levels - 2; ++k) {
      const int first = cursor;
      while (cursor < b && level_[order_[cursor]] == unsigned(k)) ++cursor;
      const double middle = double(cursor - first) * b * (b < 300 ? 2 : 1);
      const double cost = double(first) * first + double(b - cursor) * (b - cursor) + middle;
      if (cost < best) {
        best = cost;
        chosen = first;
      }
    }
    // Each candidate has at least the root before it, so 0 can stand for no candidate, as happens
    // with fewer than three levels.
    if (chosen == 0) {
      DenseDetPolynomial(rows);
      return 0;
    }
    const unsigned c = level_[order_[chosen]];
    int e = chosen;
    while (e < b && level_[order_[e]] == c) ++e;
    boundary = 1;
    if (c != 1) {
      boundary = 0;
      for (int position = chosen - 1; position >= 0 && level_[order_[position]] == c - 1;
           --position) {
        ++boundary;
      }
    }
    // A separator node without a neighbour beyond the separator belongs to the leading part.
    for (int position = chosen; position < e; ++position) {
      const int node = order_[position];
      const bool reaches_beyond =
          std::any_of(rows[node].begin(), rows[node].end(),
                      [&](const GwtNeighbor& p) { return level_[p.row] > c; });
      if (!reaches_beyond) {
        // The swap keeps order_ in three runs, leading, separator and trailing, on which the
        // numbering below depends.
        std::swap(order_[position], order_[chosen]);
        ++chosen;
        ++boundary;
      }
    }
    sep = e - chosen;
    // The separator gets the highest numbers. With b = 10, chosen = 4 and e = 5, the leading nodes
    // become 0 to 3, the trailing ones 4 to 8 and the separator node 9.
    std::vector<int> number(b);
    for (int position = 0; position < chosen; ++position) number[order_[position]] = position;
    for (int position = chosen; position < e; ++position) {
      number[order_[position]] = b - 1 - (position - chosen);
    }
    for (int position = e; position < b; ++position) number[order_[position]] = position - sep;
    PermuteComponent(rows, number);
    return chosen;
  }

  // Removes the separator nodes b - 1 down to b - sep; each gives the ratio of the determinants of
  // the leading blocks with and without it, as a power series of moments r A^k c.
  // The series of the separator nodes are independent once each sees only the nodes below it,
  // so they are computed side by side; the arithmetic is that of eliminating them one by one from
  // the last.
  std::vector<GrowVector<double>> EliminateSeparator(PairRows& rows, int sep) {
    const int b = static_cast<int>(rows.size());
    const int first = b - sep;
    const int limit = det_.series_terms;
    std::vector<GrowVector<double>> factors(sep);
    // Threads pay only for themselves on large blocks.
    const int workers = b < kParallelBlock ? 1 : std::clamp(sep / 4, 1, DefaultWorkerCount());
    RunInRanges(
        sep,
        [&](int begin, int end) {
          // Each range has its own scratch arrays and writes only its own entries of `factors`.
          // The rows are shared, so they must not change until all series are done.
          Scratch scratch;
          for (int index = begin; index < end; ++index) {
            const int q = first + index;
            double diagonal = 0;
            PairRow r, c;
            for (const GwtNeighbor& pair : rows[q]) {
              if (pair.row == q) diagonal = pair.weight;
              // Separator nodes above q count as already removed.
              if (pair.row >= q) continue;
              const PairRow& other = rows[pair.row];
              const auto back =
                  std::lower_bound(other.begin(), other.end(), q,
                                   [](const GwtNeighbor& p, int column) { return p.row < column; });
              r.push_back(pair);
              c.push_back({pair.row, back != other.end() && back->row == q ? back->weight : 0.0});
            }
            // More than q + 2 coefficients are never needed: multiplied by the exact polynomial of
            // the q nodes below, that many already give the full polynomial of degree q + 1.
            const int terms = std::min(q + 2, limit);
            GrowVector<double> factor(static_cast<unsigned>(terms));
            // The ratio is 1 - rho d - rho^2 r (I - rho A)^-1 c, with d the diagonal weight and A
            // the block below q. Its coefficients are thus 1, -d, and then -r A^k c for k = 0, 1
            // and so on.
            factor.append(1.0);
            if (terms > 1) factor.append(-diagonal);
            if (terms > 2 && symmetric_) {
              SymmetricMoments(rows, q, r, terms - 2, factor, scratch);
            } else if (terms > 2) {
              MomentGenerator(rows, q, r, c, terms - 2, factor, scratch);
            }
            factors[index] = std::move(factor);
          }
        },
        workers);
    // The series needed these pairs, so they go only now. Afterwards the leading and trailing rows
    // refer to nodes below `first` alone.
    for (int j = 0; j < first; ++j) {
      PairRow& row = rows[j];
      while (!row.empty() && row.back().row >= first) row.pop_back();
    }
    for (int q = first; q < b; ++q) rows[q].clear();
    return factors;
  }

  // Working arrays of one range, reused for its separator nodes. The moment routines refill what
  // they use on entry, because an early return can leave values in v and flags in in_next.
  struct Scratch {
    std::vector<double> u, uc, v, vc;
    std::vector<char> in_next;
  };

  // v += u A over the rows in `listed`, A being rows and columns 0 to q - 1. `next` gets, once
  // each, the rows of v that this reaches, flagged in `in_next`.
  static void SparseRowStep(const PairRows& rows, int q, const std::vector<int>& listed,
                            const double* u, double* v, char* in_next, std::vector<int>& next) {
    // The caller must pass v zeroed and in_next cleared: v is added to, and a stale flag would
    // keep a reached row out of `next`.
    next.clear();
    for (const int j : listed) {
      const double uj = u[j];
      if (uj == 0) continue;
      for (const GwtNeighbor& pair : rows[j]) {
        if (pair.row >= q) break;
        if (!in_next[pair.row]) {
          in_next[pair.row] = 1;
          next.push_back(pair.row);
        }
        v[pair.row] += pair.weight * uj;
      }
    }
  }

  // v = u A, A being rows and columns 0 to q - 1.
  static void DenseRowStep(const PairRows& rows, int q, const double* u, double* v) {
    // Clears v itself, unlike the sparse step, so callers may simply swap u and v.
    std::fill(v, v + q, 0.0);
    for (int j = 0; j < q; ++j) {
      const double uj = u[j];
      if (uj == 0) continue;
      for (const GwtNeighbor& pair : rows[j]) {
        if (pair.row >= q) break;
        v[pair.row] += pair.weight * uj;
      }
    }
  }

  // For a symmetric matrix c = r' and A^k c = (r A^k)', so one sequence u_i = r A^i gives every
  // moment: m_(2i+1) = u_(i+1) u_i and m_(2i+2) = u_(i+1) u_(i+1), at half the cost.
  static void SymmetricMoments(const PairRows& rows, int q, const PairRow& r, int count,
                               GrowVector<double>& factor, Scratch& scratch) {
    scratch.u.assign(q, 0.0);
    scratch.v.assign(q, 0.0);
    scratch.in_next.assign(q, 0);
    double* u = scratch.u.data();
    double* v = scratch.v.data();
    char* in_next = scratch.in_next.data();
    std::vector<int> listed, next;
    for (const GwtNeighbor& pair : r) {
      u[pair.row] += pair.weight;
      if (!in_next[pair.row]) {
        in_next[pair.row] = 1;
        listed.push_back(pair.row);
      }
    }
    double m0 = 0;
    for (const int j : listed) {
      in_next[j] = 0;
      m0 += u[j] * u[j];
    }
    factor.append(-m0);
    bool dense = false;
    while (factor.size() < count + 2) {
      // Once dense, the loop has to stay dense, because `listed` is no longer updated and v keeps
      // old values after the swap.
      dense = dense || listed.size() >= static_cast<size_t>(q / 2);
      double odd = 0, even = 0;
      if (dense) {
        DenseRowStep(rows, q, u, v);
        for (int j = 0; j < q; ++j) {
          odd += v[j] * u[j];
          even += v[j] * v[j];
        }
        std::swap(u, v);
      } else {
        SparseRowStep(rows, q, listed, u, v, in_next, next);
        for (const int j : next) {
          odd += v[j] * u[j];
          even += v[j] * v[j];
        }
        // The old u is needed for `odd` above, and must be cleared before v is copied in, since
        // the two lists may overlap.
        for (const int j : listed) u[j] = 0;
        for (const int j : next) {
          in_next[j] = 0;
          u[j] = v[j];
          v[j] = 0;
        }
        listed.swap(next);
      }
      factor.append(-odd);
      // Each product with A yields two moments, so a series of 5 coefficients takes one pass after
      // m0. With an even number of coefficients the last pass gives only its odd moment.
      if (factor.size() < count + 2) factor.append(-even);
    }
  }

  // The sum of weight x[row] over the pairs of `row` whose row is below q; pairs come by row.
  static double DotBelow(const PairRow& row, int q, const double* x) {
    double sum = 0;
    for (const GwtNeighbor& pair : row) {
      if (pair.row >= q) break;
      sum += pair.weight * x[pair.row];
    }
    return sum;
  }

  // Appends -m_0, -m_1, ... with m_(2i+1) = (r A^(i+1)) (A^i c), m_(2i+2) = (r A^(i+1)) (A^(i+1)
  // c), A being rows and columns 0 to q - 1.
  static void MomentGenerator(const PairRows& rows, int q, const PairRow& r, const PairRow& c,
                              int count, GrowVector<double>& factor, Scratch& scratch) {
    scratch.u.assign(q, 0.0);
    scratch.uc.assign(q, 0.0);
    scratch.v.assign(q, 0.0);
    scratch.vc.assign(q, 0.0);
    scratch.in_next.assign(q, 0);
    std::vector<int> listed, next;
    double m0 = 0;
    for (size_t i = 0; i < r.size(); ++i) {
      scratch.u[r[i].row] += r[i].weight;
      scratch.uc[c[i].row] += c[i].weight;
      // r and c were filled together, entry for entry over the same rows, so they can be
      // multiplied by position.
      m0 += r[i].weight * c[i].weight;
    }
    for (const GwtNeighbor& pair : r) {
      if (!scratch.in_next[pair.row]) {
        scratch.in_next[pair.row] = 1;
        listed.push_back(pair.row);
      }
    }
    for (const int j : listed) scratch.in_next[j] = 0;
    factor.append(-m0);
    double* u = scratch.u.data();
    double* uc = scratch.uc.data();
    double* v = scratch.v.data();
    double* vc = scratch.vc.data();
    char* in_next = scratch.in_next.data();
    // Sparse while the vectors touch fewer than half the block, then dense.
    while (factor.size() < count + 2 && listed.size() < static_cast<size_t>(q / 2)) {
      // Row half step: v = u A.
      SparseRowStep(rows, q, listed, u, v, in_next, next);
      double moment = 0;
      for (const int j : next) moment += uc[j] * v[j];
      factor.append(-moment);
      if (factor.size() >= count + 2) return;
      // Column half step: v' = A u'.
      moment = 0;
      // Only the rows in `next` are computed, since v is zero elsewhere. This relies on neighbours
      // listing each other, which keeps the nonzero rows of uc in step with those of u.
      for (const int j : next) {
        vc[j] = DotBelow(rows[j], q, uc);
        moment += vc[j] * v[j];
      }
      factor.append(-moment);
      for (const int j : listed) u[j] = uc[j] = 0;
      for (const int j : next) {
        in_next[j] = 0;
        u[j] = v[j];
        uc[j] = vc[j];
        v[j] = vc[j] = 0;
      }
      listed.swap(next);
    }
    while (factor.size() < count + 2) {
      DenseRowStep(rows, q, u, v);
      double moment = 0;
      for (int j = 0; j < q; ++j) moment += uc[j] * v[j];
      factor.append(-moment);
      if (factor.size() >= count + 2) return;
      moment = 0;
      for (int j = 0; j < q; ++j) {
        vc[j] = DotBelow(rows[j], q, uc);
        moment += vc[j] * v[j];
      }
      factor.append(-moment);
      // The next pass overwrites v and vc in full, so exchanging the pointers is enough.
      std::swap(u, v);
      std::swap(uc, vc);
    }
  }

  // `count` is the number of coefficients in the exact polynomial of both sides together. Below
  // the limit, the factors from `mark` on multiply into one without loss, and each separator
  // series shorter than the limit extends it by a node. With a limit of 5 and 2 nodes beside a
  // separator of 4, count is 3: the series of node 2 has 4 coefficients and is merged, that of
  // node 3 has 5 and stays separate.
  void MergeFactors(size_t mark, int count, std::vector<GrowVector<double>>& separator) {
    const int limit = det_.series_terms;
    size_t next = 0;
    if (count < limit) {
      GrowVector<double> merged(static_cast<unsigned>(count));
      merged.append(1.0);
      for (size_t f = det_.factors.size(); f > mark; --f)
        MultiplyTruncated(merged, det_.factors[f - 1]);
      det_.factors.resize(mark);
      while (next < separator.size() && separator[next].size() < limit) {
        // The series is the target because it has room for the one coefficient that its node adds
        // to `merged`.
        MultiplyTruncated(separator[next], merged);
        merged = std::move(separator[next]);
        ++next;
      }
      det_.factors.push_back(std::move(merged));
    }
    for (; next < separator.size(); ++next) det_.factors.push_back(std::move(separator[next]));
  }

  void DenseDetPolynomial(const PairRows& rows) {
    const int b = static_cast<int>(rows.size());
    // A single node gives 1 - w rho; without a pair its second coefficient is zero, but still
    // present.
    if (b <= 1) {
      GrowVector<double> factor(2);
      factor.append(1.0);
      factor.append(b == 1 && !rows[0].empty() ? -rows[0][0].weight : -0.0);
      det_.factors.push_back(std::move(factor));
      return;
    }
    std::vector<std::vector<double>> a(b, std::vector<double>(b, 0.0));
    for (int i = 0; i < b; ++i) {
      for (const GwtNeighbor& pair : rows[i]) a[i][pair.row] += pair.weight;
    }
    det_.factors.push_back(DanilevskyPolynomial(std::move(a)));
  }

  DetFactors& det_;
  // Tested once, on the whole matrix. Dropping or renumbering the same nodes in rows and columns
  // preserves symmetry, so the answer holds for every block of the recursion.
  const bool symmetric_;
  std::vector<unsigned> level_;
  std::vector<int> order_;
  LevelStructure structure_;
};

}  // namespace

void ResetDetFactors(DetFactors& det, int max_terms, int n) {
  int m = std::max(max_terms, 6);
  if (m % 2 == 0) --m;
  // With max_terms = 10, m becomes 9: n = 100 keeps 9 coefficients, while n = 7 keeps 8, the whole
  // polynomial of degree 7.
  det.series_terms = n < m ? n + 1 : m;
  det.factors.clear();
  // Each factor covers at least one node, so there are at most n.
  det.factors.reserve(n);
}

namespace {

// Whether every weight equals that of its reverse pair exactly, as for the symmetric form of
// symmetric neighbour lists.
bool IsSymmetric(const PairRows& rows) {
  std::vector<PairRow> sorted(rows);
  for (PairRow& row : sorted) {
    std::sort(row.begin(), row.end(),
              [](const GwtNeighbor& a, const GwtNeighbor& b) { return a.row < b.row; });
    // A repeated index is refused because the binary search below would compare only one of its
    // entries. The result merely selects between SymmetricMoments and MomentGenerator.
    if (std::adjacent_find(row.begin(), row.end(), [](const GwtNeighbor& a, const GwtNeighbor& b) {
          return a.row == b.row;
        }) != row.end()) {
      return false;
    }
  }
  for (size_t i = 0; i < sorted.size(); ++i) {
    for (const GwtNeighbor& pair : sorted[i]) {
      const PairRow& back = sorted[pair.row];
      const auto found =
          std::lower_bound(back.begin(), back.end(), static_cast<int>(i),
                           [](const GwtNeighbor& p, int column) { return p.row < column; });
      if (found == back.end() || found->row != static_cast<int>(i) ||
          found->weight != pair.weight) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

void FactorDeterminant(DetFactors& det, PairRows& rows) {
  // The symmetry test runs before Determinant, which moves and trims the rows.
  Factorizer(det, IsSymmetric(rows)).Determinant(rows);
}

void MultiplyTruncated(GrowVector<double>& target, const GrowVector<double>& source) {
  const int before = target.size();
  if (before == 0 || source.size() == 0) return;
  target.extend(before + source.size() - 1);
  const int length = target.size();
  // Going down from the highest power lets the product replace the target in place, as each step
  // adds only at or above i. For [1, -2] times [1, 3] with room for 3, i = 1 gives [1, -2, -6] and
  // i = 0 gives [1, 1, -6]; with room for 2 the -6 is lost. The two arguments must be different
  // objects.
  for (int i = before - 1; i >= 0; --i) {
    const double ti = target[i];
    target[i] = 0;
    for (int j = 0; j < source.size() && i + j < length; ++j) target[i + j] += ti * source[j];
  }
}

// Needs at least one row. For the rows [2, 1] and [3, 4] the pivot is 3: the first row becomes
// [2/3, -5/3], `combined` is 3 times that, [2, -5], and adding the 4 gives [6, -5], hence 1 - 6
// rho + 5 rho^2.
GrowVector<double> DanilevskyPolynomial(std::vector<std::vector<double>> a) {
  const int b = static_cast<int>(a.size());
  GrowVector<double> p(static_cast<unsigned>(b + 1));
  p.append(1.0);
  int size = b, drop = 0;
  for (int q = b - 1; q >= 1; --q) {
    const int m = q - 1;
    if (!(std::fabs(a[q][m]) > 0.001)) {
      int e = 0;
      for (int j = 1; j < q; ++j) {
        if (std::fabs(a[q][j]) > std::fabs(a[q][e])) e = j;
      }
      if (a[q][e] == 0) {
        // The block splits: the rows from q on form a companion block of their own.
        p = Product(p, CompanionFactor(a[q], q, size - q));
        // The columns of a split block are cut off only when a later row is reduced, so successive
        // splits add up here.
        drop += size - q;
        size = q;
        continue;
      }
      // Exchanging rows e and m together with columns e and m is a similarity, so the determinant
      // keeps its value while the largest entry becomes the pivot.
      std::swap(a[e], a[m]);
      for (int i = 0; i <= q; ++i) std::swap(a[i][e], a[i][m]);
    }
    if (drop > 0) {
      for (int i = 0; i <= q; ++i) a[i].resize(a[i].size() - drop);
      drop = 0;
    }
    const std::vector<double> row_q = a[q];
    const int width = static_cast<int>(row_q.size());
    const double pivot = row_q[m];
    for (int i = 0; i < q; ++i) {
      const double x = a[i][m] / pivot;
      if (x == 0) continue;
      for (int j = 0; j < width; ++j) {
        if (j != m) a[i][j] -= x * row_q[j];
      }
      // Column m is only divided by the pivot, which is why the loop above skips it.
      a[i][m] = x;
    }
    std::vector<double> combined(width, 0.0);
    for (int i = 0; i < q; ++i) {
      for (int j = 0; j < width; ++j) combined[j] += row_q[i] * a[i][j];
    }
    // The rows below q are already unit rows with their 1 one column to the left of the diagonal,
    // and row q counts as one from here on. Their share of the product is therefore row_q shifted
    // left by one.
    for (int j = q; j < width; ++j) combined[j - 1] += row_q[j];
    a[m] = std::move(combined);
  }
  // `size` leaves out the columns of blocks already split off, which a[0] may still carry at its
  // end.
  GrowVector<double> result = Product(p, CompanionFactor(a[0], 0, size));
  return result;
}
