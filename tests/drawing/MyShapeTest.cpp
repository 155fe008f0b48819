#include <gmock/gmock.h>

#include "drawing/MyCircle.h"
#include "drawing/MyPoint.h"
#include "drawing/MyPolyLine.h"
#include "drawing/MyPolygon.h"
#include "drawing/MyRay.h"
#include "drawing/MyRectangle.h"
#include "drawing/MyText.h"
#include "support/PolygonRecord.h"

using testing::ElementsAre;

namespace {

/// Asks a clone of the transformed shape, which also shows that a clone keeps its pixels.
void ExpectHits(MyShape&& shape, const MyScaleTrans& trans, const std::vector<wxPoint>& hits,
                const std::vector<wxPoint>& misses) {
  shape.applyScaleTrans(trans);
  const auto clone = shape.clone();
  for (const wxPoint& p : hits) EXPECT_TRUE(clone->pointWithin(p)) << testing::PrintToString(p);
  for (const wxPoint& p : misses) EXPECT_FALSE(clone->pointWithin(p)) << testing::PrintToString(p);
}

TEST(MyShape, EachKindIsHitInItsOwnWay) {
  const MyScaleTrans tenfold{10, -10, 5, 100};
  ExpectHits(MyPoint(100, 100), {}, {{102, 98}, {98, 102}}, {{103, 100}, {100, 97}});
  ExpectHits(MyCircle({0, 0}, 2, true), tenfold, {{25, 100}, {17, 116}}, {{26, 100}, {20, 115}});
  ExpectHits(MyCircle({0, 0}, 2, false), tenfold, {{7, 100}}, {{8, 100}});
  ExpectHits(MyRectangle({0, 0}, {10, 5}), tenfold, {{105, 50}, {5, 100}}, {{106, 75}, {50, 49}});
  ExpectHits(MyRay({0, 0}, 90, 10), tenfold, {{5, 110}}, {{5, 89}});
  ExpectHits(MyPolyLine({{0, 0}, {100, 0}, {100, 50}}), {}, {{50, 3}, {-3, 0}, {97, 30}},
             {{50, 4}, {-4, 0}, {50, 25}});
}

TEST(MyShape, AssignmentCopiesAttributesOnlyWhereThereAreSome) {
  MyPolyLine line;
  line.setNudge(3, 4);
  line = MyPolyLine(0, 0, 10, 20);
  EXPECT_THAT(line.points(), ElementsAre(wxPoint(0, 0), wxPoint(10, 20)));
  EXPECT_EQ(line.GetCenterO(), Point(5, 10));
  EXPECT_EQ(line.getYNudge(), 4);

  MyPolyLine copy = line;
  copy.setNudge(5, 6);
  EXPECT_EQ(line.getXNudge(), 3);
  line = copy;
  EXPECT_EQ(line.getXNudge(), 5);
}

TEST(MyShape, AnEmptyOneIsNeverHit) {
  const MyScaleTrans origin_in_sight{1, -1, 50, 50};
  const auto no_rings = PolygonRecord({});
  Shapefile::PointContents no_point;
  no_point.shape_type = Shapefile::NULL_SHAPE;
  const std::unique_ptr<MyShape> shapes[] = {MyPolygon(no_rings).clone(), MyPoint(no_point).clone(),
                                             MyPolyLine(std::vector<Point>()).clone()};
  for (const auto& shape : shapes) {
    shape->applyScaleTrans(origin_in_sight);
    EXPECT_FALSE(shape->pointWithin({50, 50}));
    EXPECT_EQ(shape->GetCenter(), kNowhere);
  }
}

TEST(MyShape, EdgesKeepTheirCourseAtAnyZoom) {
  for (const double zoom : {1e3, 1e5, 1e8, 1e12}) {
    SCOPED_TRACE(zoom);
    // The edge rises by one in two through (100, 100); its ends are far away and unevenly so.
    const MyScaleTrans trans{zoom, -zoom, 100, 100};
    ExpectHits(MyPolygon({{-2, -1}, {6, 3}, {6, -9}}), trans, {{0, 152}, {200, 52}},
               {{0, 148}, {200, 48}});
    ExpectHits(MyPolyLine({{-2, -1}, {6, 3}, {6, -9}}), trans, {{0, 150}, {200, 50}},
               {{0, 144}, {200, 56}});
    ExpectHits(MyCircle({3, -4}, 5, true), trans, {{102, 102}}, {{98, 98}});
    ExpectHits(MyPolygon(SquareRing(-1, -1, 2)), trans, {{0, 0}, {200, 200}}, {});
    ExpectHits(MyPolygon(SquareRing(1, 1, 2)), trans, {}, {{100, 100}});
  }
}

TEST(MyPolygon, IsHitRingByRing) {
  // Joined into one ring, the three corners would enclose the water between them.
  const auto islands = PolygonRecord({SquareRing(0, 0, 30),
                                      SquareRing(10, 10, 10),
                                      {},
                                      SquareRing(100, 0, 10),
                                      SquareRing(100, 100, 10)});
  ExpectHits(MyPolygon(islands), {}, {{5, 25}, {105, 5}, {105, 105}}, {{15, 15}, {80, 40}});
}

TEST(MyPolygon, ShrinksToItsCentreAndGrowsBack) {
  MyPolygon polygon(SquareRing(0, 0, 50));
  polygon.applyScaleTrans({0.01, -0.01, 70.25, 80.75});
  EXPECT_TRUE(polygon.all_points_same_xy());
  EXPECT_THAT(polygon.points(), ElementsAre(wxPoint(70, 80)));
  EXPECT_TRUE(polygon.pointWithin({70, 80}));
  EXPECT_FALSE(polygon.pointWithin({25, 25}));

  polygon.applyScaleTrans({});
  EXPECT_FALSE(polygon.all_points_same_xy());
  EXPECT_TRUE(polygon.pointWithin({25, 25}));
}

TEST(MyText, StartsWhereItsAlignmentAndAngleRequire) {
  const wxSize extent(40, 10);
  using enum MyText::HorizAlignment;
  using enum MyText::VertAlignment;
  EXPECT_EQ(MyText::calcRefPoint(extent, {100, 100}, 0, h_left, v_top), wxPoint(100, 100));
  EXPECT_EQ(MyText::calcRefPoint(extent, {100, 100}, 0, h_center, v_center), wxPoint(80, 95));
  EXPECT_EQ(MyText::calcRefPoint(extent, {100, 100}, 0, h_right, v_bottom), wxPoint(60, 90));
  EXPECT_EQ(MyText::calcRefPoint(extent, {50, 200}, 90, h_center, v_bottom), wxPoint(39, 219));
}

TEST(MyText, TurnsWithAnUnevenTransform) {
  const struct {
    double model_degs;
    MyScaleTrans trans;
    double screen_degs;
  } cases[] = {{0, {2, -1}, 0}, {45, {2, -1}, 26.565}, {-45, {2, -1}, 333.435}, {45, {0, 0}, 45}};
  for (const auto& [model_degs, trans, screen_degs] : cases) {
    MyText text("label", wxFont(), {0, 0}, model_degs);
    text.applyScaleTrans(trans);
    EXPECT_NEAR(text.degs_rot, screen_degs, 1e-3);
  }
}

}  // namespace
