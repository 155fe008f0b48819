#include <gmock/gmock.h>

#include "gui/views/conditional/ConditionalTest.h"
#include "support/gui/Input.h"
#include "views/conditional/ConditionalScatterPlotCanvas.h"

namespace {

class ConditionalScatterPlot : public ConditionalTest {};

TEST_F(ConditionalScatterPlot, FitsALineInEveryCell) {
  ConditionalScatterPlotCanvas& plot = OpenView<ConditionalScatterPlotCanvas>(
      "ID_SHOW_CONDITIONAL_SCATTER_VIEW", "Conditional Scatter Plot Variables",
      {"COLNUM", "ROWNUM", "COLNUM", "POLYID"}, {700, 500});
  EXPECT_EQ(Frame().GetTitle(),
            "Cond. Scatter Plot - x: COLNUM, y: ROWNUM, x (ind.): COLNUM, y (dep.): POLYID");
  // POLYID grows by 1 from one column to the next, in every row; four points fit exactly.
  ASSERT_EQ(plot.regressions().size(), 9u);
  for (const SimpleLinearRegression& regression : plot.regressions()) {
    EXPECT_DOUBLE_EQ(regression.beta, 1);
  }
  // The two rows of a cell lie 6 apart, which leaves the slope far from significant.
  for (const wxString& text : plot.SlopeTexts()) EXPECT_EQ(text, "1");

  Command("ID_DISPLAY_SLOPE_VALUES");
  Command("ID_COND_HORIZ_UNIQUE_VALUES");
  // A cell of one column value has no line, and so no slope.
  EXPECT_EQ(plot.grid().num_cols, 6);
  for (const wxString& text : plot.SlopeTexts()) EXPECT_EQ(text, "");
}

}  // namespace
