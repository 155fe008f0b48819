#include <gmock/gmock.h>

#include "drawing/PolygonGeometry.h"
#include "support/PolygonRecord.h"

using testing::DoubleNear;
using testing::FieldsAre;

namespace {

TEST(PolygonGeometry, FindsAreaAndCentroid) {
  const struct {
    const char* name;
    std::vector<Point> ring;
    double area;
    Point centroid;
  } cases[] = {
      {"closed", SquareRing(0, 0, 1), 1, {0.5, 0.5}},
      {"open and clockwise", {{1, 1}, {1, 4}, {7, 1}}, -9, {3, 2}},
      {"concave", {{3, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}, {3, 0}}, 5, {1.1, 1.1}},
      {"a plot in metres", SquareRing(612345.678, 4712345.678, 2), 4, {612346.678, 4712346.678}},
      {"on a line", {{3, 3}, {1, 1}, {2, 2}}, 0, {3, 3}},
      {"two points", {{3, 4}, {1, 1}}, 0, {3, 4}},
      {"none", {}, 0, {0, 0}},
  };
  for (const auto& [name, ring, area, centroid] : cases) {
    EXPECT_NEAR(CalcSignedAreaOfPoints(ring), area, 1e-8) << name;
    EXPECT_THAT(CalcCentroidOfPoints(ring),
                FieldsAre(DoubleNear(centroid.x, 1e-8), DoubleNear(centroid.y, 1e-8)))
        << name;
  }
}

TEST(PolygonGeometry, TakesTheCentroidOfTheFirstRingAndTheMeanOfEveryVertex) {
  const auto record = PolygonRecord({SquareRing(0, 0, 10), SquareRing(20, 0, 5)});
  EXPECT_EQ(CalcPolygonCentroid(record), Point(5, 5));
  EXPECT_EQ(CalcPolygonMeanCenter(record), Point(13, 3));

  EXPECT_EQ(CalcPolygonCentroid(PolygonRecord({{}, SquareRing(0, 0, 10)})), Point(5, 5));
  EXPECT_EQ(CalcPolygonCentroid(PolygonRecord({})), Point(0, 0));
  EXPECT_EQ(CalcPolygonMeanCenter(PolygonRecord({})), Point(0, 0));
}

TEST(PointInPolygon, GivesASharedEdgeToOneSide) {
  const wxPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (const wxPoint in : {wxPoint(5, 5), {0, 5}, {5, 0}}) EXPECT_TRUE(PointInPolygon(in, square));
  for (const wxPoint out : {wxPoint(10, 5), {5, 10}}) EXPECT_FALSE(PointInPolygon(out, square));
  EXPECT_FALSE(PointInPolygon({0, 0}, {}));
}

TEST(PointInPolygon, HoldsWhereProductsPassThirtyTwoBits) {
  const wxPoint above_diagonal[] = {{-60'000, -60'000}, {60'000, 60'000}, {60'000, -60'000}};
  EXPECT_TRUE(PointInPolygon({101, 100}, above_diagonal));
  EXPECT_FALSE(PointInPolygon({99, 100}, above_diagonal));
}

}  // namespace
