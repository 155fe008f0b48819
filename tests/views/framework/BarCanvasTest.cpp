/*
 * Checks the axis that BarCanvas lays out for interval bounds: the tics, which of them are shown,
 * their labels and the power of ten of the range.
 */
#include <gmock/gmock.h>

#include "views/framework/BarCanvas.h"

namespace {

using testing::Each;
using testing::ElementsAre;

constexpr int kDigits = 3;

// Under the sanitizers, taking the power of ten of such a range as an int would stop the test.
TEST(BarCanvas, LabelsIntervalsWithoutARangeOrBeyondOne) {
  const AxisScale single = BarCanvas::IntervalScale(5, 5, 2, 1, kDigits);
  EXPECT_THAT(single.tics, ElementsAre(5, 5, 5));
  EXPECT_EQ(single.p, 0);

  // The length, 2e308, is more than a double holds and overflows to infinity, so the power falls
  // back to 0.
  const AxisScale huge = BarCanvas::IntervalScale(-1e308, 1e308, 2, 1, kDigits);
  EXPECT_EQ(huge.p, 0);

  const AxisScale usual = BarCanvas::IntervalScale(0, 250, 2, 2, kDigits);
  EXPECT_THAT(usual.tics, ElementsAre(0, 125, 250));
  EXPECT_EQ(usual.p, 2);
  EXPECT_THAT(usual.tics_show, ElementsAre(true, false, true));
  EXPECT_THAT(usual.tics_str, ElementsAre("0", "125", "250"));
}

TEST(BarCanvas, LabelsBoundsWithTheDigitsThatTellTheShownOnesApart) {
  const AxisScale all = BarCanvas::IntervalScale(1.0000e15, 1.0028e15, 4, 1, kDigits);
  EXPECT_THAT(all.tics_str,
              ElementsAre("1e+15", "1.0007e+15", "1.0014e+15", "1.0021e+15", "1.0028e+15"));
  // Only 1e+15, 1.0014e+15 and 1.0028e+15 are shown, and four digits tell them apart. The hidden
  // second label may then read like the third.
  const AxisScale every_second = BarCanvas::IntervalScale(1.0000e15, 1.0028e15, 4, 2, kDigits);
  EXPECT_THAT(every_second.tics_str,
              ElementsAre("1e+15", "1.001e+15", "1.001e+15", "1.002e+15", "1.003e+15"));
}

}  // namespace
