#include <gmock/gmock.h>

#include "drawing/Brush.h"
#include "drawing/MyPoint.h"
#include "drawing/MyPolygon.h"
#include "drawing/ShapeIndex.h"

namespace {

using enum BrushType;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Brush, HitsCentres) {
  const struct {
    Brush brush;
    wxPoint center;
    bool hit;
  } cases[] = {
      {{rectangle, {30, 40}, {10, 20}}, {10, 40}, true},
      {{rectangle, {30, 40}, {10, 20}}, {30, 20}, true},
      {{rectangle, {30, 40}, {10, 20}}, {31, 30}, false},
      {{rectangle, {30, 40}, {10, 20}}, {20, 19}, false},
      {{circle, {0, 0}, {3, 4}}, {-5, 0}, true},
      {{circle, {0, 0}, {3, 4}}, {5, 1}, false},
      {{line, {0, 0}, {80, 60}}, {45, 30}, true},  // 3 from the line.
      {{line, {0, 0}, {80, 60}}, {46, 30}, false},
      {{line, {0, 0}, {80, 60}}, {81, 61}, false},
      {{line, {0, 10}, {80, 10}}, {40, 10}, true},
      {{line, {0, 10}, {80, 10}}, {40, 11}, false},
  };
  for (const auto& [brush, center, hit] : cases) {
    EXPECT_EQ(brush.HitsCenter(center), hit) << testing::PrintToString(center);
  }
}

TEST(Brush, HitsTheCirclesThatItMeets) {
  const struct {
    Brush brush;
    wxRealPoint center;
    bool hit;
  } cases[] = {
      {{click, {10, 10}, {}}, {13, 14}, true},
      {{click, {10, 10}, {}}, {14, 14}, false},
      {{circle, {0, 0}, {10, 0}}, {0, 15}, true},
      {{circle, {0, 0}, {10, 0}}, {0, 16}, false},
      {{rectangle, {40, 30}, {0, 0}}, {20, 15}, true},
      {{rectangle, {40, 30}, {0, 0}}, {20, -5}, true},
      {{rectangle, {40, 30}, {0, 0}}, {43, 34}, true},
      {{rectangle, {40, 30}, {0, 0}}, {44, 34}, false},  // Only its box meets the corner.
      {{line, {0, 0}, {100, 0}}, {50, 5}, true},
      {{line, {0, 0}, {100, 0}}, {50, -6}, false},
      {{line, {0, 0}, {100, 0}}, {105, 0}, true},
      {{line, {0, 0}, {100, 0}}, {106, 0}, false},
  };
  for (const auto& [brush, center, hit] : cases) {
    EXPECT_EQ(brush.HitsCircle(center, 5), hit) << testing::PrintToString(center);
  }
}

TEST(Brush, HitsThePolyLinesThatItCrosses) {
  const MyPolyLine path({{10, 10}, {50, 10}, {50, 60}});
  const struct {
    Brush brush;
    bool hit;
  } cases[] = {
      {{rectangle, {0, 0}, {100, 100}}, false},  // It lies wholly inside.
      {{rectangle, {40, 50}, {60, 100}}, true}, {{rectangle, {0, 0}, {20, 20}}, true},
      {{rectangle, {20, 20}, {40, 50}}, false}, {{line, {40, 30}, {60, 40}}, true},
      {{line, {10, 30}, {45, 40}}, false},      {{circle, {30, 40}, {30, 60}}, true},
      {{circle, {30, 40}, {30, 59}}, false},    {{click, {30, 13}, {}}, true},
      {{click, {30, 14}, {}}, false},
  };
  for (const auto& [brush, hit] : cases) {
    EXPECT_EQ(brush.HitsPolyLine(path), hit) << testing::PrintToString(brush.rect());
  }
}

TEST(ShapeIndex, APolygonIsClickedAnywhereButBrushedByItsCentre) {
  ShapeList shapes;
  AddShape(shapes, MyPolygon({{0, 0}, {90, 0}, {0, 90}}));
  const ShapeIndex index(shapes, ShpsType::polygons, {100, 100});

  EXPECT_TRUE(index.IsHit(0, {click, {70, 5}, {}}));
  EXPECT_FALSE(index.IsHit(0, {click, {70, 70}, {}}));
  EXPECT_FALSE(index.IsHit(0, {rectangle, {31, 0}, {90, 90}}));
  EXPECT_TRUE(index.IsHit(0, {rectangle, {29, 29}, {31, 31}}));
  EXPECT_THAT(index.Hovered({70, 5}), ElementsAre(0));
}

TEST(ShapeIndex, HoversOverTheFirstElevenPointsNearby) {
  ShapeList shapes;
  AddShape(shapes, MyPoint(80, 80));
  for (int i = 0; i < 15; ++i) AddShape(shapes, MyPoint(10, 10));
  const ShapeIndex index(shapes, ShpsType::points, {100, 100});

  EXPECT_THAT(index.Hovered({14, 10}), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
  EXPECT_THAT(index.Hovered({13, 13}), IsEmpty());
}

}  // namespace
