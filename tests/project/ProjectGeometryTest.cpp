/*
 * Builds small point and polygon layers in memory, or loads the islands layer from a temporary
 * folder, and checks the centres, Thiessen cells, neighbours and duplicates that ProjectGeometry
 * derives from them. ProjectGeometry refers to the layer it is given rather than copying it, so
 * the layer must outlive it and may be filled later. Derived layers of centres are checked by
 * reading them back through a second ProjectGeometry. Null records keep their place in the
 * results, so record numbers stay the same from layer to cells.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "io/ShapefileBuilder.h"
#include "io/ShapefileFormat.h"
#include "io/ShapefileWriter.h"
#include "project/ProjectGeometry.h"
#include "project/ProjectLoading.h"
#include "support/Gal.h"
#include "support/IslandsLayer.h"
#include "support/PolygonRecord.h"
#include "support/TempFolder.h"
#include "util/StagedFiles.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Optional;

Shapefile::Main Polygons(const std::vector<std::vector<Point>>& rings) {
  DerivedLayer layer;
  Shapefile::BuildPolygonLayer(rings, Box(), layer.index, layer.main);
  // A member of a local object is not moved implicitly on return, so without std::move the layer
  // would be copied.
  return std::move(layer.main);
}

Shapefile::Main Points(const Coordinates& points) {
  DerivedLayer layer;
  Shapefile::BuildPointLayer(points.x, points.y, layer.index, layer.main);
  return std::move(layer.main);
}

TEST(ProjectGeometry, TellsMeanCentresFromCentroids) {
  const Shapefile::Main layer = Polygons({SquareRing(0, 10, 5), {}});
  ProjectGeometry geometry(layer);
  // The closed ring holds its first corner twice, and the mean counts both: x is (0 + 0 + 5 + 5 +
  // 0) / 5 = 2. The centroid is that of the area, the middle of the square. The empty ring gives a
  // null record, whose centre is Point().
  EXPECT_THAT(geometry.GetMeanCenterPoints(), ElementsAre(Point(2, 12), Point()));
  EXPECT_THAT(geometry.GetCentroidPoints(), ElementsAre(Point(2.5, 12.5), Point()));

  for (const auto& [kind, center] : {std::pair(CenterKind::mean_center, Point(2, 12)),
                                     std::pair(CenterKind::centroid, Point(2.5, 12.5))}) {
    const DerivedLayer centers = geometry.BuildCentersLayer(kind);
    EXPECT_THAT(ProjectGeometry(centers.main).GetCentroidPoints(), ElementsAre(center, Point()));
    EXPECT_TRUE(centers.main.records[1].contents_p->IsNull());
    // Only one centre is located, so the box shrinks to it. A null record counted as (0, 0) would
    // stretch it to the origin.
    EXPECT_EQ(GetBox(centers.main.header), Box(center, center));
  }
}

auto IsNear(const Point& point) {
  return FieldsAre(DoubleNear(point.x, 1e-12), DoubleNear(point.y, 1e-12));
}

// Every use of the centroids: the map's, Add Centroids', the weights', the cartogram's, the
// Thiessen polygons' and the saved layer's.
TEST(ProjectGeometry, PlacesARecordOfSeveralPartsAtTheCentroidOfItsArea) {
  const TempFolder folder;
  const auto project = LoadShapefileProject(WriteIslandsLayer(folder)).project;
  ASSERT_TRUE(project);
  ProjectGeometry& geometry = project->GetGeometry();
  const auto& [state, east, west] = kIslandsCentroids;

  EXPECT_THAT(geometry.GetCentroidPoints(), ElementsAre(IsNear(state), IsNear(east), IsNear(west)));
  EXPECT_THAT(geometry.Locations(),
              ElementsAre(Optional(IsNear(state)), Optional(IsNear(east)), Optional(IsNear(west))));
  const Coordinates located = geometry.GetLocatedCenters(CenterKind::centroid);
  EXPECT_THAT(located.x, ElementsAre(DoubleNear(state.x, 1e-12), east.x, west.x));
  EXPECT_THAT(located.y, ElementsAre(DoubleNear(state.y, 1e-12), east.y, west.y));
  const DerivedLayer saved = geometry.BuildCentersLayer(CenterKind::centroid);
  EXPECT_THAT(ProjectGeometry(saved.main).GetCentroidPoints(),
              ElementsAre(IsNear(state), IsNear(east), IsNear(west)));

  // At the key, the state would be a neighbour of the eastern square alone.
  EXPECT_EQ(geometry.GetVoronoiRookNeighborMap(), Gal({{1, 2}, {0}, {0}}));
  EXPECT_EQ(geometry.GetVoronoiRookNeighborGal(), Gal({{1, 2}, {0}, {0}}));
}

TEST(ProjectGeometry, FollowsALayerThatIsFilledLater) {
  Shapefile::Main layer;
  ProjectGeometry geometry(layer);
  // Asked while the layer is empty, so that a result kept from now would show as wrong once the
  // layer is filled.
  EXPECT_TRUE(geometry.GetMeanCenters().x.empty());
  EXPECT_TRUE(geometry.GetVoronoiPolygons().rings.empty());
  EXPECT_TRUE(geometry.GetVoronoiRookNeighborGal().empty());
  EXPECT_FALSE(geometry.TakeDuplicatesWarning());

  layer = Points({{4, 7, 9, 7}, {1, 1, 1, 1}});
  EXPECT_THAT(geometry.GetMeanCenters().x, ElementsAre(4, 7, 9, 7));
  EXPECT_EQ(geometry.GetVoronoiPolygons().rings.size(), 4u);
  // Records 1 and 3 both lie at (7, 1). They are neighbours of each other and share the neighbours
  // 0 and 2.
  EXPECT_EQ(geometry.GetVoronoiRookNeighborGal(), Gal({{1, 3}, {0, 2, 3}, {1, 3}, {0, 1, 2}}));

  EXPECT_TRUE(geometry.TakeDuplicatesWarning());
  EXPECT_FALSE(geometry.TakeDuplicatesWarning());
  EXPECT_THAT(geometry.GetDuplicateIds().values, ElementsAre(-1, 2, -1, 2));
  EXPECT_THAT(geometry.GetDuplicateIds().undefined, ElementsAre(true, false, true, false));
}

TEST(ProjectGeometry, LeavesNullRecordsOutOfTheThiessenPolygons) {
  Shapefile::Main points = Points({{0, 100, 0, 150}, {0, 100, 0, 100}});
  // The coordinates stay (0, 0) in both records, so counting them in spite of their type would
  // report duplicate points.
  for (const int record : {0, 2}) points.records[record].contents_p->shape_type = {};
  Shapefile::Main polygons = Polygons({{}, SquareRing(99, 99, 2), {}, SquareRing(149, 99, 2)});

  for (const Shapefile::Main* layer : {&points, &polygons}) {
    ProjectGeometry geometry(*layer);
    EXPECT_FALSE(geometry.HasDuplicatePoints());
    EXPECT_EQ(geometry.GetVoronoiQueenNeighborMap(), Gal({{}, {3}, {}, {1}}));

    const DerivedLayer cells = geometry.BuildVoronoiLayer();
    // The sites are (100, 100) and (150, 100) in both layers, so one box fits both: it reaches 1
    // beyond the sites on each side.
    EXPECT_EQ(GetBox(cells.main.header), Box({99, 99}, {151, 101}));
    EXPECT_TRUE(cells.main.records[0].contents_p->IsNull());
    const TempFolder folder;
    StagedFiles files;
    EXPECT_TRUE(WritePolygonMain(files, folder.Path("cells.shp"), cells.main));
  }
}

}  // namespace
