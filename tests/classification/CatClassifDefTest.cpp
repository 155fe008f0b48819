/*
 * Edits a CatClassifDef through free functions and checks that breaks, names, colours and the
 * category count stay in step, with one break fewer than categories. Moving a break also has to
 * keep the breaks in ascending order.
 */
#include <vector>

#include <gmock/gmock.h>

#include "classification/CatClassifDef.h"

using namespace CatClassification;
using testing::ElementsAre;

namespace {

const wxColour kBlue(0, 0, 255);

// Sets the count first, so that names and colours match the breaks put in afterwards.
CatClassifDef WithBreaks(const std::vector<double>& breaks) {
  CatClassifDef def;
  ChangeNumCats(static_cast<int>(breaks.size()) + 1, def);
  def.breaks = breaks;
  return def;
}

// New breaks continue the last step, as 10, 20 leads to 30, 40; a single break is repeated and
// none gives zeros. The count is held between 1 and 10.
TEST(CatClassifDef, ChangingTheCountKeepsOrContinuesTheBreaks) {
  const struct {
    std::vector<double> before;
    int count;
    std::vector<double> after;
  } cases[] = {
      {{1, 10, 20}, 6, {1, 10, 20, 30, 40}},
      {{5}, 4, {5, 5, 5}},
      {{}, 3, {0, 0}},
      {{1, 2, 4, 8}, 3, {1, 2}},
      {{1, 2}, 0, {}},
      {{1, 2}, 15, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto& [before, count, after] : cases) {
    CatClassifDef def = WithBreaks(before);
    ChangeNumCats(count, def);
    EXPECT_EQ(def.breaks, after);
    EXPECT_EQ(def.num_cats, after.size() + 1);
    EXPECT_EQ(def.names.size(), def.num_cats);
    EXPECT_EQ(def.colors, PickColorSet(diverging_color_scheme, count));
  }
}

TEST(CatClassifDef, KeepsTheUsersNamesAndColours) {
  CatClassifDef def;
  ChangeColorScheme(custom_color_scheme, def);
  ChangeNumCats(2, def);
  def.names[1] = "high";
  ChangeNumCats(3, def);
  EXPECT_THAT(def.names, ElementsAre("category 1", "high", "category 3"));
  EXPECT_THAT(def.colors, ElementsAre(wxColour(103, 169, 207), kBlue, kBlue));

  ChangeColorScheme(sequential_color_scheme, def);
  EXPECT_THAT(def.colors,
              ElementsAre(wxColour(255, 247, 188), wxColour(254, 196, 79), wxColour(217, 95, 14)));
}

TEST(CatClassifDef, FollowsABreakThatPassesItsNeighbours) {
  const struct {
    int index;
    double value;
    std::vector<double> breaks;
    // Where the moved break ends up. It stops at an equal neighbour, so 1 set to 3 becomes index 1
    // in 2, 3, 3. An index out of range is returned as it came and changes nothing.
    int new_index;
  } cases[] = {
      {0, 2.5, {2, 2.5, 3}, 1}, {2, 0, {0, 1, 2}, 0}, {1, 1, {1, 1, 3}, 1},
      {0, 3, {2, 3, 3}, 1},     {3, 9, {1, 2, 3}, 3}, {-1, 9, {1, 2, 3}, -1},
  };
  for (const auto& [index, value, breaks, new_index] : cases) {
    CatClassifDef def = WithBreaks({1, 2, 3});
    EXPECT_EQ(SetBreakValue(index, value, def), new_index);
    EXPECT_EQ(def.breaks, breaks);
  }
}

}  // namespace
