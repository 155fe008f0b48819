#include <cmath>

#include <gmock/gmock.h>

#include "drawing/MyScaleTrans.h"

using testing::DoubleEq;
using testing::FieldsAre;

namespace {

constexpr ScreenMargins kMargins{20, 20, 20, 20};
constexpr ScreenSize kScreen{800, 600};

TEST(MyScaleTrans, TruncatesTowardZeroAndKeepsPixelsInRange) {
  const MyScaleTrans identity;
  EXPECT_EQ(identity.transform({10.7, -3.2}), wxPoint(10, -3));
  EXPECT_EQ(identity.transform({1e300, -INFINITY}), wxPoint(kFarPixel, -kFarPixel));
  EXPECT_EQ(identity.transform({NAN, NAN}), kNowhere);
}

TEST(MyScaleTrans, FitsABoxBetweenTheMargins) {
  const Box wide({0, 0}, {100, 50});
  const struct {
    const char* name;
    Box box;
    ScreenMargins margins;
    bool fixed_aspect_ratio;
    ScreenSize target;
    MyScaleTrans expected;
  } cases[] = {
      {"centred vertically", wide, kMargins, true, {}, {7.6, -7.6, 20, 490}},
      {"centred horizontally", {{10, 20}, {60, 120}}, kMargins, true, {}, {5.6, -5.6, 204, 692}},
      {"stretched", wide, kMargins, false, {}, {7.6, -11.2, 20, 580}},
      {"uneven margins", wide, {10, 90, 60, 40}, false, {}, {7, -10, 60, 510}},
      {"small target", wide, kMargins, false, {700, 500}, {7, -10, 50, 550}},
      {"target a pixel over", wide, kMargins, false, {761, 561}, {7.61, -11.22, 19.5, 580.5}},
      {"target too large", wide, kMargins, false, {762, 560}, {7.6, -11.2, 20, 580}},
      {"no room", wide, {400, 400, 400, 400}, false, {}, {0.01, -0.02, 400, 200}},
  };
  for (const auto& [name, box, margins, fixed_aspect_ratio, target, expected] : cases) {
    EXPECT_THAT(MyScaleTrans::CalcAffineParams(box, margins, kScreen, fixed_aspect_ratio, target),
                FieldsAre(DoubleEq(expected.scale_x), DoubleEq(expected.scale_y),
                          DoubleEq(expected.trans_x), DoubleEq(expected.trans_y)))
        << name;
  }

  const auto trans = MyScaleTrans::CalcAffineParams(wide, kMargins, kScreen, true);
  EXPECT_THAT(trans.imageSize(wide), FieldsAre(DoubleEq(760), DoubleEq(380)));
  EXPECT_THAT(trans.transformBack({400, 110}), FieldsAre(DoubleEq(50), DoubleEq(50)));
}

TEST(MyScaleTrans, CentresABoxWithoutExtent) {
  const struct {
    Box box;
    Point middle;
  } cases[] = {
      {Box({0, 0}), {0, 0}},
      {Box({-3e20, 4.7e6}), {-3e20, 4.7e6}},
      {{{2, 5}, {10, 5}}, {6, 5}},
      {{{2, 5}, {2, 9}}, {2, 7}},
  };
  for (const auto& [box, middle] : cases) {
    for (const bool fixed_aspect_ratio : {false, true}) {
      const auto trans = MyScaleTrans::CalcAffineParams(box, kMargins, kScreen, fixed_aspect_ratio);
      EXPECT_NEAR(trans.transformReal(middle).x, 400, 0.01);
      EXPECT_NEAR(trans.transformReal(middle).y, 300, 0.01);
    }
  }
}

}  // namespace
