#include <gmock/gmock.h>

#include "gui/views/map/MapTest.h"
#include "support/Variables.h"
#include "support/gui/Input.h"
#include "views/conditional/ConditionalScatterPlotCanvas.h"

namespace {

class ConditionalScatterPlot : public MapTest {
 protected:
  /// A grid of 6 by 6, with the column and the row of each square from 1 at the top left.
  void OpenPlot(const std::vector<wxString>& variables) {
    std::vector<double> cols;
    std::vector<double> rows;
    for (int id = 0; id < 36; ++id) {
      cols.push_back(id % 6 + 1);
      rows.push_back(id / 6 + 1);
    }
    OpenGrid(6, 6, {{"COLNUM", {cols}}, {"ROWNUM", {rows}}});
    Frame().Close();
    ExpectVariables(user, "Conditional Scatter Plot Variables", variables);
    Command("ID_SHOW_CONDITIONAL_SCATTER_VIEW");
    WaitUntil([] { return Canvas() != nullptr; });
    Frame().Move(0, 300);
    ResizeCanvas(*Canvas(), {700, 500});
  }

  static ConditionalScatterPlotCanvas* Canvas() {
    TemplateFrame* frame = TemplateFrame::GetActiveFrame();
    return frame ? dynamic_cast<ConditionalScatterPlotCanvas*>(frame->GetTemplateCanvas())
                 : nullptr;
  }
};

TEST_F(ConditionalScatterPlot, FitsALineInEveryCell) {
  OpenPlot({"COLNUM", "ROWNUM", "COLNUM", "POLYID"});
  ConditionalScatterPlotCanvas& plot = *Canvas();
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
