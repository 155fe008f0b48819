#include <string>
#include <vector>

#include "dialogs/table/SaveToTableDlg.h"
#include "gui/dialogs/DialogTest.h"
#include "support/gui/ScreenFit.h"

// Dialogs that grow with what they are given. The test runs on a dense screen too, where the
// display is 800x500 to the program.

namespace {

using SmallScreen = DialogTest;

TEST_F(SmallScreen, SaveToTableWithManyRowsScrollsThemAboveItsButtons) {
  OpenTable();
  const std::vector<double> values = {1, 2, 3};
  std::vector<std::string> labels;
  for (int row = 0; row < 40; ++row) labels.push_back("Result " + std::to_string(row + 1));
  std::vector<SaveToTableEntry> entries;
  for (const std::string& label : labels) {
    entries.push_back({.dbl_vals = &values, .label = label, .default_name = "R"});
  }
  Run(SaveToTableDlg(&MainFrame(), *project, "Save Results", entries), [](wxDialog& dialog) {
    EXPECT_THAT(OffTheScreenOnceLaidOut(dialog), testing::IsEmpty());
    CloseWithKey(dialog, WXK_ESCAPE);
  });
}

}  // namespace
