#include <set>

#include <gmock/gmock.h>

#include "classification/CategoryEditing.h"

namespace {

using namespace CategoryEditing;

TEST(CategoryEditing, TheSliderSpansTheBreaksAndHalfTheirSpreadAgain) {
  const struct {
    std::vector<double> breaks;
    double lo, hi;
    bool centred;
  } cases[] = {
      {{-2, -1, 0, 1, 2}, -4, 4, false},
      {{4, 4, 4}, 2, 6, true},
      {{-4}, -6, -2, true},
      {{0, 0}, -1, 1, true},
  };
  for (const auto& [breaks, lo, hi, centred] : cases) {
    const SliderRange range = RangeOfBreaks(breaks);
    EXPECT_EQ(range.lo, lo) << breaks.front();
    EXPECT_EQ(range.hi, hi) << breaks.front();
    EXPECT_EQ(range.centred, centred) << breaks.front();
  }
  EXPECT_EQ(SliderPosition({-4, 4, false}, -1, 1000), 375);
  EXPECT_EQ(SliderPosition({2, 6, true}, 4.9, 1000), 500);
}

TEST(CategoryEditing, ARangeStatesTheValuesThatItsBinHolds) {
  const std::vector<double> five = {-2, -1, 0, 1, 2};
  const char* expected[] = {"(-inf, -2)", "[-2, -1)", "[-1, 0]", "(0, 1]", "(1, 2]", "(2, inf)"};
  for (int j = 0; j < 6; ++j) EXPECT_EQ(BinRangeText(j, five), expected[j]);
  EXPECT_EQ(BinRangeText(0, std::vector{5.0}), "(-inf, 5]");
  EXPECT_EQ(BinRangeText(1, std::vector{5.0}), "(5, inf)");
  EXPECT_EQ(BinRangeText(0, std::vector<double>{}), "(-inf, inf)");
}

TEST(CategoryEditing, ATitleTakesTheFirstFreeNumber) {
  std::set<wxString> taken;
  const auto is_taken = [&](const wxString& title) { return taken.contains(title); };
  EXPECT_EQ(FreeTitle("Custom Breaks", is_taken), "Custom Breaks");
  taken = {"Custom Breaks", "Custom Breaks 1"};
  EXPECT_EQ(FreeTitle("Custom Breaks", is_taken), "Custom Breaks 2");
  EXPECT_EQ(FreeTitle("Custom Breaks", [](const wxString&) { return true; }), "Custom Breaks 500");
}

}  // namespace
