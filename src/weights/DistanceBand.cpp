#include "weights/DistanceBand.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "weights/Location.h"
#include "weights/Partitions.h"

namespace {

/// The search positions as seen along the axis that they lie nearest to. No distance grows in that
/// view, and a region of the globe keeps most of its area.
std::vector<Point> Flatten(const Location& location) {
  std::vector<Location::Position> positions(location.Count());
  Location::Position nearness{};
  for (int i = 0; i < location.Count(); ++i) {
    positions[i] = location.SearchPosition(i);
    for (int axis = 0; axis < 3; ++axis) nearness[axis] += std::abs(positions[i][axis]);
  }
  const auto axis =
      location.Dimensions() == 2 ? 2 : std::ranges::max_element(nearness) - nearness.begin();

  std::vector<Point> flat;
  flat.reserve(positions.size());
  for (const auto& position : positions) {
    flat.emplace_back(position[(axis + 1) % 3], position[(axis + 2) % 3]);
  }
  return flat;
}

/// Cells over `range` that are at least `reach` wide, and wider where there would be too many.
PartitionGWT MakePartition(int num_points, double range, double reach) {
  constexpr double kMostCellsPerPoint = 4;
  // So that rounding cannot put a whole cell between two points that are just within reach.
  constexpr double kSlack = 1 + 1e-8;
  const double width = std::max({reach * kSlack, range / (kMostCellsPerPoint * num_points),
                                 std::numeric_limits<double>::min()});
  const int cells = static_cast<int>(range / width) + 1;
  return PartitionGWT(num_points, cells, cells * width);
}

/// Each pair once: the lists of the points, and the blocks in which they lie.
struct OneSided {
  std::vector<std::vector<GwtNeighbor>> blocks;
  std::vector<std::span<const GwtNeighbor>> lists;
};

/// Sweeps the plane column by column. A pair lies in the same or in adjacent columns and rows, and
/// is found from the point that comes later by x, then y, then index.
class BandSweep {
 public:
  BandSweep(const Location& location, double radius)
      : location_(location),
        radius_(radius),
        flat_(Flatten(location)),
        box_(Box::Around(flat_)),
        current_(MakePartition(location.Count(), box_.Height(), location.SearchRadius(radius))),
        previous_(current_) {}

  /// Each pair in one of its two lists.
  std::optional<OneSided> Run(std::int64_t most_pairs) {
    const int num_points = location_.Count();
    PartitionGWT columns = MakePartition(num_points, box_.Width(), location_.SearchRadius(radius_));
    for (int i = 0; i < num_points; ++i) columns.Include(i, flat_[i].x - box_.Bmin.x);

    OneSided one_sided{{}, std::vector<std::span<const GwtNeighbor>>(num_points)};
    std::int64_t num_pairs = 0;
    for (int column = 0; column < columns.CellCount(); ++column) {
      columns.ForEachInCell(column, [&](int i) { current_.Include(i, YOffset(i)); });
      columns.ForEachInCell(column, [&](int i) {
        const std::size_t begin = pending_.size();
        if (num_pairs <= most_pairs) AddEarlierNeighbors(i);
        num_pairs += static_cast<std::int64_t>(pending_.size() - begin);
        pending_begins_.emplace_back(i, begin);
      });
      if (num_pairs > most_pairs) return std::nullopt;
      if (pending_.size() >= kBlockSize) Store(one_sided);
      columns.ForEachInCell(column - 1, [&](int i) { previous_.ClearCell(YOffset(i)); });
      std::swap(current_, previous_);
    }
    Store(one_sided);
    return one_sided;
  }

 private:
  // Lists are gathered until they fill a block, which is then stored at its exact size.
  static constexpr std::size_t kBlockSize = 1 << 16;

  double YOffset(int i) const { return flat_[i].y - box_.Bmin.y; }

  void Store(OneSided& one_sided) {
    if (pending_.empty()) {
      pending_begins_.clear();
      return;
    }
    const std::vector<GwtNeighbor>& block = one_sided.blocks.emplace_back(pending_);
    for (std::size_t k = 0; k < pending_begins_.size(); ++k) {
      const auto [i, begin] = pending_begins_[k];
      const std::size_t end =
          k + 1 < pending_begins_.size() ? pending_begins_[k + 1].second : block.size();
      one_sided.lists[i] = std::span(block).subspan(begin, end - begin);
    }
    pending_.clear();
    pending_begins_.clear();
  }

  void AddEarlierNeighbors(int i) {
    // This order of cells decides the order of the lines in a GWT file.
    const int row = current_.GetCellIndex(YOffset(i));
    found_.clear();
    CheckCell(previous_, row - 1, i);
    CheckCell(current_, row - 1, i);
    CheckCell(previous_, row, i);
    CheckCell(current_, row, i);
    CheckCell(current_, row + 1, i);
    CheckCell(previous_, row + 1, i);
    pending_.insert(pending_.end(), found_.rbegin(), found_.rend());
  }

  void CheckCell(const PartitionGWT& rows, int row, int i) {
    constexpr double kCoincidentShare = 0.000001;
    rows.ForEachInCell(row, [&](int j) {
      if (std::tie(flat_[j].x, flat_[j].y, j) >= std::tie(flat_[i].x, flat_[i].y, i)) return;
      const double distance =
          location_.Coincide(i, j) ? radius_ * kCoincidentShare : location_.Distance(i, j);
      if (distance <= radius_) found_.push_back({j, distance});
    });
  }

  const Location& location_;
  const double radius_;
  const std::vector<Point> flat_;
  const Box box_;
  // The rows of the column at hand and of the one to its left.
  PartitionGWT current_;
  PartitionGWT previous_;
  std::vector<GwtNeighbor> found_;
  std::vector<GwtNeighbor> pending_;
  /// The points whose lists lie in `pending_`, and where each begins.
  std::vector<std::pair<int, std::size_t>> pending_begins_;
};

GwtArray SymmetrizeGwt(std::span<const std::span<const GwtNeighbor>> one_sided) {
  const int num_obs = static_cast<int>(one_sided.size());
  std::vector<int> counts(num_obs);
  for (int i = 0; i < num_obs; ++i) {
    counts[i] += static_cast<int>(one_sided[i].size());
    for (const GwtNeighbor& neighbor : one_sided[i]) ++counts[neighbor.row];
  }

  GwtArray gwt(num_obs);
  for (int i = 0; i < num_obs; ++i) gwt[i].SetSize(counts[i]);
  // The second list of a pair lies anywhere: its end is fetched ahead, the element that holds it
  // farther ahead still.
  constexpr int kAhead = 4;
  const auto fetch = [&](int i, auto fetch_one) {
    if (i < num_obs) {
      for (const GwtNeighbor& neighbor : one_sided[i]) fetch_one(gwt[neighbor.row]);
    }
  };
  for (int i = 0; i < num_obs; ++i) {
    fetch(i + 2 * kAhead, [](const GwtElement& element) { __builtin_prefetch(&element); });
    fetch(i + kAhead, [](const GwtElement& element) {
      __builtin_prefetch(element.GetData().data() + element.Size(), 1);
    });
    for (const auto& [j, weight] : one_sided[i]) {
      gwt[i].Push({j, weight});
      gwt[j].Push({i, weight});
    }
  }
  return gwt;
}

}  // namespace

std::int64_t MostPairsThatFit() {
  // A pair is held three times at the peak; the fourth share is for the rest of the program.
  constexpr std::int64_t kBytesPerPair = 4 * sizeof(GwtNeighbor);
  std::ifstream memory("/proc/meminfo");
  for (std::string word; memory >> word;) {
    if (std::int64_t kilobytes; word == "MemAvailable:" && memory >> kilobytes) {
      return kilobytes * 1024 / kBytesPerPair;
    }
  }
  return std::numeric_limits<std::int64_t>::max();
}

std::optional<GwtArray> BuildDistanceBandGwt(const Coordinates& points, double radius,
                                             DistanceMetric metric, std::int64_t most_pairs) {
  const LocatedPoints located(points);
  const std::optional<Location> location = Location::Of(located.Points(), metric);
  if (!location || location->Count() == 0) return std::nullopt;
  const std::optional<OneSided> one_sided = BandSweep(*location, std::abs(radius)).Run(most_pairs);
  if (!one_sided) return std::nullopt;
  return located.ToAllPoints(SymmetrizeGwt(one_sided->lists));
}
