/*
 * Fills CatClassifData through its setters and checks what the getters derive from it: outline
 * colours, breaks between categories, and harmless defaults for a category or period outside the
 * range. The categories have to be created before anything is set on them.
 */
#include <gmock/gmock.h>

#include "classification/CatClassifData.h"

using testing::Each;
using testing::IsEmpty;

namespace {

TEST(CatClassifData, OutlinesInADarkerShade) {
  CatClassifData data;
  data.CreateCategoriesAllCanvasTms(1, 1, 0);
  data.SetCategoryColor(0, 0, wxColour(200, 101, 40, 128));
  EXPECT_EQ(data.GetCategoryBrush(0, 0).GetColour(), wxColour(200, 101, 40, 128));
  // Each channel is three quarters of the fill, rounded down, as 101 gives 75.75 and then 75.
  // Alpha is kept.
  EXPECT_EQ(data.GetCategoryPen(0, 0).GetColour(), wxColour(150, 75, 30, 128));
}

TEST(CatClassifData, FindsABreakFromTheRangesBesideIt) {
  CatClassifData data;
  data.CreateCategoriesAllCanvasTms(5, 1, 0);
  for (const double value : {4, 1}) data.UpdateCategoryMinMax(0, 0, value);
  for (const double value : {9, 6}) data.UpdateCategoryMinMax(0, 1, value);
  // Categories 2 and 3 stay without a range. Break 0 is midway between 4 and 6, break 1 has only
  // the maximum 9 on its left, and break 3 only the minimum 20 on its right. Break 2 has neither,
  // and no category follows break 4.
  data.SetCategoryMinMax(0, 4, 20, 30);

  const struct {
    int index;
    bool exists;
    double value;
  } cases[] = {{-1, false, 0}, {0, true, 5},  {1, true, 9},
               {2, false, 0},  {3, true, 20}, {4, false, 0}};
  for (const auto& [index, exists, value] : cases) {
    EXPECT_EQ(data.HasBreakVal(0, index), exists) << index;
    EXPECT_EQ(data.GetBreakVal(0, index), value) << index;
  }

  data.ResetAllCategoryMinMax();
  EXPECT_FALSE(data.HasBreakVal(0, 0));
  // The first value must set both ends: a maximum left at 0 would win over -2.
  data.UpdateCategoryMinMax(0, 0, -2);
  EXPECT_EQ(data.GetBreakVal(0, 0), -2);
}

TEST(CatClassifData, PassesOverACategoryThatDoesNotExist) {
  CatClassifData data;
  data.CreateCategoriesAllCanvasTms(2, 1, 3);
  // The indices just outside the two categories, one on either side.
  for (const int c : {-1, 2}) {
    data.SetCategoryColor(0, c, wxColour(1, 2, 3));
    data.SetCategoryLabel(0, c, "label");
    data.SetCategoryCount(0, c, 1);
    data.UpdateCategoryMinMax(0, c, 5);
    data.AppendIdToCategory(0, c, 1);

    EXPECT_EQ(data.GetCategoryColor(0, c), wxColour(0, 0, 0));
    EXPECT_EQ(data.GetCatLblWithCnt(0, c), "");
    EXPECT_EQ(data.GetCategoryMax(0, c), 0);
    EXPECT_THAT(data.GetIdsRef(0, c), IsEmpty());
    EXPECT_THAT(data.GetIdToCat(0), Each(0));
  }
}

TEST(CatClassifData, ShowsOnlyAPeriodThatItHas) {
  CatClassifData data;
  data.CreateEmptyCategories(3, 1);
  for (const int t : {2, 3, -1}) data.SetCurrentCanvasTmStep(t);
  EXPECT_EQ(data.GetCurrentCanvasTmStep(), 2);
  // Step 2 no longer exists with a single period, so the current step must return to 0.
  data.CreateEmptyCategories(1, 1);
  EXPECT_EQ(data.GetCurrentCanvasTmStep(), 0);
}

}  // namespace
