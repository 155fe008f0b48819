#include <string>

#include <gmock/gmock.h>

#include "views/framework/BarCanvas.h"

namespace {

using testing::Each;
using testing::ElementsAre;

std::string Text(double tick) { return std::to_string(tick); }

// Under the sanitizers, taking the power of ten of such a range as an int would stop the test.
TEST(BarCanvas, LabelsIntervalsWithoutARangeOrBeyondOne) {
  const AxisScale single = BarCanvas::IntervalScale(5, 5, 2, 1, Text);
  EXPECT_THAT(single.tics, ElementsAre(5, 5, 5));
  EXPECT_EQ(single.p, 0);

  const AxisScale huge = BarCanvas::IntervalScale(-1e308, 1e308, 2, 1, Text);
  EXPECT_EQ(huge.p, 0);

  const AxisScale usual = BarCanvas::IntervalScale(0, 250, 2, 2, Text);
  EXPECT_THAT(usual.tics, ElementsAre(0, 125, 250));
  EXPECT_EQ(usual.p, 2);
  EXPECT_THAT(usual.tics_show, ElementsAre(true, false, true));
}

}  // namespace
