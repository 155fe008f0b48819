#include "weights/NearestNeighbors.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include <ANN/ANN.h>

#include "weights/Location.h"

namespace {

constexpr int kFewestPoints = 3;

class KdTree : public ANNkd_tree {
 public:
  KdTree(std::span<ANNpoint> points, int dimensions)
      : ANNkd_tree(points.data(), static_cast<int>(points.size()), dimensions, /*bs=*/1,
                   ANN_KD_SUGGEST) {}

  /// The points as the leaves hold them. Searches in this order find most of what they need in the
  /// processor's cache.
  std::span<const int> LeafOrder() const { return {pidx, pidx + n_pts}; }
};

/// The points along a Z-shaped curve through the box around their search positions.
std::vector<int> SpatialOrder(const Location& location) {
  constexpr int kBits = 21;
  const int n = location.Count();
  Location::Position low, high;
  low.fill(std::numeric_limits<double>::max());
  high.fill(std::numeric_limits<double>::lowest());
  for (int i = 0; i < n; ++i) {
    const Location::Position position = location.SearchPosition(i);
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], position[axis]);
      high[axis] = std::max(high[axis], position[axis]);
    }
  }
  std::vector<std::pair<std::uint64_t, int>> coded(n);
  for (int i = 0; i < n; ++i) {
    const Location::Position position = location.SearchPosition(i);
    std::uint64_t code = 0;
    for (int axis = 0; axis < 3; ++axis) {
      const double extent = high[axis] - low[axis];
      const double share = extent > 0 ? (position[axis] - low[axis]) / extent : 0;
      const auto level = static_cast<std::uint64_t>(share * ((1 << kBits) - 1));
      for (int bit = 0; bit < kBits; ++bit) code |= ((level >> bit) & 1) << (3 * bit + axis);
    }
    coded[i] = {code, i};
  }
  std::ranges::sort(coded);
  std::vector<int> order(n);
  for (int slot = 0; slot < n; ++slot) order[slot] = coded[slot].second;
  return order;
}

/// Calls `visit(i, nearest)` for each point, in no particular order, with its `k` nearest others.
/// There must be that many: the library ends the process otherwise.
template <class Visit>
void ForEachNeighborhood(const Location& location, int k, Visit visit) {
  // The tree sees the points in their own order, but their coordinates lie in memory in an order
  // that follows space, so that building and searching read nearby memory for nearby points.
  std::vector<Location::Position> positions(location.Count());
  std::vector<ANNpoint> points(location.Count());
  const std::vector<int> order = SpatialOrder(location);
  for (int slot = 0; slot < location.Count(); ++slot) {
    const int i = order[slot];
    positions[slot] = location.SearchPosition(i);
    points[i] = positions[slot].data();
  }
  KdTree tree(points, location.Dimensions());

  std::vector<int> nearest(k + 1);
  std::vector<ANNdist> squared_distances(k + 1);
  for (const int i : tree.LeafOrder()) {
    tree.annkSearch(points[i], k + 1, nearest.data(), squared_distances.data(), /*eps=*/0);
    // A point need not be found first among those that coincide with it, or at all.
    const auto self = std::find(nearest.begin(), nearest.begin() + k, i);
    std::shift_left(self, nearest.end(), 1);
    visit(i, std::span(nearest).first(k));
  }
}

}  // namespace

std::optional<GwtArray> BuildKnnGwt(const Coordinates& points, int k, DistanceMetric metric) {
  const LocatedPoints located(points);
  const std::optional<Location> location = Location::Of(located.Points(), metric);
  if (!location || location->Count() < kFewestPoints || k < 1 || k >= location->Count()) {
    return std::nullopt;
  }

  GwtArray gwt(location->Count());
  for (GwtElement& element : gwt) element.SetSize(k);
  ForEachNeighborhood(*location, k, [&](int i, std::span<const int> nearest) {
    for (const int j : nearest) gwt[i].Push({j, location->Distance(i, j)});
  });
  return located.ToAllPoints(std::move(gwt));
}

double ComputeMinThreshold(const Coordinates& points, DistanceMetric metric) {
  const LocatedPoints located(points);
  const std::optional<Location> location = Location::Of(located.Points(), metric);
  if (!location || location->Count() < kFewestPoints) return 0;

  double threshold = 0;
  ForEachNeighborhood(*location, 1, [&](int i, std::span<const int> nearest) {
    threshold = std::max(threshold, location->Distance(i, nearest.front()));
  });
  return threshold;
}

double ComputeMaxThreshold(const Coordinates& points, DistanceMetric metric) {
  const LocatedPoints located(points);
  const std::optional<Location> location = Location::Of(located.Points(), metric);
  return location ? location->Diagonal() : 0;
}
