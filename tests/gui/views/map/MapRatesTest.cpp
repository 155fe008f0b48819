/*
 * Checks maps of rates, an event variable over a base variable, in grids small enough to work the
 * rates out by hand. A test queues the answers to the dialogs, runs the command, and compares the
 * title, the legend, the pixels or the cells that saving adds to the table. It also follows what
 * becomes of the rates when the theme, the weights or the time period changes, and when the base
 * holds a zero.
 */
#include <gmock/gmock.h>

#include "gui/views/map/MapTest.h"
#include "support/Printers.h"
#include "views/framework/ViewMenus.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Optional;

constexpr const char* kBadBase =
    "Error: Base values contain non-positive numbers. Cannot perform smoothing.";

// The tolerance is half a unit in the sixth decimal, so expected rates can be written with six
// decimals. An empty cell does not match.
auto Near(double value) { return Optional(DoubleNear(value, 5e-7)); }

class MapRates : public MapTest {
 protected:
  // The raw rates are 0.1, 0.05, 0.2 and 0.05, and the sums give an overall rate of 100 / 1000 =
  // 0.1.
  void OpenFourRates() {
    OpenGrid(2, 2, {{"EVENTS", {{10, 10, 60, 20}}}, {"BASE", {{100, 200, 300, 400}}}});
  }

  void ExpectEventsOverBase(const wxString& title) {
    ExpectVariables(user, title, {"EVENTS", "BASE"});
    ExpectNumClasses("Quantile Map", 2);
  }

  /// A chain of the first three observations.
  void ExpectWeights() {
    // In the file, 1 has the neighbour 2, 2 has 1 and 3, 3 has 2, and 4 has none.
    ExpectDefaultWeightsFile(user, folder.Write("chain.gal", "4\n1 1\n2\n2 2\n1 3\n3 1\n2\n4 0\n"));
  }

  /// Whether the canvas is blank but for a few lines across its middle.
  static bool ShowsOnlyText() {
    const wxImage picture = Map().GetPicture().ConvertToImage();
    int dark = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
      for (int x = 0; x < picture.GetWidth(); ++x) {
        // A pixel with full blue counts as background. On a canvas 250 high the others must lie in
        // rows 85 to 165 and off the left column. A canvas with none at all does not pass either.
        if (picture.GetBlue(x, y) == 255) continue;
        if (x == 0 || std::abs(y - picture.GetHeight() / 2) > 40) return false;
        ++dark;
      }
    }
    return dark > 0;
  }
};

TEST_F(MapRates, SavesTheSmoothedRatesUntilAThemeDropsThem) {
  OpenFourRates();
  ExpectEventsOverBase("Empirical Bayes Smoothed Variable Settings");
  OpenMap("ID_OPEN_RATES_EMPIRICAL_BAYES_SMOOTHER");
  EXPECT_EQ(Frame().GetTitle(), "Quantile: EBS-Smoothed EVENTS over BASE");
  EXPECT_THAT(CheckedItems(), ElementsAre("Quantile", "Empirical Bayes"));
  ExpectSaveToTable(user, "Save Rates - EVENTS over BASE");
  Command("ID_MAPANALYSIS_SAVERESULTS");
  // For the second cell, the variance between the rates is 0.0045 - 0.1 / 250 = 0.0041 and the
  // weight 0.0041 / (0.0041 + 0.1 / 200) = 0.8913, which gives 0.1 + 0.8913 * (0.05 - 0.1) =
  // 0.055435.
  EXPECT_THAT(CellsOf("R_EBS"),
              ElementsAre(Near(0.1), Near(0.055435), Near(0.192481), Near(0.052874)));

  Command("ID_MAPANALYSIS_UNIQUE_VALUES");
  EXPECT_EQ(Frame().GetTitle(), "Unique Values: EVENTS");
  EXPECT_THAT(Legend(), ElementsAre("10 (2)", "20 (1)", "60 (1)"));
  user.ExpectMessage("Information", "No rates currently calculated to save.");
  Command("ID_MAPANALYSIS_SAVERESULTS");
}

TEST_F(MapRates, ABaseOfZeroShowsItsErrorAndNoOther) {
  OpenGrid(2, 2, {{"EVENTS", {{10, 10, 60, 20}}}, {"BASE", {{100, 0, 300, 400}}}});
  ExpectEventsOverBase("Empirical Bayes Smoothed Variable Settings");
  Command("ID_RATES_EMPIRICAL_BAYES_SMOOTHER");
  EXPECT_TRUE(ShowsOnlyText());
  user.ExpectMessage("Error", kBadBase);
  Command("ID_MAPANALYSIS_SAVERESULTS");
}

TEST_F(MapRates, ExcessRiskHasAThemeOfItsOwnWhoseFailureLeavesTheRates) {
  OpenFourRates();
  ExpectVariables(user, "Excess Risk Map Variable Settings", {"EVENTS", "BASE"});
  Command("ID_RATES_SMOOTH_EXCESSRISK");
  EXPECT_EQ(Frame().GetTitle(), "Excess Risk Map: EVENTS over BASE");
  EXPECT_THAT(CheckedItems(), ElementsAre("Excess Risk"));

  // There are fewer observations than its six categories.
  EXPECT_TRUE(ShowsOnlyText());
  ExpectSaveToTable(user, "Save Rates - EVENTS over BASE");
  Command("ID_MAPANALYSIS_SAVERESULTS");
  // The base times the overall rate of 0.1 gives 10, 20, 30 and 40 expected events. The events 10,
  // 10, 60 and 20 are divided by these.
  EXPECT_THAT(CellsOf("R_EXCESS"), ElementsAre(Near(1), Near(0.5), Near(2), Near(0.5)));
}

TEST_F(MapRates, SpatialRatesKeepTheirWeightsAndLeaveAnIsolateUndefined) {
  OpenFourRates();
  ExpectCancel("Select Weights");
  OpenMap("ID_OPEN_RATES_SPATIAL_RATE_SMOOTHER");
  EXPECT_EQ(Frame().GetTitle(), "Map");

  ExpectWeights();
  ExpectEventsOverBase("Spatial Rate Smoothed Variable Settings");
  Command("ID_RATES_SPATIAL_RATE_SMOOTHER");
  EXPECT_EQ(Frame().GetTitle(), "Quantile: SRS-Smoothed EVENTS over BASE");

  // Other weights become the default, but the change to them is cancelled.
  const auto isolates = std::make_shared<GalWeight>("isolates.gal", GalArray(4));
  // These weights hold no neighbours. Had the map taken them up, all four rates below would be
  // undefined and not just the last.
  ASSERT_TRUE(OpenProject().GetWeightsManager()->AddWeight(isolates, /*is_default=*/true));
  ExpectCancel("Empirical Spatial Rate Smoothed Variable Settings");
  Command("ID_RATES_SPATIAL_EMPIRICAL_BAYES");
  EXPECT_THAT(CheckedItems(), ElementsAre("Quantile", "Spatial Rate"));

  ExpectSaveToTable(user, "Save Rates - EVENTS over BASE");
  Command("ID_MAPANALYSIS_SAVERESULTS");
  // A cell is summed with its neighbours: 80 / 600 is (10 + 10 + 60) / (100 + 200 + 300).
  EXPECT_THAT(CellsOf("R_SPATRATE"),
              ElementsAre(Near(20.0 / 300), Near(80.0 / 600), Near(70.0 / 500), std::nullopt));
}

TEST_F(MapRates, FollowsTheTimeThroughAPeriodWithoutRates) {
  OpenGrid(2, 2,
           {{"EVENTS", {{1, 2, 3, 4}, {5, 6, 7, 8}, {40, 30, 20, 10}}},
            {"BASE", {{1, 1, 1, 1}, {1, 0, 1, 1}, {2, 2, 2, 2}}}});
  // A timer may step while the dialogs are up.
  user.ExpectDialog("Raw Rate Smoothed Variable Settings", [](wxDialog& dialog) {
    // Three steps lead through the three periods and back to 2000, the period that the choices
    // below name.
    for (int i = 0; i < 3; ++i) OpenProject().StepTime(1);
    ChooseItem(dialog, "ID_VARIABLE1", "EVENTS (2000)");
    ChooseItem(dialog, "ID_VARIABLE2", "BASE (2000)");
    PressButton(dialog, "wxID_OK");
  });
  ExpectNumClasses("Quantile Map", 2);
  OpenMap("ID_OPEN_RATES_SMOOTH_RAWRATE");
  // Both points are found while the grid is drawn, since CellMiddle measures what is on the canvas
  // and would measure the error text in 2001.
  const wxPoint first_cell = CellMiddle(0, 2, 2);
  const wxPoint last_cell = CellMiddle(3, 2, 2);
  Click(Map(), first_cell);
  const PixelBuffer in_2000 = PixelsOf(Map());

  const auto step = [](int key, const wxString& title) {
    PressKey(key, wxMOD_CONTROL);
    WaitUntil([&] { return Frame().GetTitle() == "Quantile: Raw Rate " + title; });
  };
  step(WXK_RIGHT, "EVENTS (2001) over BASE (2001)");
  EXPECT_TRUE(ShowsOnlyText());
  // With no cells drawn, the click must neither select the last cell nor clear the first.
  Click(Map(), last_cell);
  EXPECT_THAT(Selection(), ElementsAre(0));
  // A period without categories or rates has nothing to save.
  for (const char* command : {"ID_SAVE_CATEGORIES", "ID_MAPANALYSIS_SAVERESULTS"}) {
    user.ExpectMessage("Error", kBadBase);
    Command(command);
  }

  step(WXK_LEFT, "EVENTS (2000) over BASE (2000)");
  EXPECT_TRUE(PixelsOf(Map()) == in_2000);
  // A step back from the first period wraps round to the last, whose rates are 20, 15, 10 and 5.
  step(WXK_LEFT, "EVENTS (2002) over BASE (2002)");
  EXPECT_THAT(Legend(), ElementsAre("[5:10] (2)", "[15:20] (2)"));
  // What is saved belongs to 2002, and is offered for 2002.
  for (const char* command : {"ID_SAVE_CATEGORIES", "ID_MAPANALYSIS_SAVERESULTS"}) {
    user.ExpectDialog(command == std::string("ID_SAVE_CATEGORIES")
                          ? "Save Quantile Categories"
                          : "Save Rates - EVENTS (2002) over BASE (2002)",
                      [](wxDialog& dialog) {
                        ChooseItem(dialog, "ID_FIELD_CHOICE1", "EVENTS");
                        EXPECT_EQ(TextOf(dialog, "ID_TIME_CHOICE1"), "2002");
                        PressButton(dialog, "wxID_CLOSE");
                      });
    Command(command);
  }
  EXPECT_EQ(ColourAt(PixelsOf(Map()), CellMiddle(1, 2, 2)), Map().cat_data.GetCategoryColor(2, 1));

  // The base stays in 2002, which mends 2001.
  ExpectNumClasses("Quantile Map", 4);
  // The second of these items belongs to BASE, and choosing it switches its synchronization off.
  // EVENTS of 2001 over BASE of 2002 then starts with 5 / 2 = 2.5, where the zero of 2001 had left
  // no rates.
  ChooseItemOf(MenuIds::kTimeSync.first + 1);
  EXPECT_THAT(CheckedItems(),
              ElementsAre("Synchronize EVENTS with Time Control", "Quantile", "Raw Rate"));
  EXPECT_THAT(Legend(), ElementsAre("[5:5] (1)", "[10:10] (1)", "[15:15] (1)", "[20:20] (1)"));
  OpenProject().StepTime(-1);
  EXPECT_EQ(Frame().GetTitle(), "Quantile: Raw Rate EVENTS (2001) over BASE (2002)");
  EXPECT_EQ(Legend().front(), "[2.5:2.5] (1)");
}

}  // namespace
