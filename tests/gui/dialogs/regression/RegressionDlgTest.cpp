/*
 * Runs regressions from a window that stays open beside the main window, and checks the reports,
 * the saved results, the refusals and where the windows stand on the screen. A run goes from
 * Choose, through UseWeights for the spatial models, to ID_RUN, which opens a report window of its
 * own. Reports are found by searching wxTopLevelWindows, so leftovers from an earlier step would
 * be counted too; the tests therefore destroy their windows and wait until the main window is the
 * last one. The placement tests poll, because the window manager moves and frames windows at its
 * own pace.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/regression/RegressionDlg.h"
#include "dialogs/regression/RegressionReportDlg.h"
#include "gui/dialogs/DialogTest.h"
#include "project/ProjectLoading.h"
#include "support/ReferenceLayer.h"
#include "support/gui/Input.h"
#include "support/gui/OtherProgram.h"
#include "support/gui/ScreenFit.h"
#include "table/ColumnWriting.h"
#include "weights/WeightsManager.h"

using testing::HasSubstr;
using testing::StartsWith;

namespace {

// The folder comes from the build as a string literal, which the compiler joins to the path.
constexpr char kEire[] = PLEXA_TEST_DATA_DIR "/reference/eire/eire.shp";

// Opens the project with two sets of weights and the dialog before each test. The dialog is not
// modal, so tests drive it directly instead of queueing a function for it.
class Regression : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    project = LoadShapefileProject(kEire).project;
    ASSERT_TRUE(project);
    const ReferenceLayer layer{std::filesystem::path(kEire)};
    // One symmetric set and one that is not. They are registered under their bare file names, by
    // which UseWeights picks them.
    for (const char* file : {"queen.gal", "knn4.gwt"}) {
      ASSERT_TRUE(project->GetWeightsManager()->AddWeight(
          std::make_shared<GalWeight>(file, layer.Neighbors(file)), false));
    }
    OpenDialog();
  }

  void OpenDialog() {
    dialog = new RegressionDlg(&MainFrame(), *project);
    // Marks the dialog as open; TearDown relies on this to know whether the pointer may still be
    // used.
    project->regression_dlg = dialog;
    dialog->Show();
  }

  void CloseDialogAndReports() {
    dialog->Destroy();
    project->regression_dlg = nullptr;
    for (RegressionReportDlg* report : Reports()) report->Destroy();
    // wxWidgets puts off the deletion of top-level windows until events are handled, so Destroy
    // alone does not remove them from the list. Without the wait, the next step could still find
    // the old reports.
    WaitUntil("the dialog and the reports to be gone",
              [] { return wxTopLevelWindows.size() == 1; });
  }

  void ExpectEachReportBesideTheDialog();

  void TearDown() override {
    // After CloseDialogAndReports the project's pointer is null while dialog still holds the old
    // address, so the project's pointer is the one to ask.
    if (project->regression_dlg) dialog->Destroy();
    for (RegressionReportDlg* report : Reports()) report->Destroy();
    WaitUntil([] { return wxTopLevelWindows.size() == 1; });
    DialogTest::TearDown();
  }

  void Choose(const char* dependent, std::initializer_list<const char*> covariates) {
    // The first double-click fills the dependent variable and later ones add covariates. This
    // holds while no dependent is set, so a second Choose on the same dialog needs IDC_RESET
    // first.
    DoubleClickItem(*dialog, "IDC_LIST_VARIN", dependent);
    for (const char* covariate : covariates) DoubleClickItem(*dialog, "IDC_LIST_VARIN", covariate);
  }

  void UseWeights(const char* file, const char* model) {
    // Weights come before the model, since the spatial models are off until weights are in use.
    Tick(*dialog, "IDC_WEIGHT_CHECK");
    ChooseItem(*dialog, "IDC_CURRENTUSED_W", file);
    Tick(*dialog, model);
  }

  static std::vector<RegressionReportDlg*> Reports() {
    std::vector<RegressionReportDlg*> reports;
    // New windows are appended to this list, so the last report found is the newest, which
    // LastReport and the placement checks count on.
    for (wxWindow* window : wxTopLevelWindows) {
      if (auto* report = dynamic_cast<RegressionReportDlg*>(window)) reports.push_back(report);
    }
    return reports;
  }

  static std::string LastReport() {
    const auto reports = Reports();
    // Without a report the text is empty, so a failed run shows up as a mismatch and not as a
    // crash.
    if (reports.empty()) return {};
    return TextOf(*reports.back(), "ID_TEXTCTRL1");
  }

  RegressionDlg* dialog = nullptr;
};

TEST_F(Regression, RunsEachModelIntoAReportOfItsOwn) {
  Choose("A", {"TOWNS", "PALE"});
  EXPECT_FALSE(IsEnabled(*dialog, "IDC_RADIO2"));
  // Two covariates would give White's test five terms: TOWNS, PALE, their squares and their
  // product. The square of a 0/1 variable is the variable itself, which leaves the 4 in the
  // report.
  PressButton(*dialog, "ID_RUN");
  EXPECT_THAT(LastReport(), HasSubstr("R-squared           :    0.555110"));
  // White's test leaves out the square of the 0/1 covariate PALE.
  EXPECT_THAT(LastReport(), HasSubstr("White                  4           4.157362"));

  UseWeights("queen.gal", "IDC_RADIO2");
  // The results at hand belong to the model run before, so saving is off until the newly chosen
  // model has run.
  EXPECT_FALSE(IsEnabled(*dialog, "IDC_SAVE_REGRESSION"));
  PressButton(*dialog, "ID_RUN");
  EXPECT_THAT(LastReport(), StartsWith("SUMMARY OF OUTPUT: SPATIAL LAG MODEL"));
  // The spatial lag model has a row of its own for the weighted dependent variable.
  EXPECT_THAT(LastReport(), HasSubstr("        W_A "));

  Tick(*dialog, "IDC_RADIO3");
  PressButton(*dialog, "ID_RUN");
  EXPECT_THAT(LastReport(), StartsWith("SUMMARY OF OUTPUT: SPATIAL ERROR MODEL"));
  // Earlier reports stay open when a new model runs, so that they can be compared.
  EXPECT_EQ(Reports().size(), 3u);
  EXPECT_EQ(TextOf(*dialog, "IDC_GAUGE_TEXT"), "done");

  ExpectSaveToTable(user, "Save Regression Results", {1, 2, 3});
  PressButton(*dialog, "IDC_SAVE_REGRESSION");
  for (const char* column : {"ERR_PREDIC", "ERR_RESIDU", "ERR_PRDERR"}) {
    EXPECT_NE(Table().FindColId(column), DbfGridTableBase::kNoColumn) << column;
  }
}

/// The width of the window that the longest line of the report needs, unbroken.
int WidthForItsLines(const RegressionReportDlg& report, int framed_width) {
  const auto& text = *XRCCTRL(report, "ID_TEXTCTRL1", wxTextCtrl);
  // The lines are measured in the font they are written in, which need not be that of the window.
  const wxFont font = text.GetDefaultStyle().GetFont();
  int longest = 0;
  for (int line = 0; line < text.GetNumberOfLines(); ++line) {
    int width = 0;
    int height = 0;
    text.GetTextExtent(text.GetLineText(line), &width, &height, nullptr, nullptr, &font);
    longest = std::max(longest, width);
  }
  // The window less its text area is what frame, borders and scrollbar take; the longest line is
  // added to that. A window of 700 with a text area of 660 and a longest line of 600 needs 700 -
  // 660 + 600 = 640.
  return framed_width - text.GetClientSize().x + longest;
}

/// The buttons and choices of the dialog that the report covers, in the part of the dialog that is
/// on the screen.
std::vector<std::string> ControlsCovered(const wxWindow& window, const wxRect& shown,
                                         const wxRect& report) {
  std::vector<std::string> covered;
  for (const wxWindow* child : window.GetChildren()) {
    if (!child->IsShown()) continue;
    // Clipped to the visible part of the parent, so a control that is scrolled out of view or off
    // the screen does not count as covered.
    const wxRect seen = child->GetScreenRect().Intersect(shown);
    // Labels, frames around groups and the gauge may be covered, as there is nothing in them to
    // press or choose.
    const bool is_label = dynamic_cast<const wxStaticText*>(child) ||
                          dynamic_cast<const wxStaticBox*>(child) ||
                          dynamic_cast<const wxGauge*>(child);
    if (dynamic_cast<const wxControl*>(child) && !is_label && !seen.IsEmpty() &&
        seen.Intersects(report)) {
      covered.push_back(child->GetName().utf8_string() + " \"" +
                        dynamic_cast<const wxControl*>(child)->GetLabelText().utf8_string() +
                        "\" at " + PlaceText(child->GetScreenRect()));
    }
    // Passes on the clipped rectangle, so that a child counts no further than its parent is
    // visible. Labels and group boxes are searched as well, although they are not counted
    // themselves.
    const auto inner = ControlsCovered(*child, seen, report);
    covered.insert(covered.end(), inner.begin(), inner.end());
  }
  return covered;
}

/// Runs each model from the dialog, which stands where the window manager put it, and waits until
/// each report stands within the work area and clear of the main window, beside the dialog where
/// the work area holds both, else clear of its controls.
void Regression::ExpectEachReportBesideTheDialog() {
  // The reports are placed in relation to the dialog, so it must have reached its own place before
  // the first run.
  WaitUntil("the dialog to be active", [&] { return dialog->IsActive(); });
  ASSERT_TRUE(WaitUntilLaidOut(*dialog));
  const wxRect area = wxDisplay(0u).GetClientArea();
  Choose("A", {"TOWNS"});
  // Done before the loop, because the second and third models cannot be ticked without weights.
  Tick(*dialog, "IDC_WEIGHT_CHECK");
  ChooseItem(*dialog, "IDC_CURRENTUSED_W", "queen.gal");
  std::vector<wxRect> places;
  // As a user compares the models: each run from the dialog as the report before it left it.
  for (const char* model : {"IDC_RADIO1", "IDC_RADIO2", "IDC_RADIO3"}) {
    Tick(*dialog, model);
    PressButton(*dialog, "ID_RUN");
    // Holds as soon as the press returns, before the report has found its place. Should a pass
    // below be skipped for want of a place, places falls one behind and this check ends the helper
    // on the next model.
    ASSERT_EQ(Reports().size(), places.size() + 1);
    const RegressionReportDlg& report = *Reports().back();
    // These live outside the two functions below, so that the message after a timeout describes
    // what the last look saw.
    std::optional<wxRect> place;
    std::optional<wxRect> made;
    bool side_by_side = false;
    std::vector<std::string> covered;
    // Framed by the window manager, the report may still be moved to its place, and the dialog
    // with it.
    WaitUntil(
        std::string("the report of ") + model +
            " within the work area, clear of the main window, and beside the dialog where the" +
            " work area holds both, else clear of its controls",
        [&] {
          place = FramedPlace(report);
          made = FramedPlace(*dialog);
          const auto menus = FramedPlace(MainFrame());
          if (!place || !made || !menus || !area.Contains(*place) || !area.Contains(*made) ||
              place->Intersects(*menus)) {
            return false;
          }
          // Decided anew at each look from the current sizes. In a work area of 1920, a dialog of
          // 800 and a report that needs 900 fit side by side. With a dialog of 1100 they would
          // need 2000, so the report may overlap the dialog but none of its controls.
          side_by_side = area.width >= made->width + WidthForItsLines(report, place->width);
          // The client area in screen coordinates, since the report's place is given in those too.
          const wxRect client(dialog->GetScreenPosition() + dialog->GetClientAreaOrigin(),
                              dialog->GetClientSize());
          covered = ControlsCovered(*dialog, client, *place);
          return side_by_side ? !place->Intersects(*made) : covered.empty();
        },
        [&] {
          std::string seen = "the report at " + PlaceText(place) + ", the dialog at " +
                             PlaceText(made) + " and the main window at " +
                             PlaceText(FramedPlace(MainFrame()));
          for (const std::string& control : covered) seen += "; over " + control;
          return seen;
        });
    if (!place || !made) continue;
    if (side_by_side) {
      // Standing beside the dialog is not enough: the report must not have been narrowed below its
      // longest line to get there.
      EXPECT_GE(place->width, WidthForItsLines(report, place->width))
          << "the report at " << PlaceText(place) << " is too narrow for its lines, which need "
          << WidthForItsLines(report, place->width);
    }
    for (const wxRect& other : places) {
      // A report at the very place of an earlier one would hide it.
      EXPECT_NE(place->GetPosition(), other.GetPosition()) << "two reports at " << PlaceText(place);
    }
    places.push_back(*place);
  }
}

TEST_F(Regression, EachReportStandsBesideTheDialogOrCoversNoneOfItsControls) {
  ExpectEachReportBesideTheDialog();
}

TEST_F(Regression, EachReportStandsBesideTheDialogWhereverTheMainWindowStands) {
  // SetUp opened the dialog for the first place of the main window. It must be gone before the
  // main window moves, so that the new one is placed afresh.
  CloseDialogAndReports();
  const int x = MainFrame().GetScreenPosition().x;
  // The heights are worked out once, before the first move; the horizontal position stays as it
  // was.
  for (const auto& [where, y] : HeightsOfTheMainWindow(MainFrame())) {
    SCOPED_TRACE("the main window " + where);
    // A height that the main window cannot be moved to is passed over and is no failure.
    if (!MoveOnScreen(MainFrame(), {x, y})) continue;
    // The dialog where the window manager puts it, with the main window there.
    OpenDialog();
    ExpectEachReportBesideTheDialog();
    CloseDialogAndReports();
  }
}

TEST_F(Regression, OpensClearOfTheMenuBarAndToolbarWhereverTheMainWindowStands) {
  CloseDialogAndReports();
  const wxPoint first = MainFrame().GetScreenPosition();
  // The -1 is no height but a mark to leave the main window where it stands, which the test of y
  // below relies on.
  std::vector<std::pair<std::string, int>> heights = {{"where the program put it", -1}};
  for (const auto& height : HeightsOfTheMainWindow(MainFrame())) heights.push_back(height);
  for (const auto& [where, y] : heights) {
    SCOPED_TRACE("the main window " + where);
    if (y >= 0 && !MoveOnScreen(MainFrame(), {first.x, y})) continue;
    const wxRect area = wxDisplay(0u).GetClientArea();
    // Read after the move, as the menu bar and toolbar travel with the main window. The union also
    // covers the space between them.
    const wxRect menus =
        MainFrame().GetMenuBar()->GetScreenRect().Union(MainFrame().GetToolBar()->GetScreenRect());
    OpenDialog();
    std::optional<wxRect> place;
    WaitUntil(
        "the dialog within the work area, clear of the main window's menu bar and toolbar",
        [&] {
          place = FramedPlace(*dialog);
          return place && area.Contains(*place) && !place->Intersects(menus);
        },
        [&] {
          return "it at " + PlaceText(place) + ", the menus and tools at " + PlaceText(menus) +
                 " and the main window at " + PlaceText(FramedPlace(MainFrame()));
        });
    EXPECT_THAT(OffTheScreenOnceLaidOut(*dialog), testing::IsEmpty());
    CloseDialogAndReports();
  }
}

TEST_F(Regression, SaysWhatItCannotEstimate) {
  // Nearest neighbours are not symmetric.
  Choose("A", {"TOWNS"});
  // With nearest neighbours, A can have B among its four while B has four others that are nearer.
  UseWeights("knn4.gwt", "IDC_RADIO2");
  user.ExpectMessage("Message", StartsWith("Only symmetric weights are supported"));
  PressButton(*dialog, "ID_RUN");
  EXPECT_TRUE(Reports().empty());

  // A covariate twice. The weights box is still ticked, so the classic model runs with weights,
  // whose message has no full stop.
  ColProperties copy{.name = "TOWNS2", .field_len = 12, .decimals = 4};
  ASSERT_TRUE(Table().InsertCol(0, copy));
  // The copy was inserted as column 0, so the source is looked up by name after the insertion. Two
  // equal covariates make the matrix singular, which is what the message below tells.
  std::ignore = WriteValues(Table().Column(0), 0,
                            Table().GetColDataForTime(Table().FindColId("TOWNS"), 0), nullptr);
  // Empties the earlier choice; otherwise the next double-click on A would not make it the
  // dependent variable.
  PressButton(*dialog, "IDC_RESET");
  Choose("A", {"TOWNS", "TOWNS2"});
  user.ExpectMessage("Message", "Error: the inverse matrix is ill-conditioned");
  PressButton(*dialog, "ID_RUN");
  EXPECT_TRUE(Reports().empty());
  // After the failure the dependent variable is empty, and there is no report to save.
  EXPECT_EQ(TextOf(*dialog, "IDC_DEPENDENT_VAR"), "");
  EXPECT_FALSE(IsEnabled(*dialog, "ID_SAVE_TO_TXT_FILE"));
}

TEST_F(Regression, SavesTheReportUnderATextName) {
  Choose("A", {"TOWNS"});
  PressButton(*dialog, "ID_RUN");
  const std::string report = LastReport();

  // The extension is replaced: results.dat is written as results.txt, with the same bytes that the
  // report window shows.
  user.ExpectFile("Regression Output Text File", folder.Path("results.dat"));
  PressButton(*dialog, "ID_SAVE_TO_TXT_FILE");
  EXPECT_EQ(ReadBytes(folder.Path("results.txt")), report);

  // Declining leaves the old file as it was.
  folder.Write("results.txt", "old");
  user.ExpectFile("Regression Output Text File", folder.Path("results.txt"));
  user.ExpectMessage("Overwrite?", HasSubstr("results.txt already exists.  Ok to overwrite?"),
                     wxID_NO);
  PressButton(*dialog, "ID_SAVE_TO_TXT_FILE");
  EXPECT_EQ(ReadBytes(folder.Path("results.txt")), "old");
}

class RegressionOverTime : public DialogTest {};

TEST_F(RegressionOverTime, ListsAnEntryForEachPeriodAndReadsThatPeriod) {
  OpenSpaceTime();
  auto* dialog = new RegressionDlg(&MainFrame(), *project);
  dialog->Show();
  EXPECT_THAT(ItemsOf(*dialog, "IDC_LIST_VARIN"),
              testing::IsSupersetOf({"AREA", "POP (2001)", "POP (2002)"}));
  // The entry names its period, so this picks the values of 2002 whatever period the table shows.
  // Being first, it becomes the dependent variable.
  DoubleClickItem(*dialog, "IDC_LIST_VARIN", "POP (2002)");
  DoubleClickItem(*dialog, "IDC_LIST_VARIN", "AREA");
  PressButton(*dialog, "ID_RUN");
  RegressionReportDlg* report = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* found = dynamic_cast<RegressionReportDlg*>(window)) report = found;
  }
  // POP gives the mean (4 + 5 + 6) / 3 = 5, and the 2 variables are the constant and AREA.
  ASSERT_TRUE(report);
  // POP is 4, 5 and 6 in 2002.
  EXPECT_THAT(TextOf(*report, "ID_TEXTCTRL1"),
              HasSubstr("Mean dependent var  :           5  Number of Variables   :    2\n"));
  // The results are those of 2002, and go there unless the user says otherwise.
  user.ExpectDialog("Save Regression Results", [](wxDialog& save) {
    ChooseItem(save, "ID_FIELD_CHOICE1", "POP");
    // The period follows from the regression: choosing POP is enough to set it to 2002.
    EXPECT_EQ(TextOf(save, "ID_TIME_CHOICE1"), "2002");
    PressButton(save, "wxID_CLOSE");
  });
  PressButton(*dialog, "IDC_SAVE_REGRESSION");
  // This test made its windows itself, so it also has to destroy them and wait until they are
  // gone.
  report->Destroy();
  dialog->Destroy();
  WaitUntil([] { return wxTopLevelWindows.size() == 1; });
}

class RegressionWithGaps : public DialogTest {};

TEST_F(RegressionWithGaps, RefusesAVariableWithUndefinedValues) {
  // The reference counts 10 countries without a life expectancy.
  project = LoadShapefileProject(PLEXA_TEST_DATA_DIR "/reference/world/world.shp").project;
  ASSERT_TRUE(project);
  auto* dialog = new RegressionDlg(&MainFrame(), *project);
  dialog->Show();
  // LIFEEXP, the variable with the gaps, is the dependent one here.
  DoubleClickItem(*dialog, "IDC_LIST_VARIN", "LIFEEXP");
  DoubleClickItem(*dialog, "IDC_LIST_VARIN", "LOGAREA");
  user.ExpectMessage("Error", StartsWith("LIFEEXP has 10 undefined values, which would count as 0. "
                                         "Fill them in, for example with Table > Variable "
                                         "Calculation"));
  PressButton(*dialog, "ID_RUN");
  // The refusal must come before the run: no report may have opened beside the message.
  for (wxWindow* window : wxTopLevelWindows) {
    EXPECT_EQ(dynamic_cast<RegressionReportDlg*>(window), nullptr);
  }
  dialog->Destroy();
  WaitUntil([] { return wxTopLevelWindows.size() == 1; });
}

}  // namespace
