/*
 * Measures each reference polygon's area and centres and compares them with stored values. The
 * centroid is reached by two routes, from the whole record and from its rings sorted into
 * polygons, and both must agree with the same reference.
 */
#include <gtest/gtest.h>

#include "drawing/PolygonGeometry.h"
#include "io/PolygonRings.h"
#include "support/ReferenceLayer.h"

namespace {

NamedValues Measure(const Shapefile::PolygonContents& polygon) {
  // Outer rings run clockwise, and holes against them.
  double area = 0;
  // Clockwise rings have a negative signed area, so subtracting adds outer rings and takes holes
  // away: an outer ring of -10 and a hole of +2 give 8.
  for (int i = 0; i < polygon.num_parts(); ++i) area -= CalcSignedAreaOfPoints(polygon.Part(i));

  const Point mean = CalcPolygonMeanCenter(polygon);
  // Takes the first ring alone, so it differs from the whole centroid when other rings carry
  // weight.
  const Point of_first_ring = CalcCentroidOfPoints(polygon.Part(0));
  const Point of_whole = CalcPolygonCentroid(polygon);
  return {
      {"rings", polygon.num_parts()},
      {"points", polygon.num_points()},
      {"area", area},
      {"mean_x", mean.x},
      {"mean_y", mean.y},
      {"ring1_x", of_first_ring.x},
      {"ring1_y", of_first_ring.y},
      {"centroid_x", of_whole.x},
      {"centroid_y", of_whole.y},
  };
}

TEST(ReferencePolygons, HaveTheirAreasAndCentres) {
  ForEachReferenceLayer({"centres.csv"}, [](const ReferenceLayer& layer) {
    const Shapefile::Main shapes = layer.Shapes();
    for (const auto& [record, expected] : layer.Observations("centres.csv")) {
      SCOPED_TRACE("record " + std::to_string(record));
      const auto* polygon = shapes.records.at(record).As<Shapefile::PolygonContents>();
      ASSERT_TRUE(polygon);
      ExpectAgreement(Measure(*polygon), expected, kTightTolerance);

      const Point of_polygons =
          PolygonRings::AreaWeightedCenter(PolygonRings::RecordToPolygons(*polygon));
      ExpectAgreement({{"centroid_x", of_polygons.x}, {"centroid_y", of_polygons.y}}, expected,
                      kTightTolerance);
      // A record of one ring keeps the centroid that it always had, to the last digit.
      if (polygon->num_parts() == 1) {
        EXPECT_EQ(CalcPolygonCentroid(*polygon), CalcCentroidOfPoints(polygon->points));
      }
    }
  });
}

}  // namespace
