/*
 * Checks how drags and scroll bars move the part of the data that a Viewport shows. The tests
 * start from Showing and drag in pixels, whose y runs down while the data's runs up. Each drag
 * acts on the window that the last one left, until Reset.
 */
#include <gmock/gmock.h>

#include "drawing/Viewport.h"

namespace {

using testing::FieldsAre;

/// `extent` on 400 by 200 pixels, inside margins of 20.
Viewport Showing(const Box& extent, bool fixed_aspect_ratio = false) {
  Viewport viewport;
  viewport.SetLayout({extent, {20, 20, 20, 20}, {440, 240}, fixed_aspect_ratio});
  return viewport;
}

const Box kExtent({0, 0}, {4, 2});

void ExpectWindow(const Viewport& viewport, const Box& expected) {
  const auto [min, max] = viewport.window();
  EXPECT_THAT((std::array{min.x, min.y, max.x, max.y}),
              testing::Pointwise(testing::DoubleNear(1e-12), {expected.Bmin.x, expected.Bmin.y,
                                                              expected.Bmax.x, expected.Bmax.y}));
}

TEST(Viewport, ZoomsAndPansByTheDrag) {
  Viewport viewport = Showing(kExtent);
  // At 100 pixels a unit, the box runs from x = (120 - 20) / 100 = 1 to 2, and from y = 2 at the
  // top margin down to 1. It is dragged from right to left.
  ASSERT_TRUE(viewport.ZoomIn({220, 20}, {120, 120}));
  ExpectWindow(viewport, {{1, 1}, {2, 2}});

  // A unit is now 400 pixels across and 200 down, so 100 pixels move the window by 0.25 and 0.5.
  ASSERT_TRUE(viewport.Pan({50, 50}, {150, 150}));
  ExpectWindow(viewport, {{0.75, 1.5}, {1.75, 2.5}});

  // Half as wide as the window, and of less than half its height.
  ASSERT_TRUE(viewport.ZoomOut({0, 0}, {200, 30}));
  ExpectWindow(viewport, {{0.25, 1}, {2.25, 3}});
  // A box without width still zooms out, by its height: 100 of 200 pixels doubles the window.
  ASSERT_TRUE(viewport.ZoomOut({7, 0}, {7, 100}));
  ExpectWindow(viewport, {{-0.75, 0}, {3.25, 4}});

  viewport.Reset();
  ExpectWindow(viewport, kExtent);
}

TEST(Viewport, IgnoresABoxWithoutExtent) {
  Viewport viewport = Showing(kExtent);
  EXPECT_FALSE(viewport.ZoomIn({50, 50}, {150, 50}));
  EXPECT_FALSE(viewport.ZoomIn({50, 50}, {50, 150}));
  EXPECT_FALSE(viewport.ZoomOut({50, 50}, {50, 50}));
  EXPECT_FALSE(viewport.is_pan_zoom());
}

TEST(Viewport, ScrollsThroughTheUnzoomedPicture) {
  Viewport viewport = Showing(kExtent);
  ASSERT_TRUE(viewport.Pan({0, 0}, {30, 0}));
  EXPECT_THAT(viewport.Bar(wxHORIZONTAL), FieldsAre(0, 0, 0));
  viewport.Reset();

  // Four times as wide and twice as high.
  ASSERT_TRUE(viewport.ZoomIn({120, 20}, {220, 120}));
  // The box's left edge, at pixel 120, lies at 480 in the enlarged picture and is shown at 20, so
  // 460 pixels are scrolled past.
  EXPECT_THAT(viewport.Bar(wxHORIZONTAL), FieldsAre(4 * 120 - 20, 440, 4 * 440));
  EXPECT_THAT(viewport.Bar(wxVERTICAL), FieldsAre(2 * 20 - 20, 240, 2 * 240));

  EXPECT_TRUE(viewport.ScrollTo(wxHORIZONTAL, 460 + 200));
  EXPECT_TRUE(viewport.ScrollTo(wxVERTICAL, 20 + 100));
  ExpectWindow(viewport, {{1.5, 0.5}, {2.5, 1.5}});
  EXPECT_EQ(viewport.Bar(wxVERTICAL).position, 120);
  EXPECT_FALSE(viewport.ScrollTo(wxVERTICAL, 120));
}

TEST(Viewport, StaysUsableHoweverFarItIsZoomed) {
  const Box extents[] = {kExtent, {{5e6, 4e6}, {5e6 + 0.01, 4e6 + 0.01}}, Box({7, 7})};
  for (const Box& extent : extents) {
    for (const auto zoom : {&Viewport::ZoomIn, &Viewport::ZoomOut}) {
      Viewport viewport = Showing(extent, true);
      for (int step = 0; step < 300; ++step) {
        // Without a limit, 300 boxes of 2 in 400 pixels would change the scale by 200 to the power
        // of 300, beyond the range of a double.
        ASSERT_TRUE((viewport.*zoom)({200, 100}, {202, 101}));
        const MyScaleTrans trans = viewport.Trans();
        const wxRealPoint back = trans.transformReal(trans.transformBack({33, 77}));
        ASSERT_NEAR(back.x, 33, 0.1) << step;
        ASSERT_NEAR(back.y, 77, 0.1) << step;
        const auto [position, thumb, range] = viewport.Bar(wxHORIZONTAL);
        ASSERT_EQ(thumb > 0, zoom == &Viewport::ZoomIn) << step;
        ASSERT_TRUE(position >= 0 && position + thumb <= range + 1) << step;
      }
    }
  }
}

}  // namespace
