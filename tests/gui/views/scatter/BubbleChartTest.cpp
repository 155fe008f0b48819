/*
 * Drives a bubble chart through the real program window and checks what it draws, selects and
 * proposes. Most checks rest on two observations that share the point (0, 0): their pixel is
 * computed by hand, its colour read from the painted canvas and a click sent to it. Menu commands
 * change the theme, and an expected dialog is registered before the command that opens it.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "gui/views/PlotTest.h"
#include "support/gui/Forms.h"
#include "views/framework/TemplateLegend.h"
#include "views/scatter/ScatterNewPlotCanvas.h"

namespace {

using testing::Contains;

class BubbleChart : public PlotTest {
 protected:
  static ScatterNewPlotCanvas& Chart() { return CanvasOf<ScatterNewPlotCanvas>(); }
  /// Two big bubbles over the same point, and a small one over the bigger of them.
  void OpenChart() {
    OpenGrid(2, 4,
             {{"X", {{0, 0, 10, 2, 4, 6, 8, 9}}},
              {"Y", {{0, 0, 10, 9, 8, 7, 6, 5}}},
              {"S", {{9, 1, 5, 3, 3, 3, 3, 3}}},
              {"C", {{1, 2, 3, 4, 5, 6, 7, 8}}}});
    OpenView("IDM_BUBBLECHART", "Bubble Chart Variables", {"X", "Y", "S", "C"}, {400, 300});
  }
  /// The pixel of the first two observations.
  static wxPoint Origin() {
    // Zero lies one twelfth along an axis from -1 to 11, and pixels count downwards. A canvas of
    // 400 by 300 gives x = 50 + 325 / 12 = 77 and y = 25 + 225 * 11 / 12 = 231.
    const wxSize size = Chart().GetSize();
    // The axes run from -1 to 11 inside margins of 50, 25, 25 and 50 pixels.
    return {50 + (size.x - 75) / 12, 25 + (size.y - 75) * 11 / 12};
  }
};

TEST_F(BubbleChart, ColoursByTheFourthVariableAndDrawsTheSmallestLast) {
  OpenChart();
  EXPECT_EQ(Frame().GetTitle(), "Bubble Chart - x: X, y: Y, size: S, Standard Deviation: C");
  ASSERT_NE(Frame().GetTemplateLegend(), nullptr);

  // The two bubbles have 1 and 2 in C. With a category for each value their colours differ, so the
  // pixel can tell which of them was painted last.
  Command("ID_MAPANALYSIS_UNIQUE_VALUES");
  EXPECT_EQ(Frame().GetTitle(), "Bubble Chart - x: X, y: Y, size: S, Unique Values: C");
  EXPECT_THAT(CheckedItems(), Contains("Unique Values"));
  const CatClassifData& categories = Chart().cat_data;
  const wxColour small = categories.GetCategoryColor(0, categories.GetIdToCat(0)[1]);
  EXPECT_EQ(ColourAt(PixelsOf(Chart()), Origin()), small);

  // A click selects every bubble that it is in.
  Click(Chart(), Origin());
  EXPECT_EQ(Selection(), (std::vector<int>{0, 1}));
}

TEST_F(BubbleChart, LeavesTheLabelsOfItsAxesClearAtAnySize) {
  OpenChart();
  for (const wxSize& size : {wxSize(400, 300), wxSize(300, 200), wxSize(160, 120)}) {
    ResizeCanvas(Chart(), size);
    const wxImage picture = Chart().GetPicture().ConvertToImage();
    // The text is grey on the background; a bubble would bring its colour.
    int coloured = 0;
    // A label may reach past the picture, so its box is cut to the picture before pixels are read.
    // Grey has equal channels and a spread near 0, while a pixel like (200, 120, 110) has a spread
    // of 90 and counts.
    for (const MyAxis::Label& label : Chart().AxisLabels()) {
      const wxRect box = label.box.Intersect(wxRect(picture.GetSize()));
      for (int y = box.y; y <= box.GetBottom(); ++y) {
        for (int x = box.x; x <= box.GetRight(); ++x) {
          const int r = picture.GetRed(x, y), g = picture.GetGreen(x, y), b = picture.GetBlue(x, y);
          if (std::max({r, g, b}) - std::min({r, g, b}) > 40) ++coloured;
        }
      }
    }
    EXPECT_EQ(coloured, 0) << "pixels of bubbles over the labels at " << size.x << "x" << size.y;
  }
}

TEST_F(BubbleChart, AStepThatCannotBeClassifiedShowsWhy) {
  OpenChart();
  const PixelBuffer before = PixelsOf(Chart());
  // Ten classes are asked of eight observations.
  user.ExpectDialog("Quantile", [](wxDialog& dialog) {
    TypeText(dialog, "IDC_EDIT_QUANTILE", "10");
    PressButton(dialog, "wxID_OK");
  });
  Command("ID_MAPANALYSIS_CHOROPLETH_QUANTILE");
  // No bubble, but the reason in their place.
  EXPECT_NE(ColourAt(PixelsOf(Chart()), Origin()), ColourAt(before, Origin()));
  EXPECT_FALSE(PixelsOf(Chart()) == before);
  Click(Chart(), Origin());
  EXPECT_TRUE(Selection().empty());
}

TEST_F(BubbleChart, ProposesTheCategoriesOfThePeriodShown) {
  OpenGrid(2, 4,
           {{"X", {{0, 0, 10, 2, 4, 6, 8, 9}}},
            {"Y", {{0, 0, 10, 9, 8, 7, 6, 5}}},
            {"S", {{9, 1, 5, 3, 3, 3, 3, 3}}},
            {"C", {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1, 1, 9}}}});
  OpenView("IDM_BUBBLECHART", "Bubble Chart Variables", {"X", "Y", "S", "C (2000)"});
  user.ExpectDialog("Quantile", [](wxDialog& dialog) {
    TypeText(dialog, "IDC_EDIT_QUANTILE", "3");
    PressButton(dialog, "wxID_OK");
  });
  Command("ID_MAPANALYSIS_CHOROPLETH_QUANTILE");
  OpenProject().StepTime(1);
  EXPECT_EQ(Frame().GetTitle(), "Bubble Chart - x: X, y: Y, size: S, Quantile: C (2001)");
  // Stays -1 if the callback is never called, in which case the expectations inside it would pass
  // unnoticed. Period 1 is 2001, counted from 0.
  int asked_for = -1;
  Chart().NewCustomCatClassif([&](const CatClassifDef& def, const wxString& name, int period) {
    EXPECT_EQ(name, "C");
    EXPECT_EQ(def.num_cats, 3);
    // The breaks of 2001, in which all but one value are 1.
    EXPECT_EQ(def.breaks.front(), 1);
    asked_for = period;
    return nullptr;
  });
  EXPECT_EQ(asked_for, 1);
}

}  // namespace
