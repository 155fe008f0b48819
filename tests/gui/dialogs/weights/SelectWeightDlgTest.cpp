/*
 * Checks how an analysis gets its weights: from the project's default if there is one, and
 * otherwise from a dialog in which the user picks loaded weights, opens a file or creates new
 * ones. Get registers the user's actions before it asks, and gives null when the dialog is
 * cancelled. Accepted weights stay in the project, so the calls within a test build on each other.
 */
#include "dialogs/weights/SelectWeightDlg.h"
#include "gui/dialogs/weights/WeightsDialogTest.h"
#include "support/Gal.h"

using testing::HasSubstr;

namespace {

class SelectWeights : public WeightsDialogTest {
 protected:
  /// What an analysis gets when the user does that in the dialog.
  std::shared_ptr<GalWeight> Get(std::function<void(wxDialog&)> act) {
    user.ExpectDialog("Select Weights", std::move(act));
    return GetGalWeight(*project, &MainFrame());
  }

  void ChooseFile(wxDialog& dialog, const wxString& name, const char* text) {
    Tick(dialog, "IDC_RADIO_OPENWEIGHT2");
    user.ExpectFile("Input Weights File", folder.Write(name, text));
    PressButton(dialog, "IDC_OPEN_FILEWEIGHT");
  }
};

TEST_F(SelectWeights, AsksUntilThereIsADefault) {
  OpenTable();
  const auto first = Get([&](wxDialog& dialog) {
    EXPECT_FALSE(IsEnabled(dialog, "IDC_RADIO_OPENWEIGHT1"));
    EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
    // Record 1 has the neighbour 2, record 2 has no entry and record 3 lists none, so the last two
    // come out empty. The extension is accepted in upper case.
    ChooseFile(dialog, "first.GAL", "3\n1 1\n2\n3 0\n");
    PressButton(dialog, "wxID_OK");
  });
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gal, Gal({{1}, {}, {}}));

  // The first file was not made the default, so the dialog appears again.
  const auto second = Get([&](wxDialog& dialog) {
    ChooseFile(dialog, "second.gwt", "0 3 zones ID\n3 1 0.5\n");
    PressButton(dialog, "wxID_OK");
  });
  ASSERT_TRUE(second);
  EXPECT_EQ(second->gal, Gal({{}, {}, {0}}));

  const auto take_first = [&](wxDialog& dialog, const char* button) {
    EXPECT_EQ(TextOf(dialog, "IDC_CURRENTUSED_W"), second->file_name.utf8_string());
    ChooseItem(dialog, "IDC_CURRENTUSED_W", first->file_name);
    Tick(dialog, "IDC_CHECK_DEFAULT");
    PressButton(dialog, button);
  };
  // Cancelling must drop the ticked default as well, or the next call would return without showing
  // its dialog.
  EXPECT_FALSE(Get([&](wxDialog& dialog) { take_first(dialog, "wxID_CANCEL"); }));
  EXPECT_EQ(Get([&](wxDialog& dialog) { take_first(dialog, "wxID_OK"); }), first);
  // No dialog is expected, as the default answers at once.
  EXPECT_EQ(GetGalWeight(*project, &MainFrame()), first);
}

TEST_F(SelectWeights, StaysOpenAfterAFileThatWillNotDo) {
  OpenTable();
  EXPECT_FALSE(Get([&](wxDialog& dialog) {
    // A wrong extension clears the path, while a file for 4 records, with a table of 3, keeps it
    // in view. Either way OK is disabled until another file is chosen.
    const struct {
      const char* name;
      const char* title;
      const char* message;
      bool keeps_path;
    } cases[] = {
        {"w.txt", "Message", "Error: Wrong file extension", false},
        {"w.gal", "Error", "weights file is 4, but", true},
    };
    for (const auto& [name, title, message, keeps_path] : cases) {
      ChooseFile(dialog, name, "4\n");
      user.ExpectMessage(title, HasSubstr(message));
      PressButton(dialog, "wxID_OK");
      EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
      EXPECT_EQ(TextOf(dialog, "IDC_EDIT_FILEWEIGHT").empty(), !keeps_path) << name;
    }
    PressButton(dialog, "wxID_CANCEL");
  }));
  EXPECT_EQ(Manager().GetNumWeights(), 0);
}

TEST_F(SelectWeights, OffersWeightsThatAreCreatedOnTheSpot) {
  OpenGrid();
  const auto weights = Get([&](wxDialog& dialog) {
    user.ExpectDialog("Weights File Creation", [&](wxDialog& creating) {
      ChooseItem(creating, "IDC_IDVARIABLE", "POLYID");
      Tick(creating, "IDC_RADIO_QUEEN");
      Create(creating, "w", "w.gal");
    });
    PressButton(dialog, "ID_CREATE_WEIGHTS");
    // The weights just created are already marked to become the default.
    EXPECT_TRUE(IsTicked(dialog, "IDC_CHECK_DEFAULT"));
    PressButton(dialog, "wxID_OK");
  });
  ASSERT_TRUE(weights);
  EXPECT_EQ(weights->file_name, folder.Path("w.gal"));
}

}  // namespace
