#include <gmock/gmock.h>

#include "gui/views/PlotTest.h"
#include "support/gui/Forms.h"
#include "views/parallel/PCPNewCanvas.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class ParallelPlot : public PlotTest {
 protected:
  static PCPNewCanvas& Plot() { return CanvasOf<PCPNewCanvas>(); }

  /// Includes the entries in this order.
  void OpenPlot(const std::vector<wxString>& entries) {
    user.ExpectDialog("Parallel Coordinate Plot", [entries](wxDialog& dialog) {
      EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
      for (const wxString& entry : entries) DoubleClickItem(dialog, "ID_EXCLUDE_LIST", entry);
      PressButton(dialog, "wxID_OK");
    });
    Command("IDM_PCP");
    TakeUpView(kSize);
  }

  // With margins of 135, 25, 25 and 25, three axes lie at 25, 150 and 275 pixels down, and the
  // values of a period from its least at 135 to its greatest at 375.
  static inline const wxSize kSize{400, 300};
  static wxPoint Handle(int position) { return {125, 25 + 125 * position}; }
  static wxPoint Label(int position) { return {107, 25 + 125 * position}; }
};

TEST_F(ParallelPlot, DraggingAnAxisAndClickingALabelChangeTheOrderAndTheTheme) {
  // Six observations, which the standard deviation theme needs.
  OpenGrid(1, 6,
           {{"A", {{1, 2, 3, 4, 5, 6}}}, {"B", {{6, 1, 2, 3, 4, 5}}}, {"C", {{2, 3, 4, 5, 6, 1}}}});
  OpenPlot({"A", "B", "C"});
  EXPECT_EQ(Frame().GetTitle(), "Parallel Coordinate Plot: A, ..., C");
  EXPECT_EQ(Plot().GetCategoriesTitle(), "Standard Deviation: A");

  Drag(Plot(), Handle(2), {125, 5});
  EXPECT_THAT(Plot().var_order(), ElementsAre(2, 0, 1));
  EXPECT_EQ(Frame().GetTitle(), "Parallel Coordinate Plot: C, ..., B");

  // A press and release on a handle moves nothing; nor does a drop beside the axis's own place.
  Click(Plot(), Handle(1));
  Drag(Plot(), Handle(1), Handle(1) + wxPoint(0, 40));
  EXPECT_THAT(Plot().var_order(), ElementsAre(2, 0, 1));
  EXPECT_THAT(Selection(), IsEmpty());

  Click(Plot(), Label(2));
  EXPECT_EQ(Plot().ThemeVariable(), 1);
  EXPECT_EQ(Plot().GetCategoriesTitle(), "Standard Deviation: B");

  // Drops below the bottom axis.
  Drag(Plot(), Handle(0), {125, 290});
  EXPECT_THAT(Plot().var_order(), ElementsAre(0, 1, 2));
  EXPECT_EQ(Frame().GetTitle(), "Parallel Coordinate Plot: A, ..., C");
}

TEST_F(ParallelPlot, BrushingLinesSelectsTheirObservationsEverywhere) {
  OpenGrid(1, 6, {{"A", {{1, 2, 3, 4, 5, 6}}}, {"B", {{6, 1, 2, 3, 4, 5}}}});
  OpenPlot({"A", "B"});
  EXPECT_EQ(Frame().GetTitle(), "Parallel Coordinate Plot: A, B");
  // Only the line of the sixth observation passes the right end of A, at the top.
  Drag(Plot(), {365, 15}, {390, 35});
  EXPECT_THAT(Selection(), ElementsAre(5));
  EXPECT_TRUE(Table().IsSelected(5));
  Drag(Plot(), {130, 260}, {390, 290});
  EXPECT_THAT(Selection(), ElementsAre(0, 1, 2, 3, 4, 5));
  Click(Plot(), {250, 200});
  EXPECT_THAT(Selection(), IsEmpty());

  // The second line crosses A at 2, 48 pixels right of its start.
  MoveMouse(Plot(), {183, 25});
  WaitUntil([] { return !Status().empty(); });
  EXPECT_EQ(Status(), "obs 2 = (2, 1)");
}

TEST_F(ParallelPlot, WritesAValueWithTheDigitsThatItsAxisNeeds) {
  // The second variable over a range that is small for the size of its values. The line of the
  // second observation crosses the first axis at 2, 48 pixels right of its start.
  OpenGrid(1, 6,
           {{"A", {{1, 2, 3, 4, 5, 6}}},
            {"B", {{1e15, 1.00056e15, 1.00112e15, 1.00168e15, 1.00224e15, 1.0028e15}}}});
  OpenPlot({"A", "B"});
  MoveMouse(Plot(), {183, 25});
  WaitUntil([] { return !Status().empty(); });
  EXPECT_EQ(Status(), "obs 2 = (2, 1.00056e+15)");
}

TEST_F(ParallelPlot, AsksForTheNumberOfClassesUnderTheThemesNameUntilItIsGiven) {
  OpenGrid(1, 6,
           {{"A", {{1, 2, 3, 4, 5, 6}}}, {"B", {{6, 1, 2, 3, 4, 5}}}, {"C", {{2, 3, 4, 5, 6, 1}}}});
  OpenPlot({"A", "B", "C"});
  const auto cancel = [](wxDialog& dialog) { PressButton(dialog, "wxID_CANCEL"); };
  user.ExpectDialog("Quantile", cancel);
  Command("ID_MAPANALYSIS_CHOROPLETH_QUANTILE");
  EXPECT_EQ(Plot().cat_data.GetNumCategories(0), 4);
  EXPECT_EQ(Plot().GetCategoriesTitle(), "Quantile: A");
  // Not given, so a label asks again.
  user.ExpectDialog("Quantile", cancel);
  Click(Plot(), Label(1));
  EXPECT_EQ(Plot().GetCategoriesTitle(), "Quantile: B");

  user.ExpectDialog("Natural Breaks", [](wxDialog& dialog) {
    TypeText(dialog, "IDC_EDIT_QUANTILE", "2");
    PressButton(dialog, "wxID_OK");
  });
  Command("ID_MAPANALYSIS_NATURAL_BREAKS");
  EXPECT_EQ(Plot().cat_data.GetNumCategories(0), 2);
  Click(Plot(), Label(2));
  EXPECT_EQ(Plot().GetCategoriesTitle(), "Natural Breaks: C");
  EXPECT_EQ(Plot().cat_data.GetNumCategories(0), 2);
}

TEST_F(ParallelPlot, StandardizedAxesShareTheLargestZ) {
  OpenGrid(1, 6, {{"A", {{1, 2, 3, 10, 4, 4}}}, {"K", {{5, 5, 5, 5, 5, 5}}}});
  OpenPlot({"A", "K"});
  Command("ID_VIEW_STANDARDIZED_DATA");
  EXPECT_TRUE(Plot().IsStandardized());
  EXPECT_THAT(CheckedItems(), Contains("View Standardized Data"));
  EXPECT_THAT(CheckedItems(), Not(Contains("View Original Data")));
  ASSERT_TRUE(Plot().scale().max_z);
  // Mean 4, s.d. sqrt(50 / 5): 10 is 6 / sqrt(10) above.
  EXPECT_NEAR(*Plot().scale().max_z, 6 / std::sqrt(10.0), 1e-12);
  Command("ID_DISPLAY_STATISTICS");
  EXPECT_TRUE(Plot().IsDisplayStats());
  EXPECT_EQ(Plot().Stats(1, 0).sd_with_bessel, 0);
}

TEST_F(ParallelPlot, TheDialogOffersEachPeriodAndKeepsTheOrderOfInclusion) {
  OpenGrid(1, 2, {{"T", {{1, 2}, {3, 4}, {5, 6}}}, {"U", {{1, 2}}}});
  user.ExpectDialog("Parallel Coordinate Plot", [](wxDialog& dialog) {
    EXPECT_THAT(
        ItemsOf(dialog, "ID_EXCLUDE_LIST"),
        ElementsAre("POLYID", "AREA", "PERIMETER", "T (2000)", "T (2001)", "T (2002)", "U"));
    DoubleClickItem(dialog, "ID_EXCLUDE_LIST", "U");
    EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
    DoubleClickItem(dialog, "ID_EXCLUDE_LIST", "T (2002)");
    DoubleClickItem(dialog, "ID_EXCLUDE_LIST", "T (2000)");
    // Back to the end of the other list.
    DoubleClickItem(dialog, "ID_INCLUDE_LIST", "U");
    EXPECT_THAT(ItemsOf(dialog, "ID_EXCLUDE_LIST"),
                ElementsAre("POLYID", "AREA", "PERIMETER", "T (2001)", "U"));
    PressButton(dialog, "wxID_OK");
  });
  Command("IDM_PCP");
  TakeUpView(kSize);
  EXPECT_EQ(Frame().GetTitle(), "Parallel Coordinate Plot: T (2002), T (2000)");
  OpenProject().StepTime(1);
  // Both follow the time and keep their distance, which leaves no other step.
  EXPECT_EQ(Frame().GetTitle(), "Parallel Coordinate Plot: T (2002), T (2000)");
}

}  // namespace
