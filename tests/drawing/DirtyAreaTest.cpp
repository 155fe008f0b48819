#include <algorithm>

#include <gtest/gtest.h>

#include "drawing/DirtyArea.h"

namespace {

TEST(DirtyArea, CoversScatteredChangesAndLittleElse) {
  for (const wxSize size : {wxSize(1000, 800), {1023, 767}, {64, 128}}) {
    SCOPED_TRACE(testing::PrintToString(size));
    DirtyArea area(size);
    area.Add({size.x, 0, 10, 10});
    area.Add({});
    EXPECT_TRUE(area.IsEmpty());

    area.Add({-5, -5, 7, 7});
    area.Add({size.x - 1, size.y - 1, 9, 9});
    area.Add({-100, 20, 5000, 1});
    const std::vector<wxRect> rects = area.Rects();
    for (const wxPoint changed : {wxPoint(1, 1), {size.x - 1, size.y - 1}, {size.x - 1, 20}}) {
      EXPECT_TRUE(area.Touches({changed, changed}));
      EXPECT_EQ(std::ranges::count_if(rects, [&](auto& r) { return r.Contains(changed); }), 1);
    }
    for (const wxRect& rect : rects) EXPECT_TRUE(wxRect(size).Contains(rect));
    EXPECT_FALSE(area.Touches({0, size.y / 2, size.x, 10}));
    EXPECT_FALSE(area.IsWhole());

    area.Add(wxRect(size));
    EXPECT_TRUE(area.IsWhole());
  }
}

}  // namespace
