/*
 * Derives duplicates, Thiessen polygons and contiguity from the same snapped copy of the points.
 * `Sites` puts the points on an integer grid and merges those that meet, `ForEachCell` builds the
 * diagram of the sites and visits its cells on several threads, and `ClipEdge` decides which part
 * of an edge counts. Geometry stays in grid units until `FromGrid` turns the corners of a ring
 * back. A visit writes only to the entries of its own site's observations, so the threads need no
 * lock.
 */
#include "weights/VoronoiUtils.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <boost/geometry/algorithms/convex_hull.hpp>
#include <boost/geometry/geometries/multi_point.hpp>
#include <boost/geometry/geometries/register/point.hpp>
#include <boost/geometry/geometries/ring.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/polygon/voronoi.hpp>

#include "util/Geometry.h"
#include "util/RunInRanges.h"

// Lets the convex hull take `Point` as it is. The macro opens a namespace of Boost, so it must
// stand outside all others.
BOOST_GEOMETRY_REGISTER_POINT_2D(Point, double, boost::geometry::cs::cartesian, x, y)

namespace Plexa::VoronoiUtils {
namespace {

using Diagram = boost::polygon::voronoi_diagram<double>;
using Cell = Diagram::cell_type;
using Edge = Diagram::edge_type;
using Vertex = Diagram::vertex_type;

// The diagram builder takes 32-bit integers, and 2^30 fits into one.
constexpr double kGridSteps = 1 << 30;
constexpr double kMargin = 0.02;

/// The distinct grid points of the locations, and the observations at each.
class Sites {
 public:
  explicit Sites(Locations points);

  int Count() const { return static_cast<int>(positions_.size()); }
  const Point& Position(int site) const { return positions_[site]; }
  /// Ascending.
  std::span<const int> Observations(int site) const {
    // With starts of 0, 2 and 3, site 0 has the observations at 0 and 1, and site 1 the one at 2.
    return std::span(observations_).subspan(starts_[site], starts_[site + 1] - starts_[site]);
  }

  const Box& GridBox() const { return grid_box_; }
  Box LayerBox() const {
    const double margin = kMargin * extent_;
    return {{bounds_.Bmin.x - margin, bounds_.Bmin.y - margin},
            {bounds_.Bmax.x + margin, bounds_.Bmax.y + margin}};
  }
  Point FromGrid(const Point& point) const {
    return {point.x / scale_ + bounds_.Bmin.x, point.y / scale_ + bounds_.Bmin.y};
  }

 private:
  /// Stays on the grid even for coordinates so large that the arithmetic overflows.
  double Steps(double offset) const {
    // If the extent overflows to infinity, the scale is 0 and the product may be no number. The
    // comparison below is then false, which gives step 0.
    const double steps = offset * scale_;
    return steps > 0 ? std::min(steps, kGridSteps) : 0;
  }

  Box bounds_;
  double extent_;
  double scale_;
  Box grid_box_;
  std::vector<Point> positions_;
  std::vector<int> observations_;
  std::vector<int> starts_;  ///< In `observations_`, with its size at the end.
};

Box BoundsOf(Locations points) {
  std::optional<Box> bounds;
  for (const std::optional<Point>& point : points) {
    if (point) bounds = bounds.value_or(Box(*point)) += *point;
  }
  return bounds.value_or(Box());
}

Sites::Sites(Locations points) : bounds_(BoundsOf(points)) {
  extent_ = std::max(bounds_.Width(), bounds_.Height());
  // All points coincide, or there are none. An extent of 1 keeps the scale finite and leaves a box
  // of 0.02 on every side.
  if (extent_ == 0) extent_ = 1;
  scale_ = kGridSteps / extent_;
  const double margin = kMargin * kGridSteps;
  grid_box_ = {{-margin, -margin},
               {Steps(bounds_.Width()) + margin, Steps(bounds_.Height()) + margin}};

  std::vector<std::tuple<int, int, int>> entries;
  for (int obs = 0; obs < std::ssize(points); ++obs) {
    if (!points[obs]) continue;
    entries.emplace_back(static_cast<int>(Steps(points[obs]->x - bounds_.Bmin.x)),
                         static_cast<int>(Steps(points[obs]->y - bounds_.Bmin.y)), obs);
  }
  // Brings equal positions together for the merge below, and puts the observations of a site in
  // ascending order.
  std::ranges::sort(entries);

  for (const auto& [x, y, obs] : entries) {
    if (positions_.empty() || positions_.back() != Point(x, y)) {
      positions_.emplace_back(x, y);
      starts_.push_back(static_cast<int>(observations_.size()));
    }
    observations_.push_back(obs);
  }
  // `Observations` reads the start after a site's own, so the last site needs this one too.
  starts_.push_back(static_cast<int>(observations_.size()));
}

// The builder numbers points in the order of insertion, which `ForEachCell` keeps the same as the
// order of sites.
int SiteOf(const Cell& cell) { return static_cast<int>(cell.source_index()); }

/// Calls `visit(cell, scratch)` for every cell of the diagram, on several threads.
template <class Scratch, class Visit>
void ForEachCell(const Sites& sites, Visit visit) {
  Diagram diagram;
  {
    boost::polygon::default_voronoi_builder builder;
    for (int site = 0; site < sites.Count(); ++site) {
      const Point& position = sites.Position(site);
      builder.insert_point(static_cast<int>(position.x), static_cast<int>(position.y));
    }
    builder.construct(&diagram);
  }
  RunInRanges(static_cast<int>(diagram.num_cells()), [&](int begin, int end) {
    Scratch scratch;
    for (int cell = begin; cell < end; ++cell) {
      scratch.clear();
      visit(diagram.cells()[cell], scratch);
    }
  });
}

/// Goes once round a cell or a vertex. `first` is null for a sole cell.
template <class Visit>
void ForEachEdge(const Edge* first, const Edge* (Edge::*next)() const, Visit visit) {
  if (!first) return;
  const Edge* edge = first;
  do {
    visit(*edge);
    edge = (edge->*next)();
  } while (edge != first);
}

struct Segment {
  Point from;
  Point to;
};

/// The part of the edge that lies within the box, in grid units.
std::optional<Segment> ClipEdge(const Edge& either_half, const Sites& sites) {
  // Always the same half, so that rounding cannot give the two cells different answers.
  const Edge& edge = *std::min(&either_half, either_half.twin());
  const Point& left = sites.Position(SiteOf(*edge.cell()));
  const Point& right = sites.Position(SiteOf(*edge.twin()->cell()));
  // The edge lies on the line halfway between its two sites, at right angles to the line that
  // joins them. For sites at (0, 0) and (4, 0) the middle is (2, 0) and the direction (0, 1),
  // which leads from `vertex0` to `vertex1`. Sites are distinct, so the length is not 0.
  const Point middle((left.x + right.x) / 2, (left.y + right.y) / 2);
  const double length = GenUtils::Distance(left.x, left.y, right.x, right.y);
  const Point direction((left.y - right.y) / length, (right.x - left.x) / length);

  // Farther from the middle than any part of the box. An edge is cut there if it has no end, and
  // also if its end is so remote that clipping from it would lose every digit.
  constexpr double kReach = 2 * kGridSteps;
  const auto end_point = [&](const Vertex* vertex, double endless) {
    const double along =
        vertex ? (vertex->x() - middle.x) * direction.x + (vertex->y() - middle.y) * direction.y
               : endless;
    // A missing vertex never gets here, because its `endless` is exactly `kReach` in size and the
    // comparison is strict.
    if (std::abs(along) < kReach) return Point(vertex->x(), vertex->y());
    const double cut = std::copysign(kReach, along);
    return Point(middle.x + cut * direction.x, middle.y + cut * direction.y);
  };

  Point from = end_point(edge.vertex0(), -kReach);
  Point to = end_point(edge.vertex1(), kReach);
  const auto& [low, high] = sites.GridBox();
  if (!GenUtils::ClipLine(from.x, from.y, to.x, to.y, low.x, low.y, high.x, high.y)) {
    return std::nullopt;
  }
  return Segment{from, to};
}

bool IsOutsideBox(const Vertex& vertex, const Box& box) {
  return GenUtils::ComputeOutCode(vertex.x(), vertex.y(), box.Bmin.x, box.Bmin.y, box.Bmax.x,
                                  box.Bmax.y) != GenUtils::kInside;
}

std::vector<Point> RingOf(const Box& box) {
  return {box.Bmin, {box.Bmin.x, box.Bmax.y}, box.Bmax, {box.Bmax.x, box.Bmin.y}, box.Bmin};
}

}  // namespace

DuplicateGroups FindPointDuplicates(Locations points) {
  const Sites sites(points);
  DuplicateGroups groups;
  for (int site = 0; site < sites.Count(); ++site) {
    const std::span<const int> group = sites.Observations(site);
    if (group.size() > 1) groups.emplace_back(group.begin(), group.end());
  }
  // Sites run from left to right, not by observation. No observation is in two groups, so the
  // first ones settle the order.
  std::ranges::sort(groups);
  return groups;
}

ThiessenPolygons MakePolygons(Locations points) {
  const Sites sites(points);
  ThiessenPolygons polygons{std::vector<std::vector<Point>>(points.size()), sites.LayerBox()};
  if (sites.Count() == 1) {
    for (const int obs : sites.Observations(0)) polygons.rings[obs] = RingOf(polygons.box);
    return polygons;
  }

  using Corners = boost::geometry::model::multi_point<Point>;
  ForEachCell<Corners>(sites, [&](const Cell& cell, Corners& corners) {
    ForEachEdge(cell.incident_edge(), &Edge::next, [&](const Edge& edge) {
      if (const std::optional<Segment> part = ClipEdge(edge, sites)) {
        corners.insert(corners.end(), {part->from, part->to});
      }
    });
    // Of two sites, each has a single edge, whose hull without this point would have no area.
    corners.push_back(sites.Position(SiteOf(cell)));

    // In grid units, since the hull's tolerance would swallow the cells of a tiny layer.
    boost::geometry::model::ring<Point> ring;
    boost::geometry::convex_hull(corners, ring);
    for (Point& corner : ring) corner = sites.FromGrid(corner);
    for (const int obs : sites.Observations(SiteOf(cell))) polygons.rings[obs] = ring;
  });
  return polygons;
}

GalArray PointsToContiguity(Locations points, Contiguity contiguity) {
  const Sites sites(points);
  GalArray gal(points.size());
  ForEachCell<std::vector<int>>(sites, [&](const Cell& cell, std::vector<int>& near) {
    const auto add_cell_of = [&](const Edge& edge) {
      const std::span<const int> others = sites.Observations(SiteOf(*edge.cell()));
      near.insert(near.end(), others.begin(), others.end());
    };
    const std::span<const int> own = sites.Observations(SiteOf(cell));
    // Duplicates of a site are neighbours through this. It also puts each observation in its own
    // list, hence the size less 1 below.
    near.assign(own.begin(), own.end());
    ForEachEdge(cell.incident_edge(), &Edge::next, [&](const Edge& edge) {
      if (ClipEdge(edge, sites)) add_cell_of(*edge.twin());
      const Vertex* const corner = edge.vertex0();
      // On the way round a cell, each of its corners is the `vertex0` of one edge, so looking at
      // that end is enough. Where four cells meet in one corner, this adds the one diagonally
      // opposite, with which the cell shares no edge.
      if (contiguity == Contiguity::queen && corner && !IsOutsideBox(*corner, sites.GridBox())) {
        ForEachEdge(corner->incident_edge(), &Edge::rot_next, add_cell_of);
      }
    });
    std::ranges::sort(near);
    // A cell met through an edge is met again through the corners at its ends.
    near.erase(std::unique(near.begin(), near.end()), near.end());

    for (const int obs : own) {
      gal[obs].SetSize(static_cast<int>(near.size()) - 1);
      for (const int other : near) {
        if (other != obs) gal[obs].Push(other);
      }
    }
  });
  return gal;
}

}  // namespace Plexa::VoronoiUtils
