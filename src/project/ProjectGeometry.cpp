/*
 * Derives centres, Thiessen polygons, neighbors and duplicates from a layer that is held by
 * reference and may be filled later. The centres of all records are computed and kept first;
 * `LocatedCenters` then blanks those of records without points, and the polygons, contiguity and
 * duplicates start from that result. A cache counts as filled when it has as many entries as the
 * layer has records, so the results must stay in step with the records, one entry for each.
 */
#include "project/ProjectGeometry.h"

#include <limits>
#include <span>

#include "drawing/PolygonGeometry.h"
#include "io/ShapefileBuilder.h"

using namespace Plexa::VoronoiUtils;
using Shapefile::PointContents;
using Shapefile::PolygonContents;

namespace {

// `of_polygon` chooses the kind of centre and is not used for points, whose coordinates are taken
// as they are. A record that is neither a point nor a polygon would add no entry and shift those
// after it.
std::vector<Point> CentersOf(const Shapefile::Main& layer,
                             Point (*of_polygon)(const PolygonContents&)) {
  std::vector<Point> centers;
  centers.reserve(layer.records.size());
  for (const Shapefile::MainRecord& record : layer.records) {
    if (const auto* point = record.As<PointContents>()) {
      centers.emplace_back(point->x, point->y);
    } else if (const auto* polygon = record.As<PolygonContents>()) {
      centers.push_back(of_polygon(*polygon));
    }
  }
  return centers;
}

// A polygon record is judged by its list of points, any other by whether its contents are null.
bool HasPoints(const Shapefile::MainRecord& record) {
  const auto* polygon = record.As<PolygonContents>();
  return polygon ? !polygon->points.empty() : !record.contents_p->IsNull();
}

Coordinates AsColumns(std::span<const Point> points) {
  Coordinates columns;
  for (const Point& point : points) {
    columns.x.push_back(point.x);
    columns.y.push_back(point.y);
  }
  return columns;
}

}  // namespace

// The reference is to the cache itself, so its elements last only until the cache is filled again,
// after the number of records has changed.
const std::vector<Point>& ProjectGeometry::GetMeanCenterPoints() {
  if (IsStale(mean_centers_)) mean_centers_ = CentersOf(layer_, CalcPolygonMeanCenter);
  return mean_centers_;
}

const std::vector<Point>& ProjectGeometry::GetCentroidPoints() {
  if (IsStale(centroids_)) centroids_ = CentersOf(layer_, CalcPolygonCentroid);
  return centroids_;
}

Coordinates ProjectGeometry::GetMeanCenters() { return AsColumns(GetMeanCenterPoints()); }

Coordinates ProjectGeometry::GetCentroids() { return AsColumns(GetCentroidPoints()); }

Coordinates ProjectGeometry::GetLocatedCenters(CenterKind kind) {
  Coordinates centers;
  for (const std::optional<Point>& center : LocatedCenters(kind)) {
    centers.x.push_back(center ? center->x : std::numeric_limits<double>::quiet_NaN());
    centers.y.push_back(center ? center->y : std::numeric_limits<double>::quiet_NaN());
  }
  return centers;
}

// Starts with nothing for each observation and fills in those with points, so positions still
// match the records. Without this step, all records without points would share (0, 0) and look
// like duplicates of each other.
std::vector<std::optional<Point>> ProjectGeometry::LocatedCenters(CenterKind kind) {
  const std::vector<Point>& centers =
      kind == CenterKind::mean_center ? GetMeanCenterPoints() : GetCentroidPoints();
  std::vector<std::optional<Point>> located(centers.size());
  for (std::size_t obs = 0; obs < centers.size(); ++obs) {
    if (HasPoints(layer_.records[obs])) located[obs] = centers[obs];
  }
  return located;
}

const ThiessenPolygons& ProjectGeometry::GetVoronoiPolygons() {
  // With no records the empty cache already matches, so nothing is computed for an empty layer.
  if (IsStale(voronoi_polygons_.rings)) voronoi_polygons_ = MakePolygons(Locations());
  return voronoi_polygons_;
}

const GalArray& ProjectGeometry::GetVoronoiRookNeighborGal() {
  if (IsStale(voronoi_rook_nbr_gal_)) voronoi_rook_nbr_gal_ = GetVoronoiRookNeighborMap();
  return voronoi_rook_nbr_gal_;
}

GalArray ProjectGeometry::GetVoronoiRookNeighborMap() {
  return PointsToContiguity(Locations(), Contiguity::rook);
}

GalArray ProjectGeometry::GetVoronoiQueenNeighborMap() {
  return PointsToContiguity(Locations(), Contiguity::queen);
}

bool ProjectGeometry::HasDuplicatePoints() { return !FindPointDuplicates(Locations()).empty(); }

DuplicateIds ProjectGeometry::GetDuplicateIds() {
  const std::size_t num_obs = layer_.records.size();
  DuplicateIds ids{std::vector<std::int64_t>(num_obs, -1), std::vector<bool>(num_obs, true)};
  for (const std::vector<int>& group : FindPointDuplicates(Locations())) {
    for (const int obs : group) {
      // Group members count from 0 and the ids from 1: a group of observations 2 and 5 gives both
      // the value 3, while observations in no group keep -1 and stay undefined.
      ids.values[obs] = group.front() + 1;
      ids.undefined[obs] = false;
    }
  }
  return ids;
}

bool ProjectGeometry::TakeDuplicatesWarning() {
  if (duplicates_warning_shown_) return false;
  // Set only when duplicates are found. While there are none, the next call searches again, which
  // matters if the layer is filled in between.
  duplicates_warning_shown_ = HasDuplicatePoints();
  return duplicates_warning_shown_;
}

DerivedLayer ProjectGeometry::BuildCentersLayer(CenterKind kind) {
  DerivedLayer layer;
  Shapefile::BuildPointLayer(LocatedCenters(kind), layer.index, layer.main);
  return layer;
}

DerivedLayer ProjectGeometry::BuildVoronoiLayer() {
  // Binds to the cached polygons without copying them; the new layer is built from them and the
  // cache stays as it was.
  const auto& [rings, box] = GetVoronoiPolygons();
  DerivedLayer layer;
  Shapefile::BuildPolygonLayer(rings, box, layer.index, layer.main);
  return layer;
}

std::vector<std::optional<Point>> ProjectGeometry::Locations() {
  return LocatedCenters(CenterKind::centroid);
}
