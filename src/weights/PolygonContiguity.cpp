/*
 * Finds the touching polygons of a layer in stages: a sweep over bounding boxes collects candidate
 * pairs, an exact test of vertices or edges marks those that touch, and the marks become neighbour
 * lists in both directions. Pairs refer to places in the list sorted from left to right until the
 * last stage turns them into record numbers. The exact test is shared out among workers by ranges
 * of pairs, and is cheap only while the pairs of one host stand together.
 */
#include "weights/PolygonContiguity.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "io/PolygonContact.h"
#include "io/ShapefileReader.h"
#include "util/FileNames.h"
#include "weights/Partitions.h"

using Shapefile::PolygonContents;

namespace {

/// A record that has points.
struct Polygon {
  Box box;  ///< Of its points, since the box in the file may be rounded or wrong.
  int record;
  int num_points;
  const PolygonContents* contents;
};

/// Places in the list of polygons.
struct Pair {
  int host;
  int guest;
  bool touches = false;
};

/// From left to right.
std::vector<Polygon> PolygonsOf(const Shapefile::Main& layer) {
  std::vector<Polygon> polygons;
  polygons.reserve(layer.records.size());
  for (int record = 0; record < std::ssize(layer.records); ++record) {
    const auto* contents = layer.records[record].As<PolygonContents>();
    // A record without points gets no polygon here but keeps an empty list in the result, which is
    // sized by records.
    if (contents->points.empty()) continue;
    polygons.push_back({Box::Around(contents->points), record, contents->num_points(), contents});
  }
  // `SweepBoxes` depends on this order: it drops a polygon from a band for good once a box begins
  // to the right of it.
  std::ranges::sort(polygons, {}, [](const Polygon& polygon) { return polygon.box.Bmin.x; });
  return polygons;
}

/// Boxes that only touch overlap.
bool BoxesOverlap(const Box& a, const Box& b) {
  return b.Bmin.x <= a.Bmax.x && b.Bmax.x >= a.Bmin.x && b.Bmin.y <= a.Bmax.y &&
         b.Bmax.y >= a.Bmin.y;
}

/// The horizontal bands of a layer, of which a box may span several.
class PartitionM : public BasePartition {
 public:
  PartitionM(int cells, const Box& layer)
      : BasePartition(cells, layer.Height()), bottom_(layer.Bmin.y) {}

  // In a layer of no height the offset is 0 / 0, which is not a number, and `GetCellIndex` gives
  // band 0.
  int SpanLow(const Box& box) const { return GetCellIndex(box.Bmin.y - bottom_); }
  int SpanHigh(const Box& box) const { return GetCellIndex(box.Bmax.y - bottom_); }

  std::int64_t SpanEntries(std::span<const Polygon> polygons) const {
    std::int64_t entries = 0;
    for (const Polygon& polygon : polygons) {
      entries += SpanHigh(polygon.box) - SpanLow(polygon.box) + 1;
    }
    return entries;
  }

 private:
  double bottom_;
};

// Starts with about as many bands as the root of the number of polygons, and roughly halves them
// while a box spans more than 8 on average. If every box spans the whole height, 10,000 polygons
// go through 102, 52, 27, 14 and 8 bands, where it must end, since no box can span more than 8 of
// 8.
PartitionM ChooseBands(std::span<const Polygon> polygons) {
  constexpr int kMostBandsPerPolygon = 8;
  Box layer = polygons.empty() ? Box() : polygons.front().box;
  for (const Polygon& polygon : polygons) layer.Extend(polygon.box);

  PartitionM bands(static_cast<int>(std::sqrt(polygons.size()) + 2), layer);
  while (bands.SpanEntries(polygons) > kMostBandsPerPolygon * std::ssize(polygons)) {
    bands = PartitionM(bands.CellCount() / 2 + 1, layer);
  }
  return bands;
}

/// Each pair whose boxes overlap, once and grouped by host. A line sweeps from left to right, and
/// every band lists the polygons that the line may still cross.
std::vector<Pair> SweepBoxes(std::span<const Polygon> polygons) {
  const PartitionM bands = ChooseBands(polygons);
  std::vector<std::vector<int>> crossed(bands.CellCount());
  std::vector<Pair> pairs;
  for (int host = 0; host < std::ssize(polygons); ++host) {
    const Box& box = polygons[host].box;
    const int low = bands.SpanLow(box);
    for (int band = low, high = bands.SpanHigh(box); band <= high; ++band) {
      // A box that ends exactly where this one begins is kept, since touching counts as overlap.
      std::erase_if(crossed[band], [&](int i) { return polygons[i].box.Bmax.x < box.Bmin.x; });
      for (const int guest : crossed[band]) {
        const Box& other = polygons[guest].box;
        // Only in the lowest band that the two share.
        if (BoxesOverlap(box, other) && band == std::max(low, bands.SpanLow(other))) {
          // If the host spans bands 2 to 5 and the guest 4 to 7, they meet in bands 4 and 5 but
          // are paired in band 4 alone.
          pairs.push_back({host, guest});
        }
      }
      // Added after the search, so that a polygon is not paired with itself.
      crossed[band].push_back(host);
    }
  }
  return pairs;
}

/// A guest is walked once for each of its pairs, and a host once for all of them. A coast with
/// thousands of small neighbours must therefore be their host.
void LetLargePolygonsHost(std::vector<Pair>& pairs, std::span<const Polygon> polygons) {
  constexpr int kTimesLarger = 8;
  const auto host_will_do = [&](const Pair& pair) {
    // With 100 points, a host keeps a guest of 807, as 807 / 8 gives 100, but gives way to one of
    // 808.
    return polygons[pair.guest].num_points / kTimesLarger <= polygons[pair.host].num_points;
  };
  // Being stable, this leaves the remaining pairs grouped by host. The swapped ones have new hosts
  // and need the sort.
  const auto swapped = std::ranges::stable_partition(pairs, host_will_do);
  for (Pair& pair : swapped) std::swap(pair.host, pair.guest);
  std::ranges::sort(swapped, {}, &Pair::host);
}

/// The boundary of a polygon, filed so that others are quickly tested against it.
class PolygonPartition {
 public:
  PolygonPartition(const PolygonContents& polygon, Contiguity contiguity)
      : contiguity_(contiguity) {
    if (contiguity == Contiguity::rook) {
      edges_ = PolygonContact::EdgeSetOf(polygon);
    } else {
      vertices_.reserve(polygon.points.size());
      PolygonContact::InsertVertices(polygon, vertices_);
    }
  }

  bool SharesBoundary(const PolygonContents& other) const {
    return contiguity_ == Contiguity::rook ? PolygonContact::ShareEdge(edges_, other)
                                           : PolygonContact::ShareVertex(vertices_, other);
  }

 private:
  Contiguity contiguity_;
  PolygonContact::VertexSet vertices_;
  PolygonContact::EdgeSet edges_;
};

// Builds the boundary of a host once for a run of its pairs. A range that begins in the middle of
// a run costs a second build but changes no result, and workers write only to the pairs of their
// own range.
void MarkTouching(std::span<Pair> pairs, std::span<const Polygon> polygons, Contiguity contiguity) {
  for (auto pair = pairs.begin(); pair != pairs.end();) {
    const int host = pair->host;
    const PolygonPartition boundary(*polygons[host].contents, contiguity);
    for (; pair != pairs.end() && pair->host == host; ++pair) {
      pair->touches = boundary.SharesBoundary(*polygons[pair->guest].contents);
    }
  }
}

GalArray SymmetrizeNeighbors(std::span<const Pair> pairs, std::span<const Polygon> polygons,
                             std::size_t num_records) {
  const auto for_each_link = [&](auto visit) {
    for (const Pair& pair : pairs) {
      if (!pair.touches) continue;
      visit(polygons[pair.host].record, polygons[pair.guest].record);
      visit(polygons[pair.guest].record, polygons[pair.host].record);
    }
  };
  // Counting first lets each list be allocated once at its final size. No neighbour is listed
  // twice, because the sweep yields a pair only once.
  std::vector<int> counts(num_records);
  for_each_link([&](int record, int) { ++counts[record]; });
  std::vector<std::vector<int>> lists(num_records);
  for (std::size_t record = 0; record < num_records; ++record) {
    lists[record].reserve(counts[record]);
  }
  for_each_link([&](int record, int neighbor) { lists[record].push_back(neighbor); });

  GalArray gal;
  gal.reserve(num_records);
  for (std::vector<int>& list : lists) {
    std::ranges::sort(list);
    gal.emplace_back(std::move(list));
  }
  return gal;
}

}  // namespace

std::optional<GalArray> PolygonContiguity(const Shapefile::Main& layer, Contiguity contiguity,
                                          int workers) {
  if (layer.header.shape_type != Shapefile::POLYGON) return std::nullopt;
  const std::vector<Polygon> polygons = PolygonsOf(layer);
  std::vector<Pair> pairs = SweepBoxes(polygons);
  LetLargePolygonsHost(pairs, polygons);
  const auto mark = [&](int begin, int end) {
    MarkTouching(std::span(pairs).subspan(begin, end - begin), polygons, contiguity);
  };
  RunInRanges(static_cast<int>(pairs.size()), mark, workers);
  return SymmetrizeNeighbors(pairs, polygons, layer.records.size());
}

std::optional<GalArray> PolygonContiguity(const wxString& layer_path, Contiguity contiguity,
                                          int workers) {
  Shapefile::Index index;
  Shapefile::Main layer;
  if (!ReadIndex(GenUtils::SiblingFile(layer_path, "shx"), index) ||
      !ReadMain(index, GenUtils::SiblingFile(layer_path, "shp"), layer)) {
    return std::nullopt;
  }
  return PolygonContiguity(layer, contiguity, workers);
}
