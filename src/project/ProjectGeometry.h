#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "io/ShapefileModel.h"
#include "util/Coordinates.h"
#include "util/Point.h"
#include "weights/GalElement.h"
#include "weights/VoronoiUtils.h"

enum class CenterKind { mean_center, centroid };

/// A layer that has no files yet.
struct DerivedLayer {
  Shapefile::Index index;
  Shapefile::Main main;
};

/// The first observation of each one's group of duplicates, counted from 1.
struct DuplicateIds {
  std::vector<std::int64_t> values;
  std::vector<bool> undefined;  ///< For those in no group, whose value is -1.
};

/// What is derived from a project's shapes, worked out when it is first asked for. Everything goes
/// by observation, and is empty while there are no shapes.
///
/// A record without points has its centres at (0, 0) here. Wherever it meets the user it has none:
/// its cells are undefined, its record in a layer of centres is a null shape, no map or cartogram
/// draws it, and it takes no part in the Thiessen polygons, which are those of the centroids.
class ProjectGeometry {
 public:
  /// The layer must outlive this. It may be empty, and be filled later.
  explicit ProjectGeometry(const Shapefile::Main& layer) : layer_(layer) {}

  const std::vector<Point>& GetMeanCenterPoints();
  const std::vector<Point>& GetCentroidPoints();
  Coordinates GetMeanCenters();
  Coordinates GetCentroids();
  /// The centres of the records that have points; those of the others are NaN, as they have no
  /// location.
  Coordinates GetLocatedCenters(CenterKind kind);
  /// The centres of the records that have points, and nothing for the others.
  std::vector<std::optional<Point>> LocatedCenters(CenterKind kind);
  /// Their centroids.
  std::vector<std::optional<Point>> Locations();

  const Plexa::VoronoiUtils::ThiessenPolygons& GetVoronoiPolygons();
  const GalArray& GetVoronoiRookNeighborGal();
  // These two are not kept.
  GalArray GetVoronoiRookNeighborMap();
  GalArray GetVoronoiQueenNeighborMap();

  bool HasDuplicatePoints();
  DuplicateIds GetDuplicateIds();
  /// Whether to warn the user of duplicate points now: true at most once.
  [[nodiscard]] bool TakeDuplicatesWarning();

  DerivedLayer BuildCentersLayer(CenterKind kind);
  DerivedLayer BuildVoronoiLayer();

 private:
  /// Whether `cache` has yet to be filled from the layer.
  template <class Cache>
  bool IsStale(const Cache& cache) const {
    return cache.size() != layer_.records.size();
  }

  const Shapefile::Main& layer_;
  std::vector<Point> mean_centers_;
  std::vector<Point> centroids_;
  Plexa::VoronoiUtils::ThiessenPolygons voronoi_polygons_;
  GalArray voronoi_rook_nbr_gal_;
  bool duplicates_warning_shown_ = false;
};
