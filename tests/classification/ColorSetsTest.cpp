#include <algorithm>

#include <gmock/gmock.h>

#include "classification/ColorSets.h"

using namespace CatClassification;

namespace {

TEST(ColorSets, GiveEachCategoryAColourOfItsOwn) {
  for (const ColorScheme scheme :
       {sequential_color_scheme, diverging_color_scheme, qualitative_color_scheme}) {
    for (int n = 1; n <= kMaxNumCats; ++n) {
      const std::vector<wxColour> colors = PickColorSet(scheme, n);
      ASSERT_EQ(colors.size(), n);
      for (const wxColour& color : colors) {
        EXPECT_EQ(std::ranges::count(colors, color), 1);
        EXPECT_NE(color, wxColour(0, 0, 0)) << "a row of the table is short";
      }
    }
  }
}

TEST(ColorSets, RunFromTheLowestCategoryToTheHighest) {
  const struct {
    ColorScheme scheme;
    int count;
    wxColour first, last;
  } cases[] = {
      {sequential_color_scheme, 0, {217, 95, 14}, {217, 95, 14}},
      {sequential_color_scheme, 12, {255, 255, 229}, {80, 17, 5}},
      {diverging_color_scheme, 6, {33, 102, 172}, {178, 24, 43}},
      {qualitative_color_scheme, 1, {31, 120, 180}, {31, 120, 180}},
      {qualitative_color_scheme, 2, {31, 120, 180}, {51, 160, 44}},
      {qualitative_color_scheme, 3, {166, 206, 227}, {178, 223, 138}},
  };
  for (const auto& [scheme, count, first, last] : cases) {
    EXPECT_EQ(PickColorSet(scheme, count).front(), first);
    EXPECT_EQ(PickColorSet(scheme, count).back(), last);
  }
}

}  // namespace
