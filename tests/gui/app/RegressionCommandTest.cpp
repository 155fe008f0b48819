#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include "dialogs/regression/RegressionDlg.h"
#include "dialogs/regression/RegressionReportDlg.h"
#include "support/ReferenceLayer.h"
#include "support/gui/Answers.h"
#include "support/gui/Forms.h"
#include "support/gui/OtherProgram.h"
#include "support/gui/ProgramTest.h"
#include "views/framework/TemplateFrame.h"
#include "weights/PlexaWeight.h"
#include "weights/WeightsManager.h"

namespace {

constexpr char kEire[] = PLEXA_TEST_DATA_DIR "/reference/eire/eire.shp";
constexpr char kNy8[] = PLEXA_TEST_DATA_DIR "/reference/ny8/ny8.shp";

class RegressionCommand : public ProgramTest {
 protected:
  template <class Window = RegressionDlg>
  static std::vector<Window*> Dialogs() {
    std::vector<Window*> dialogs;
    for (wxWindow* window : wxTopLevelWindows) {
      if (auto* dialog = dynamic_cast<Window*>(window)) dialogs.push_back(dialog);
    }
    return dialogs;
  }

  /// Runs each model of A on TOWNS, with queen weights for the spatial ones, from the dialog that
  /// the command opens, and waits until the window manager has each report on the screen.
  void RunEachModel() {
    const ReferenceLayer layer{std::filesystem::path(kEire)};
    ASSERT_TRUE(OpenProject().GetWeightsManager()->AddWeight(
        std::make_shared<GalWeight>("queen.gal", layer.Neighbors("queen.gal")), false));
    Command("ID_REGRESSION_CLASSIC");
    ASSERT_EQ(Dialogs().size(), 1u);
    RegressionDlg& dialog = *Dialogs().front();
    WaitUntil("the regression dialog to be active", [&] { return dialog.IsActive(); });
    DoubleClickItem(dialog, "IDC_LIST_VARIN", "A");
    DoubleClickItem(dialog, "IDC_LIST_VARIN", "TOWNS");
    Tick(dialog, "IDC_WEIGHT_CHECK");
    ChooseItem(dialog, "IDC_CURRENTUSED_W", "queen.gal");
    for (const char* model : {"IDC_RADIO1", "IDC_RADIO2", "IDC_RADIO3"}) {
      Tick(dialog, model);
      PressButton(dialog, "ID_RUN");
    }
    ASSERT_EQ(Dialogs<RegressionReportDlg>().size(), 3u);
    for (const RegressionReportDlg* report : Dialogs<RegressionReportDlg>()) {
      WaitUntil("the report on the screen", [&] { return FramedPlace(*report).has_value(); });
    }
  }

  /// Opens a Moran scatter plot and a histogram of PCTOWNHOME on ny8, after its map, and returns
  /// the three views in that order.
  std::vector<TemplateFrame*> OpenViewsOfNy8() {
    std::vector<TemplateFrame*> views = {NewestView()};
    ExpectVariables(user, "Variable Settings", {"PCTOWNHOME"});
    ExpectDefaultWeightsFile(user, PLEXA_TEST_DATA_DIR "/reference/ny8/queen.gal");
    Command("IDM_MSPL");
    WaitForNewestView();
    views.push_back(NewestView());
    ExpectVariables(user, "Variable Settings", {"PCTOWNHOME"});
    Command("IDM_HIST");
    WaitForNewestView();
    views.push_back(NewestView());
    return views;
  }
};

TEST_F(RegressionCommand, OpensOneDialogThatClosesWithTheProject) {
  // Without a project it first offers a table; cancelling opens nothing.
  user.ExpectFile("Choose a Table file to open", "");
  Command("ID_REGRESSION_CLASSIC");
  EXPECT_TRUE(Dialogs().empty());

  OpenShapefile(kEire);
  Command("ID_REGRESSION_CLASSIC");
  Command("ID_REGRESSION_CLASSIC");
  ASSERT_EQ(Dialogs().size(), 1u);
  const wxWeakRef<wxWindow> dialog(Dialogs().front());
  EXPECT_EQ(OpenProject().regression_dlg, dialog.get());

  Command("ID_CLOSE_ALL");
  EXPECT_FALSE(dialog);
  EXPECT_EQ(wxTopLevelWindows.size(), 1u);
}

/// The middle of the menu's title in the menu bar, on the screen.
wxPoint TitleOfMenu(wxMenuBar& bar, const wxString& title) {
  const int index = bar.FindMenu(title);
  EXPECT_NE(index, wxNOT_FOUND) << "no menu " << title;
  if (index == wxNOT_FOUND) return bar.GetScreenPosition();
  GtkWidget* item = bar.GetMenu(index)->m_owner;
  int x = 0;
  int y = 0;
  gtk_widget_translate_coordinates(item, bar.GetHandle(), 0, 0, &x, &y);
  GtkAllocation size{};
  gtk_widget_get_allocation(item, &size);
  return bar.GetScreenPosition() + wxPoint(x + size.width / 2, y + size.height / 2);
}

/// Clicks the main window's Options menu, and expects each view still stacked over each of
/// `others`, windows that were opened before them, and the main window's title unchanged.
void ExpectTheViewsOverThemAfterAClickOnTheMenus(MyFrame& main,
                                                 const std::vector<TemplateFrame*>& views,
                                                 const std::vector<wxTopLevelWindow*>& others) {
  const auto each_view_over_the_others = [&] {
    for (const TemplateFrame* view : views) {
      for (const wxTopLevelWindow* other : others) {
        if (!IsStackedAbove(*view, *other)) return false;
      }
    }
    return true;
  };
  WaitUntil("each view over the windows opened before it", each_view_over_the_others, StackingText);
  const TemplateFrame& front = *views.back();
  const wxString title = main.GetTitle();
  ASSERT_EQ(title, front.GetTitle());

  // The window manager raises the main window, as it raises any window clicked.
  ClickOnScreen(TitleOfMenu(*main.GetMenuBar(), "Options"));
  WaitUntil(
      "the main window over the views, raised by the click",
      [&] { return IsStackedAbove(main, front); }, StackingText);
  EXPECT_TRUE(each_view_over_the_others()) << StackingText();
  EXPECT_EQ(main.GetTitle(), title);
  PressKey(WXK_ESCAPE);
}

TEST_F(RegressionCommand, AClickOnTheMainWindowLeavesTheViewsOverTheReports) {
  // The reports outlive the layer that they were made of, and the next layer's views open over
  // them, where the room beside the main window is.
  OpenShapefile(kEire);
  RunEachModel();
  const std::vector<RegressionReportDlg*> reports = Dialogs<RegressionReportDlg>();
  Command("ID_CLOSE_ALL");
  OpenShapefile(kNy8);
  ExpectTheViewsOverThemAfterAClickOnTheMenus(MainFrame(), OpenViewsOfNy8(),
                                              {reports.begin(), reports.end()});
}

TEST_F(RegressionCommand, AClickOnTheMainWindowLeavesTheViewsOverTheDialog) {
  OpenShapefile(kNy8);
  Command("ID_REGRESSION_CLASSIC");
  ASSERT_EQ(Dialogs().size(), 1u);
  RegressionDlg& dialog = *Dialogs().front();
  WaitUntil("the regression dialog to be active", [&] { return dialog.IsActive(); });
  // The layer's map opened before the dialog.
  const std::vector<TemplateFrame*> views = OpenViewsOfNy8();
  ExpectTheViewsOverThemAfterAClickOnTheMenus(MainFrame(), {views.begin() + 1, views.end()},
                                              {&dialog});
}

}  // namespace
