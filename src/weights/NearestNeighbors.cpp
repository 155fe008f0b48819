#include "weights/NearestNeighbors.h"

#include <algorithm>
#include <span>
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

/// Calls `visit(i, nearest)` for each point, in no particular order, with its `k` nearest others.
/// There must be that many: the library ends the process otherwise.
template <class Visit>
void ForEachNeighborhood(const Location& location, int k, Visit visit) {
  std::vector<Location::Position> positions(location.Count());
  std::vector<ANNpoint> points(location.Count());
  for (int i = 0; i < location.Count(); ++i) {
    positions[i] = location.SearchPosition(i);
    points[i] = positions[i].data();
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
  const std::optional<Location> location = Location::Of(points, metric);
  if (!location || location->Count() < kFewestPoints || k < 1 || k >= location->Count()) {
    return std::nullopt;
  }

  GwtArray gwt(location->Count());
  for (GwtElement& element : gwt) element.SetSize(k);
  ForEachNeighborhood(*location, k, [&](int i, std::span<const int> nearest) {
    for (const int j : nearest) gwt[i].Push({j, location->Distance(i, j)});
  });
  return gwt;
}

double ComputeMinThreshold(const Coordinates& points, DistanceMetric metric) {
  const std::optional<Location> location = Location::Of(points, metric);
  if (!location || location->Count() < kFewestPoints) return 0;

  double threshold = 0;
  ForEachNeighborhood(*location, 1, [&](int i, std::span<const int> nearest) {
    threshold = std::max(threshold, location->Distance(i, nearest.front()));
  });
  return threshold;
}

double ComputeMaxThreshold(const Coordinates& points, DistanceMetric metric) {
  const std::optional<Location> location = Location::Of(points, metric);
  return location ? location->Diagonal() : 0;
}
