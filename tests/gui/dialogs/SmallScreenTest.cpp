#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/convert/ImportCsvDlg.h"
#include "dialogs/regression/RegressionReportDlg.h"
#include "dialogs/spacetime/CreateSpTmProjectDlg.h"
#include "dialogs/spacetime/OpenSpaceTimeDlg.h"
#include "dialogs/table/DataViewerAddColDlg.h"
#include "dialogs/table/MergeTableDlg.h"
#include "dialogs/table/SaveToTableDlg.h"
#include "dialogs/weights/AddIdVariable.h"
#include "gui/dialogs/DialogTest.h"
#include "support/gui/ScreenFit.h"

// Dialogs that grow with what they are given, and those that no command opens by itself. The
// test runs on a dense screen too, where the display is 800x500 to the program.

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

TEST_F(SmallScreen, DialogsOpenedFromOtherDialogsFitIt) {
  OpenTable();
  const std::vector<std::string> first_line = {"ID", "NAME", "RATE"};
  const std::function<std::unique_ptr<wxDialog>()> dialogs[] = {
      [&] { return std::make_unique<MergeTableDlg>(&MainFrame(), Table()); },
      [&] { return std::make_unique<ImportCsvDlg>(&MainFrame(), first_line); },
      [&] { return std::make_unique<DataViewerAddColDlg>(&MainFrame(), Table()); },
      [&] { return std::make_unique<AddIdVariable>(&MainFrame(), Table()); },
      [&] { return std::make_unique<CreateSpTmProjectDlg>(&MainFrame(), *project); },
      [&] { return std::make_unique<OpenSpaceTimeDlg>(&MainFrame(), false); },
  };
  for (const auto& make : dialogs) {
    const std::unique_ptr<wxDialog> dialog = make();
    Run(*dialog, [](wxDialog& shown) {
      EXPECT_THAT(OffTheScreenOnceLaidOut(shown), testing::IsEmpty());
      CloseWithKey(shown, WXK_ESCAPE);
    });
  }
}

TEST_F(SmallScreen, ALongRegressionReportFitsIt) {
  wxString report;
  for (int line = 0; line < 200; ++line) report << "A line of the report, " << line << "\n";
  auto* window = new RegressionReportDlg(&MainFrame(), report);
  window->ShowFromStart();
  EXPECT_THAT(OffTheScreenOnceLaidOut(*window), testing::IsEmpty());
  window->Destroy();
}

}  // namespace
