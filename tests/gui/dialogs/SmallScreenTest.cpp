#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include "dialogs/convert/ImportCsvDlg.h"
#include "dialogs/regression/RegressionReportDlg.h"
#include "dialogs/spacetime/CreateSpTmProjectDlg.h"
#include "dialogs/spacetime/OpenSpaceTimeDlg.h"
#include "dialogs/table/DataViewerAddColDlg.h"
#include "dialogs/table/MergeTableDlg.h"
#include "dialogs/table/SaveToTableDlg.h"
#include "dialogs/weights/AddIdVariable.h"
#include "gui/dialogs/DialogTest.h"
#include "support/GridProject.h"
#include "support/gui/Answers.h"
#include "support/gui/OtherProgram.h"
#include "support/gui/ScreenFit.h"
#include "ui/MessageBoxes.h"
#include "views/table/NewTableViewerFrame.h"

// Dialogs that grow with what they are given, and those that no command opens by itself. The
// test runs on a dense screen too, where the display is 800x500 to the program.

namespace {

class SmallScreen : public DialogTest {
 protected:
  /// Opens a project with its map, then its table, `histograms` histograms and the category
  /// editor, each shown by the window manager, and returns them in that order.
  std::vector<TemplateFrame*> OpenViewsOfEachKind(int histograms);
};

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

TEST_F(SmallScreen, ALongRegressionReportFitsItBelowTheMainWindow) {
  wxString report;
  for (int line = 0; line < 200; ++line) report << "A line of the report, " << line << "\n";
  auto* window = new RegressionReportDlg(&MainFrame(), report);
  window->ShowFromStart();
  EXPECT_THAT(OffTheScreenOnceLaidOut(*window), testing::IsEmpty());
  const wxRect area = wxDisplay(0u).GetClientArea();
  std::optional<wxRect> place;
  WaitUntil(
      "the report within the work area, clear of the main window",
      [&] {
        place = FramedPlace(*window);
        const auto menus = FramedPlace(MainFrame());
        return place && menus && !place->Intersects(*menus) && area.Contains(*place);
      },
      [&] {
        return "it at " + PlaceText(place) + " and the main window at " +
               PlaceText(FramedPlace(MainFrame()));
      });
  window->Destroy();
}

TEST_F(SmallScreen, AButtonCutByTheEdgeOfItsWindowIsOutOfReach) {
  // A button at the foot of a pane that is taller than the window, plainly or in a scrolled area
  // that the window cuts in turn.
  for (const bool scrolled : {false, true}) {
    auto* frame = new wxFrame(&MainFrame(), wxID_ANY, "Cut");
    wxWindow* pane = scrolled ? new wxScrolledWindow(frame) : new wxPanel(frame);
    frame->SetClientSize(300, 200);
    frame->Show();
    WaitUntil("the window on the screen", [&] { return frame->IsShownOnScreen(); });
    pane->SetSize(0, 0, 300, 400);
    if (scrolled) pane->SetVirtualSize(300, 400);
    new wxButton(pane, wxID_ANY, "Apply", {10, 180});
    EXPECT_THAT(OffTheScreen(*frame), testing::ElementsAre(testing::HasSubstr("\"Apply\"")))
        << (scrolled ? "in a scrolled area" : "in a panel");
    frame->Destroy();
  }
}

/// Waits until the window manager has each view on the screen within the work area, clear of the
/// main window's menus and toolbar, and no view on the place of another.
void ExpectInSightOfTheMainWindow(const MyFrame& main, const std::vector<TemplateFrame*>& views) {
  const wxRect area = wxDisplay(0u).GetClientArea();
  std::vector<std::pair<std::string, wxRect>> placed;
  for (const TemplateFrame* view : views) {
    const std::string title = "\"" + view->GetTitle().utf8_string() + "\"";
    std::optional<wxRect> place;
    // Framed by the window manager, a view may still be moved to its place.
    WaitUntil(
        title + " within the work area, clear of the main window",
        [&] {
          place = FramedPlace(*view);
          const auto menus = FramedPlace(main);
          return place && menus && !place->Intersects(*menus) && area.Contains(*place);
        },
        [&] {
          return "it at " + PlaceText(place) + " and the main window at " +
                 PlaceText(FramedPlace(main));
        });
    if (!place) continue;
    for (const auto& [other, other_place] : placed) {
      EXPECT_NE(place->GetPosition(), other_place.GetPosition())
          << title << " and " << other << " both at " << PlaceText(place);
    }
    placed.emplace_back(title, *place);
  }
}

std::vector<TemplateFrame*> SmallScreen::OpenViewsOfEachKind(int histograms) {
  MainFrame().SetProjectOpen(GridProject(folder, 3, 3, {{"V", {{1, 2, 3, 4, 5, 6, 7, 8, 9}}}}));
  WaitForNewestView();
  std::vector<TemplateFrame*> views = {NewestView()};
  Command("IDM_NEW_TABLE");
  views.push_back(NewTableViewerFrame::Of(*MyFrame::GetProject()));
  WaitUntil("the table to be active", [&] { return views.back()->IsActive(); });
  for (int histogram = 0; histogram < histograms; ++histogram) {
    ExpectVariables(user, "Variable Settings", {"V"});
    Command("IDM_HIST");
    WaitForNewestView();
    views.push_back(NewestView());
  }
  Command("ID_SHOW_CAT_CLASSIF");
  WaitForNewestView();
  views.push_back(NewestView());
  return views;
}

TEST_F(SmallScreen, NewViewsLeaveTheMainWindowInSight) {
  // More histograms than the room below the main window holds in a row, on a small screen.
  ExpectInSightOfTheMainWindow(MainFrame(), OpenViewsOfEachKind(5));
}

TEST_F(SmallScreen, AViewOpenedOnceAnotherIsClosedLeavesTheMainWindowInSight) {
  MainFrame().SetProjectOpen(GridProject(folder, 3, 3, {{"V", {{1, 2, 3, 4, 5, 6, 7, 8, 9}}}}));
  WaitForNewestView();
  TemplateFrame* map = NewestView();
  Command("IDM_NEW_TABLE");
  NewTableViewerFrame* table = NewTableViewerFrame::Of(*MyFrame::GetProject());
  WaitUntil("the table to be active, in a frame of its own",
            [&] { return table->IsActive() && HasFrame(*table); });
  // As by its close box: the table is only hidden.
  table->Close();
  WaitUntil("the window manager to let go of the table", [&] { return !HasFrame(*table); });
  // The toolkit hears of it by an event that came before the answer.
  Pump();
  Command("ID_SHOW_CAT_CLASSIF");
  WaitForNewestView();
  ExpectInSightOfTheMainWindow(MainFrame(), {map, NewestView()});
}

TEST_F(SmallScreen, NewViewsLeaveTheMainWindowInSightWhereverItStands) {
  const int x = MainFrame().GetScreenPosition().x;
  for (const auto& [where, y] : HeightsOfTheMainWindow(MainFrame())) {
    SCOPED_TRACE("the main window " + where);
    if (!MoveOnScreen(MainFrame(), {x, y})) continue;
    ExpectInSightOfTheMainWindow(MainFrame(), OpenViewsOfEachKind(1));
    Command("ID_CLOSE_ALL");
    WaitUntil("the views to be gone", [] { return wxTopLevelWindows.size() == 1; });
  }
}

TEST_F(SmallScreen, NewViewsLeaveTheMenuBarInSightWhereNoBandBesideTheMainWindowHoldsThem) {
  // In the middle of a low screen, neither above nor below the main window is there room for a
  // window of use: a view may cover the foot of the toolbar, but never the menus.
  const wxRect area = wxDisplay(0u).GetClientArea();
  const auto framed = FramedPlace(MainFrame());
  ASSERT_TRUE(framed);
  ASSERT_TRUE(MoveOnScreen(MainFrame(), {framed->x, area.y + (area.height - framed->height) / 2}));
  const std::vector<TemplateFrame*> views = OpenViewsOfEachKind(1);
  const wxRect menus = MainFrame().GetMenuBar()->GetScreenRect();
  for (const TemplateFrame* view : views) {
    std::optional<wxRect> place;
    WaitUntil(
        "\"" + view->GetTitle().utf8_string() + "\" within the work area, clear of the menu bar",
        [&] {
          place = FramedPlace(*view);
          return place && area.Contains(*place) && !place->Intersects(menus);
        },
        [&] {
          return "it at " + PlaceText(place) + ", the menu bar at " + PlaceText(menus) +
                 " and the main window at " + PlaceText(FramedPlace(MainFrame()));
        });
  }
}

TEST_F(SmallScreen, ADialogFitsItOnceTheTableIsClosed) {
  // The toolkit learns the size of the window manager's frame from its windows, and takes a hidden
  // one's lack of a frame for that of the next window, which it then fits to the screen without
  // the frame that the window manager puts round it as it shows it.
  MainFrame().SetProjectOpen(GridProject(folder, 3, 3, {{"V", {{1, 2, 3, 4, 5, 6, 7, 8, 9}}}}));
  Command("IDM_NEW_TABLE");
  NewTableViewerFrame& table = *NewTableViewerFrame::Of(*MyFrame::GetProject());
  WaitUntilLaidOut(table);
  table.Close();
  WaitUntilUnframed(table);
  // Taller than 500 pixels, it scrolls.
  user.ExpectDialog("Creating Grid", [](wxDialog& dialog) {
    EXPECT_THAT(OffTheScreenOnceLaidOut(dialog), testing::IsEmpty());
    CloseWithKey(dialog, WXK_ESCAPE);
  });
  Command("ID_SHAPE_POLYGONS_FROM_GRID");
}

/// Without its blanks and line breaks.
std::string Letters(const wxString& text) {
  std::string letters;
  for (const char letter : text.utf8_string()) {
    if (letter != ' ' && letter != '\n') letters += letter;
  }
  return letters;
}

TEST_F(SmallScreen, MessageBoxesWrapTheirTextWithinIt) {
  wxString path = "/";
  for (int folder = 0; folder < 30; ++folder) path << "a_folder_of_the_user_" << folder << "/";
  path << "weights.gal";
  wxString sentence;
  for (int word = 0; word < 120; ++word) sentence << "word" << word << " ";
  const wxString texts[] = {"The weights file " + path + " names no observation of the table.",
                            sentence + "\n\nand a last line."};
  for (const wxString& text : texts) {
    user.ExpectShownMessage("Error", testing::_, [&](wxDialog& box) {
      EXPECT_THAT(OffTheScreenOnceLaidOut(box), testing::IsEmpty());
      const wxRect area = wxDisplay(0u).GetClientArea();
      const wxRect inside(box.GetClientSize());
      std::string shown;
      for (const wxWindow* child : box.GetChildren()) {
        const auto* label = dynamic_cast<const wxStaticText*>(child);
        if (!label) continue;
        EXPECT_TRUE(inside.Contains(label->GetRect()))
            << "a line of text at " << label->GetPosition().x << " is " << label->GetSize().x
            << " wide in a box of " << inside.width;
        EXPECT_LE(label->GetScreenRect().GetRight(), area.GetRight());
        shown += Letters(label->GetLabel());
      }
      EXPECT_EQ(shown, Letters(text)) << "the box shows other text than it was given";
    });
    ShowMessageBox({UserMessages::Kind::error, "Error", text});
  }
}

}  // namespace
