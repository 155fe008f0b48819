#include <gmock/gmock.h>
#include <wx/weakref.h>

#include "dialogs/regression/RegressionDlg.h"
#include "support/gui/ProgramTest.h"

namespace {

class RegressionCommand : public ProgramTest {
 protected:
  static std::vector<wxWindow*> Dialogs() {
    std::vector<wxWindow*> dialogs;
    for (wxWindow* window : wxTopLevelWindows) {
      if (dynamic_cast<RegressionDlg*>(window)) dialogs.push_back(window);
    }
    return dialogs;
  }
};

TEST_F(RegressionCommand, OpensOneDialogThatClosesWithTheProject) {
  // Without a project it first offers a table; cancelling opens nothing.
  user.ExpectFile("Choose a Table file to open", "");
  Command("ID_REGRESSION_CLASSIC");
  EXPECT_TRUE(Dialogs().empty());

  OpenShapefile(PLEXA_TEST_DATA_DIR "/reference/eire/eire.shp");
  Command("ID_REGRESSION_CLASSIC");
  Command("ID_REGRESSION_CLASSIC");
  ASSERT_EQ(Dialogs().size(), 1u);
  const wxWeakRef<wxWindow> dialog(Dialogs().front());
  EXPECT_EQ(OpenProject().regression_dlg, dialog.get());

  Command("ID_CLOSE_ALL");
  EXPECT_FALSE(dialog);
  EXPECT_EQ(wxTopLevelWindows.size(), 1u);
}

}  // namespace
