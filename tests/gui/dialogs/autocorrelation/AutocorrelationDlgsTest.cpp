/*
 * Drives three modal dialogs as a user would. A test first queues a function with
 * user.ExpectDialog and then makes the call that opens the window; the queued function ticks boxes
 * and presses buttons while that call is still waiting. The two choosers return an optional from
 * Ask(), so what was chosen is checked after the call, and an empty optional means that the window
 * was closed without OK. The randomization dialog is read both before it is shown and while it is
 * up.
 */
#include <gmock/gmock.h>
#include <wx/button.h>

#include "dialogs/autocorrelation/MapChoiceDlgs.h"
#include "dialogs/autocorrelation/RandomizationDlg.h"
#include "support/Gal.h"
#include "support/gui/Forms.h"
#include "support/gui/GuiTest.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Optional;

class AutocorrelationDlgs : public GuiTest {};

TEST_F(AutocorrelationDlgs, TheLocalMoranWindowsStartUnticked) {
  user.ExpectDialog("What windows to open?", [](wxDialog& dialog) {
    EXPECT_FALSE(IsTicked(dialog, "IDC_CHECK1") || IsTicked(dialog, "IDC_CHECK2") ||
                 IsTicked(dialog, "IDC_CHECK3"));
    PressButton(dialog, "wxID_OK");
  });
  const std::optional<LisaWindows> none = LisaWhat2OpenDlg(&MainFrame()).Ask();
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->Any());

  user.ExpectDialog("What windows to open?", [](wxDialog& dialog) {
    Tick(dialog, "IDC_CHECK2");
    PressButton(dialog, "wxID_OK");
  });
  const std::optional<LisaWindows> cluster = LisaWhat2OpenDlg(&MainFrame()).Ask();
  EXPECT_TRUE(cluster && cluster->open_cluster_map && !cluster->open_sig_map &&
              !cluster->open_moran_scatter);

  // Closing the window has to differ from pressing OK with nothing ticked: the first gives
  // nullopt, the second a value whose Any() is false.
  user.ExpectDialog("What windows to open?", [](wxDialog& dialog) { dialog.Close(); });
  EXPECT_EQ(LisaWhat2OpenDlg(&MainFrame()).Ask(), std::nullopt);
}

TEST_F(AutocorrelationDlgs, TheGetisOrdBoxesChooseTheMapTypes) {
  // Ticked: Gi, Gi*, significance maps, normal p-values; the map types that open.
  const struct {
    std::array<bool, 4> ticked;
    // The first four entries belong to Gi and the last four to Gi*. Within a group, offset 1 is
    // added by normal p-values and offset 2 by significance maps: Gi with significance maps opens
    // 0 and 2, Gi* with normal p-values opens 4 and 5. With neither statistic ticked no map opens,
    // yet Ask() still returns a value.
    std::array<bool, 8> by_type;
  } cases[] = {
      {{true, false, false, false}, {1, 0, 0, 0, 0, 0, 0, 0}},
      {{false, true, false, false}, {0, 0, 0, 0, 1, 0, 0, 0}},
      {{false, false, true, true}, {}},
      {{true, false, true, false}, {1, 0, 1, 0, 0, 0, 0, 0}},
      {{false, true, false, true}, {0, 0, 0, 0, 1, 1, 0, 0}},
      {{true, true, true, true}, {1, 1, 1, 1, 1, 1, 1, 1}},
  };
  const char* const boxes[] = {"IDC_GI_CHECK", "IDC_GI_STAR_CHECK", "IDC_SIG_MAPS_CHECK",
                               "IDC_NORM_P_VAL_CHECK"};
  for (const auto& [ticked, by_type] : cases) {
    user.ExpectDialog("Local G Statistics Maps", [&](wxDialog& dialog) {
      // The boxes are set both ways, not just ticked, because a new dialog starts with Gi ticked.
      for (int box = 0; box < 4; ++box) Tick(dialog, boxes[box], ticked[box]);
      PressButton(dialog, "wxID_OK");
    });
    const std::optional<GetisOrdMaps> maps = GetisOrdChoiceDlg(&MainFrame()).Ask();
    ASSERT_TRUE(maps);
    EXPECT_THAT(maps->by_type, ElementsAreArray(by_type));
    EXPECT_TRUE(maps->row_standardize);
  }

  user.ExpectDialog("Local G Statistics Maps", [&](wxDialog& dialog) {
    EXPECT_TRUE(IsTicked(dialog, "IDC_GI_CHECK") && IsTicked(dialog, "IDC_W_ROW_STAND"));
    Tick(dialog, "IDC_W_BINARY");
    PressButton(dialog, "wxID_OK");
  });
  const std::optional<GetisOrdMaps> binary = GetisOrdChoiceDlg(&MainFrame()).Ask();
  EXPECT_TRUE(binary && !binary->row_standardize && binary->by_type[0]);
}

TEST_F(AutocorrelationDlgs, TheRandomizationRunsBeforeItIsPaintedAndAgainOnRun) {
  const GalArray path = Gal({{1}, {0, 2}, {1, 3}, {2}});
  RandomizationDlg dialog({1, -1, 1, -1}, path, 99, &MainFrame());
  EXPECT_EQ(dialog.randomization().perm_count, 99);
  EXPECT_EQ(dialog.randomization().num_bins, 20);

  user.ExpectDialog("Randomization", [](wxDialog& shown) {
    auto& randomization = dynamic_cast<RandomizationDlg&>(shown);
    const auto close_label = [&] {
      return dynamic_cast<wxButton&>(*shown.FindWindow(XRCID("ID_CLOSE"))).GetLabel();
    };
    // The first run is on show.
    EXPECT_EQ(close_label(), "Done");
    // This has to be a copy, since the run started by the next press replaces the statistics.
    const std::vector<double> first = randomization.randomization().perm_stats;
    PressButton(shown, "ID_OK");
    EXPECT_NE(randomization.randomization().perm_stats, first);
    EXPECT_EQ(close_label(), "Done");
    PressButton(shown, "ID_CLOSE");
  });
  EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
}

}  // namespace
