/*
 * Places a circle for every observation and moves the circles step by step until overlaps shrink
 * and neighbours draw near. Init scales sizes and coordinates to common units and fixes the radii,
 * which do not change afterwards. Each iteration sorts the centres into a tree, uses it to find
 * the circles within range, works out all velocities from unchanged positions, and only then moves
 * the bodies. Velocities persist between calls of Improve, which copies the positions to the
 * outputs when its iterations are done. Bodies count from 1 inside, while inputs and outputs count
 * from 0.
 */
#include "analysis/cartogram/DorlingCartogram.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "util/RunInRanges.h"
#include "util/TraceLogger.h"

namespace {

// The constants of the method, as it has always been run.
constexpr double kPi = 3.14159265;
constexpr double kCoordinateScale = 300000;
constexpr double kValueScale = 9000000;
constexpr double kRatio = 0.1;
constexpr double kFriction = 0.25;

// Fewer bodies are moved faster than threads could be started.
constexpr int kThreadedFrom = 20000;

}  // namespace

std::int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The vectors are sized from body_end, so it must stay declared before them: members are
// initialised in order of declaration.
CartNbrInfo::CartNbrInfo(const GalArray& w, int num_obs)
    : body_end(num_obs + 1),
      nbr_count(body_end),
      nbr(body_end),
      nbr_weight(body_end),
      nbr_weight_sum(body_end) {
  for (int i = 0; i < num_obs; ++i) {
    const int count = w[i].Size();
    nbr_count[i + 1] = count;
    nbr[i + 1].assign(count + 1, 0);
    nbr_weight[i + 1].assign(count + 1, 1.0);
    // Both the position and the neighbour move up by one: if observation 0 has neighbours 2 and 5,
    // body 1 gets the list 0, 3, 6, whose first entry is unused.
    for (int k = 0; k < count; ++k) nbr[i + 1][k + 1] = w[i].GetNeighbor(k) + 1;
    nbr_weight_sum[i + 1] = count;
  }
  TRACE_MESSAGE("Done CartNbrInfo creation");
}

DorlingCartogram::DorlingCartogram(const CartNbrInfo& nbs, const std::vector<double>& x_in,
                                   const std::vector<double>& y_in,
                                   const std::vector<double>& size_in, double size_min,
                                   double size_max, MillisecondClock clock)
    : output_x(x_in.size()),
      output_y(x_in.size()),
      output_radius(x_in.size()),
      nbs_(nbs),
      clock_(std::move(clock)),
      body_end(static_cast<int>(x_in.size()) + 1),
      values(body_end),
      x(body_end),
      y(body_end),
      vx(body_end),
      vy(body_end),
      radius(body_end) {
  Init(x_in, y_in, size_in, size_min, size_max);
}

void DorlingCartogram::Init(const std::vector<double>& x_in, const std::vector<double>& y_in,
                            const std::vector<double>& size_in, double size_min, double size_max) {
  const int n = body_end - 1;
  for (int i = 0; i < n; ++i) values[i + 1] = size_in[i];
  double lo = size_min;
  double hi = size_max;
  double range = hi - lo;
  // Sizes from -5 to 15 become 0 to 20 here, then 2 to 22 by the lift below, and at last 900000 to
  // 9900000 after division by the range of 20, which neither shift changes.
  if (lo < 0) {
    for (int i = 1; i < body_end; ++i) values[i] -= lo;
    hi -= lo;
    lo = 0;
  }
  // Equal bounds leave no range to scale by, so all circles get the same size.
  if (hi == lo) {
    for (int i = 1; i < body_end; ++i) values[i] = 1;
    lo = hi = 1;
  }
  // Keeps small circles visible: for sizes within the bounds, the largest area ends up at most 11
  // times the smallest, and a size of 0 still gets a circle.
  if (lo * 10 < range) {
    for (int i = 1; i < body_end; ++i) values[i] += range / 10;
    lo += range / 10;
    hi += range / 10;
  }

  const auto extent = [](const std::vector<double>& v) {
    if (v.empty()) return 1.0;
    const auto [min, max] = std::ranges::minmax_element(v);
    return *max - *min == 0 ? 1.0 : *max - *min;
  };
  // The larger extent divides both axes, which keeps the shape of the map. An extent of 0 counts
  // as 1, so the division holds for a single point.
  const double e = std::max(extent(x_in), extent(y_in));
  for (int i = 0; i < n; ++i) {
    x[i + 1] = x_in[i] / e * kCoordinateScale;
    y[i + 1] = y_in[i] / e * kCoordinateScale;
  }
  if (range == 0) range = 1;
  for (int i = 1; i < body_end; ++i) values[i] = values[i] / range * kValueScale;

  // Sums the distances between neighbouring centres and the radii that would have to fill them.
  // Their ratio scales the circles so that neighbours touch on average: distances of 600 against
  // radii of 300 double each radius.
  double t_dist = 0;
  double t_radius = 0;
  for (int i = 1; i < body_end; ++i) {
    for (int k = 1; k <= nbs_.nbr_count[i]; ++k) {
      const int j = nbs_.nbr[i][k];
      // A pair is taken from its higher-numbered body, so one listed from both sides counts once.
      if (j <= 0 || j >= i) continue;
      t_dist += std::hypot(x[i] - x[j], y[i] - y[j]);
      t_radius += std::sqrt(values[i] / kPi) + std::sqrt(values[j] / kPi);
    }
  }
  // Without a pair of neighbours there is nothing to scale by.
  double scale = t_radius > 0 ? t_dist / t_radius : 1;
  // Neighbours that all share one centre give a ratio of 0, which would leave every circle without
  // a radius.
  if (scale == 0) scale = 1;

  widest = 0;
  for (int i = 1; i < body_end; ++i) {
    radius[i] = std::sqrt(values[i] / kPi) * scale;
    widest = std::max(widest, radius[i]);
    vx[i] = vy[i] = 0;
  }
  for (int i = 0; i < n; ++i) output_radius[i] = radius[i + 1];
  Publish();
  TRACE_VALUE(scale);
  TRACE_MESSAGE("initialization complete");
}

void DorlingCartogram::Publish() {
  for (int i = 0; i + 1 < body_end; ++i) {
    output_x[i] = x[i + 1];
    output_y[i] = y[i + 1];
  }
}

int DorlingCartogram::Improve(int iters) {
  const std::int64_t start = clock_();
  for (int it = 0; it < iters; ++it) Iterate();
  Publish();
  const auto ms = static_cast<int>(clock_() - start);
  // Needs at least one iteration to divide by. A run too short for the clock gives 0, which
  // CartogramImprover treats as not measured.
  secs_per_iter = ms / 1000.0 / iters;
  TRACE_MESSAGE("CartogramNewView after " + std::to_string(iters) + " iterations took " +
                std::to_string(ms) + " ms");
  return ms;
}

void DorlingCartogram::BuildTree() {
  // The tree is the one that adding the bodies one by one in their order would grow: the first
  // body of a subtree is its root, and the rest keep their order on either side of it. Built a
  // subtree at a time and stored root first, so that a subtree takes a stretch of memory of its
  // own.
  struct Subtree {
    int begin;
    int end;
    int axis;
    int parent;
    bool high;
  };
  tree.resize(body_end - 1);
  if (tree.empty()) return;
  order_.resize(tree.size());
  spill_.resize(tree.size());
  for (int b = 1; b < body_end; ++b) order_[b - 1] = b;
  int tree_end = 0;
  // Entries of order_ from begin up to, not including, end form a subtree. Axis 1 splits by x and
  // 2 by y, alternating with depth; the parent of -1 marks the root.
  std::vector<Subtree> pending{{0, static_cast<int>(order_.size()), 1, -1, false}};
  while (!pending.empty()) {
    const Subtree subtree = pending.back();
    pending.pop_back();
    const int pointer = tree_end++;
    const int body = order_[subtree.begin];
    tree[pointer] = {body, x[body], y[body], radius[body], -1, -1};
    // A child gets its index only when it is taken off the stack, so the link is set from here and
    // not when the parent is stored.
    if (subtree.parent >= 0) {
      (subtree.high ? tree[subtree.parent].high : tree[subtree.parent].low) = pointer;
    }

    const std::vector<double>& along = subtree.axis == 1 ? x : y;
    const double at = along[body];
    int low_end = subtree.begin + 1;
    int spilled = 0;
    // A split that keeps order: with the root at 5, the others 7, 3, 5, 1 become 3, 1 and then 7,
    // 5. Low bodies are moved up in place, which cannot overwrite an unread one because low_end
    // never passes k. Equal coordinates go high, and CollectInRange relies on that.
    for (int k = subtree.begin + 1; k < subtree.end; ++k) {
      const int other = order_[k];
      if (along[other] >= at) {
        spill_[spilled++] = other;
      } else {
        order_[low_end++] = other;
      }
    }
    std::copy_n(spill_.begin(), spilled, order_.begin() + low_end);
    // The low side comes off the stack first, and so is stored right after its root.
    const int next_axis = 3 - subtree.axis;
    if (low_end < subtree.end) pending.push_back({low_end, subtree.end, next_axis, pointer, true});
    if (subtree.begin + 1 < low_end) {
      pending.push_back({subtree.begin + 1, low_end, next_axis, pointer, false});
    }
  }
}

void DorlingCartogram::CollectInRange(int body, double reach, Search& search) const {
  // Each node is pushed once to visit its children, and once more to be collected after them,
  // low before high.
  constexpr int kCollect = 0;
  search.pending.clear();
  search.found.clear();
  search.pending.emplace_back(0, 1);
  const double bx = x[body];
  const double by = y[body];
  while (!search.pending.empty()) {
    const auto [pointer, axis] = search.pending.back();
    search.pending.pop_back();
    if (pointer < 0) continue;
    const Node& node = tree[pointer];
    if (axis == kCollect) {
      // The range is a square around the body, open at its low edges and closed at its high ones,
      // so corners farther away than the reach are found too. MoveRange checks the true distance.
      if (bx - reach < node.x && bx + reach >= node.x && by - reach < node.y &&
          by + reach >= node.y) {
        search.found.push_back(pointer);
      }
      continue;
    }
    const double along = axis == 1 ? bx : by;
    const double at = axis == 1 ? node.x : node.y;
    search.pending.emplace_back(pointer, kCollect);
    // The high side holds coordinates from the node's upwards and the low side those below it, so
    // a side is skipped when the square cannot reach it. Absent children are pushed as -1 and
    // dropped when popped.
    if (along + reach >= at) search.pending.emplace_back(node.high, 3 - axis);
    if (along - reach < at) search.pending.emplace_back(node.low, 3 - axis);
  }
}

void DorlingCartogram::Iterate() {
  BuildTree();
  // Each body moves by what the others were at the start of the iteration, so the bodies may be
  // taken in any order: in that of the tree, neighbouring searches walk the same nodes.
  const int count = static_cast<int>(tree.size());
  const int workers = count >= kThreadedFrom ? DefaultWorkerCount() : 1;
  RunInRanges(
      count, [this](int begin, int end) { MoveRange(begin, end); }, workers);
  // Moving a body any earlier would let others see its new place, since attraction reads x and y
  // directly, and results would depend on how threads divide the work.
  for (int b = 1; b < body_end; ++b) {
    x[b] += vx[b];
    y[b] += vy[b];
  }
}

// Each body has exactly one node, and only its own velocity is written here, so ranges can run
// side by side without locking.
void DorlingCartogram::MoveRange(int begin, int end) {
  Search search;
  for (int pointer = begin; pointer < end; ++pointer) {
    const int b = tree[pointer].id;
    // No circle is wider than the widest, so one that overlaps this body has its centre within
    // this reach.
    CollectInRange(b, widest + radius[b], search);

    double rx = 0, ry = 0, ax = 0, ay = 0;
    double closest = widest;
    for (const int found : search.found) {
      const Node& other = tree[found];
      if (other.id == b) continue;
      const double dx = other.x - x[b];
      const double dy = other.y - y[b];
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d < closest) closest = d;
      const double overlap = radius[b] + other.radius - d;
      // Pushes away by the overlap: radii of 10 and 8 at a distance of 12 push by 6. Centres that
      // nearly coincide give no usable direction and are passed over.
      if (overlap > 0 && d > 1) {
        rx -= overlap * dx / d;
        ry -= overlap * dy / d;
      }
    }
    for (int k = 1; k <= nbs_.nbr_count[b]; ++k) {
      const int o = nbs_.nbr[b][k];
      if (o == 0) continue;
      const double dx = x[o] - x[b];
      const double dy = y[o] - y[b];
      const double d = std::sqrt(dx * dx + dy * dy);
      double gap = d - radius[b] - radius[o];
      if (gap > 0) {
        // Each neighbour contributes its share of the total weight: a gap of 8 to one of 4
        // neighbours pulls by 2. A gap above 0 also means that d is above 0 for the divisions
        // below.
        gap = gap * nbs_.nbr_weight[b][k] / nbs_.nbr_weight_sum[b];
        ax += dx * gap / d;
        ay += gap * dy / d;
      }
    }
    const double a = std::sqrt(ax * ax + ay * ay);
    double r = std::sqrt(rx * rx + ry * ry);
    // Limits the push to the distance of the nearest centre found, or the widest radius if that is
    // less, so that a body does not leap over others. With closest at 4, a push of 9 becomes 4 * 9
    // / 10 = 3.6.
    if (closest < r) {
      rx = closest * rx / (r + 1);
      ry = closest * ry / (r + 1);
      r = closest;
    }
    double tx = 0, ty = 0;
    if (r > 0) {
      // Separation dominates while circles overlap: nine tenths of the push, and one tenth of the
      // pull's direction at roughly the push's length. Adding 1 to the divisor avoids dividing by
      // 0 when there is no pull.
      tx = (1 - kRatio) * rx + kRatio * r * ax / (a + 1);
      ty = (1 - kRatio) * ry + kRatio * r * ay / (a + 1);
    } else {
      // Without a push the pull acts alone, under the same limit.
      if (closest < a) {
        ax = closest * ax / (a + 1);
        ay = closest * ay / (a + 1);
      }
      tx = ax;
      ty = ay;
    }
    // A quarter of the old velocity carries over, which damps swinging: from rest, a force of 8
    // gives 2, and without further force 0.5 in the next iteration.
    vx[b] = (vx[b] + tx) * kFriction;
    vy[b] = (vy[b] + ty) * kFriction;
  }
}
