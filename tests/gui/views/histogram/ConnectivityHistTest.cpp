/*
 * Checks the bars that the connectivity histogram makes from the numbers of neighbours in the
 * project's weights, and how it treats observations that have none. Weights have to be added
 * before the view is opened, or the command asks for them in a dialog. Most of the work is
 * therefore a grid, then UseWeights, then OpenHistogram, after which the bars are read through the
 * active canvas.
 */
#include <gmock/gmock.h>

#include "gui/views/PlotTest.h"
#include "support/Gal.h"
#include "views/histogram/ConnectivityHistCanvas.h"
#include "weights/PolygonContiguity.h"

namespace {

using testing::ElementsAre;

class ConnectivityHist : public PlotTest {
 protected:
  static ConnectivityHistCanvas& Bars() { return CanvasOf<ConnectivityHistCanvas>(); }
  static std::vector<int> Counts() {
    std::vector<int> counts;
    for (int j = 0; j < Bars().num_ivals(); ++j) counts.push_back(Bars().bins().Count(0, j));
    return counts;
  }
  /// Makes them the default weights, which the command takes without asking.
  static void UseWeights(const wxString& name, GalArray gal) {
    auto weights = std::make_shared<GalWeight>(name, std::move(gal));
    // A failed ASSERT returns from this helper only, and the calling test runs on.
    ASSERT_TRUE(OpenProject().GetWeightsManager()->AddWeight(weights, /*is_default=*/true));
  }
  static void OpenHistogram() {
    Command("ID_CONNECTIVITY_HIST_VIEW");
    TakeUpView({400, 300});
  }
};

TEST_F(ConnectivityHist, CountsTheRookNeighboursOfAGrid) {
  OpenGrid(3, 3);
  UseWeights(folder.Path("rook.gal"),
             PolygonContiguity(folder.Path("grid.shp"), Contiguity::rook).value());
  OpenHistogram();
  EXPECT_EQ(Frame().GetTitle(), "Connectivity Histogram - rook");
  // One bar for each number of neighbours, from 2 to 4: the four corners have 2, the four squares
  // along the edges 3, and the centre 4.
  EXPECT_THAT(Counts(), ElementsAre(4, 4, 1));
  EXPECT_FALSE(Bars().HasIsolates());
  EXPECT_FALSE(MainFrame().GetMenuBar()->FindItem(XRCID("ID_SELECT_ISOLATES"))->IsEnabled());

  ExpectSaveToTable(user, "Save Connectivity to Table");
  Command("ID_SAVE_CONNECTIVITY_TO_TABLE");
  EXPECT_TRUE(Table().ColNameExists("NUM_NBRS"));
}

TEST_F(ConnectivityHist, WarnsOfAnIsolateAndSelectsIt) {
  OpenGrid(1, 4);
  UseWeights("line.gal", Gal({{1}, {0}, {}, {}}));
  // Added last, these become the default in place of the first, which would give two isolates.
  // Observation 2 names 3 as a neighbour, but 3 has an empty list of its own and so counts as
  // neighborless.
  UseWeights("pairs.gal", Gal({{1}, {0}, {3}, {}}));
  OpenHistogram();
  EXPECT_EQ(Bars().IsolatesWarning(), "Warning: 1 observation is neighborless. See Options menu.");
  Command("ID_SELECT_ISOLATES");
  EXPECT_THAT(Selection(), ElementsAre(3));
  EXPECT_EQ(Bars().bins().Selected(0, 0), 1);
  // Only counts from 0 to 1: the last bar is open at its top.
  EXPECT_EQ(Bars().bins().max(), 2);
}

TEST_F(ConnectivityHist, OpensOnTheCurrentWeightsAndAsksOnlyWithoutAny) {
  OpenGrid(1, 4);
  user.ExpectDialog("Select Weights", [](wxDialog& dialog) { dialog.Close(); });
  Command("ID_CONNECTIVITY_HIST_VIEW");
  EXPECT_EQ(TemplateFrame::GetActiveFrame(), nullptr);

  // Current, though not the default.
  ASSERT_TRUE(OpenProject().GetWeightsManager()->AddWeight(
      std::make_shared<GalWeight>(folder.Path("line.gal"), Gal({{1}, {0, 2}, {1, 3}, {2}})),
      false));
  OpenHistogram();
  EXPECT_EQ(Frame().GetTitle(), "Connectivity Histogram - line");
}

}  // namespace
