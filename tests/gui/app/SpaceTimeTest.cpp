/*
 * Drives the program's space-time commands through its real windows: converting a grid layer to a
 * project of two periods, stepping views through time, animating a selection, and importing or
 * exporting layers. Answers to dialogs, file choosers and messages are queued on the fixture's
 * user before the command that brings them up, and a dialog's handler may queue further answers
 * for what its own buttons open. Results are then checked in window titles and texts, in the open
 * project's table and in the files written to the test's folder. The time tests build on each
 * other's helpers in a fixed order, in which the grid is made, converted and saved, and only then
 * reopened. Since activation, stacking and moves are up to the window manager, the tests wait for
 * these states before they act on them.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "dialogs/spacetime/DataMovieDlg.h"
#include "dialogs/spacetime/TimeChooserDlg.h"
#include "gui/views/PlotTest.h"
#include "io/DbfFileReader.h"
#include "support/FileBytes.h"
#include "support/LayerRings.h"
#include "support/Selection.h"
#include "support/gui/Forms.h"
#include "support/gui/OtherProgram.h"
#include "support/gui/ScreenFit.h"
#include "ui/Controls.h"
#include "util/FileNames.h"
#include "views/autocorrelation/LisaMapNewView.h"
#include "views/autocorrelation/LisaScatterPlotView.h"

using testing::_;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

// The vector is sized to the record count before the read. A failed read is reported without
// ending the test, and the caller still gets one element per record.
std::vector<std::int64_t> IntegersOf(const wxString& dbf, const wxString& field) {
  const DbfFileReader table(dbf);
  std::vector<std::int64_t> values(table.getNumRecords());
  EXPECT_TRUE(table.ReadColumnInt64ByName(field, values));
  return values;
}

/// A point of `area`, in screen pixels, that no window of the program covers.
std::optional<wxPoint> UncoveredPoint(const wxRect& area) {
  // Samples the area every 40 pixels, starting 20 in from its left and top edges, so an area at x
  // 0 is tried at 20, 60, 100 and so on. A gap narrower than the step can be missed.
  constexpr int kStep = 40;
  for (int y = area.y + kStep / 2; y < area.GetBottom(); y += kStep) {
    for (int x = area.x + kStep / 2; x < area.GetRight(); x += kStep) {
      const bool covered = std::ranges::any_of(wxTopLevelWindows, [&](const wxWindow* window) {
        // The 10 pixels added on each side keep the point off a window's edge, where a click could
        // still meet its border or shadow. Hidden windows stay in wxTopLevelWindows, so they have
        // to be passed over here.
        return window->IsShown() && window->GetScreenRect().Inflate(kStep / 4).Contains(x, y);
      });
      if (!covered) return wxPoint(x, y);
    }
  }
  return std::nullopt;
}

// Fixture for the tests below. ReopenGrid reads the files that ConvertGrid saved, so it must come
// after it in a test, while MakeGrid can be used alone for a layer without time.
class SpaceTime : public PlotTest {
 protected:
  /// "Polygons from Grid" over (0,0)-(4,4), four by four.
  wxString MakeGrid() {
    // The file chooser is answered with the name without its extension, and the dialog is expected
    // to add it, so the path returned here is also what its text field must show.
    const wxString path = folder.Path("grid.shp");
    user.ExpectDialog("Creating Grid", [&](wxDialog& dialog) {
      EXPECT_FALSE(IsEnabled(dialog, "ID_CREATE"));
      TypeText(dialog, "IDC_EDIT3", "4");
      TypeText(dialog, "IDC_EDIT4", "4");
      TypeText(dialog, "IDC_EDIT7", "4");
      TypeText(dialog, "IDC_EDIT8", "4");
      user.ExpectFile("Output Shp file", folder.Path("grid"));
      PressButton(dialog, "IDC_BROWSE_OFILE");
      EXPECT_EQ(TextOf(dialog, "IDC_EDIT9"), path.utf8_string());
      PressButton(dialog, "ID_CREATE");
    });
    Command("ID_SHAPE_POLYGONS_FROM_GRID");
    return path;
  }

  /// Opens towns.csv of these lines as a table, whose X and Y "Points from Table" is to be given.
  void OpenTowns(const std::string& csv) {
    user.ExpectFile("Choose a Table file to open", folder.Write("towns.csv", csv));
    user.ExpectDialog("CSV Contains Variable Names?",
                      [](wxDialog& dialog) { PressButton(dialog, "wxID_OK"); });
    Command("ID_OPEN_TABLE_ONLY");
    // This answer is not used up here: it waits for the "Points from Table" command that the test
    // itself must give.
    ExpectVariables(user, "New Map Coordinates", {"X", "Y"});
  }

  /// Gives the open table an integer column of these values.
  static void AddColumn(const wxString& name, const std::vector<double>& values) {
    // The count before the insertion is the index of the new last column, so the same number
    // serves to insert it and then to fill it.
    const int col = Table().GetNumberCols();
    ASSERT_TRUE(Table().InsertCol(col, {name, ColType::integer, 8}));
    Table().Column(col).SetFromDoubleVec(values);
  }

  /// The grid as a project of 2001 and 2002, whose POP is POLYID in 2001 and a checkerboard in
  /// 2002, saved.
  void ConvertGrid() {
    OpenShapefile(MakeGrid());
    std::vector<double> ids, checkerboard;
    for (int i = 0; i < 16; ++i) {
      ids.push_back(i + 1);
      // Row plus column, modulo 2: cell 0 gets 0, cell 1 gets 1, cell 4, which starts the second
      // row, gets 1 and cell 5 gets 0. Any two cells that share an edge therefore differ.
      checkerboard.push_back((i / 4 + i % 4) % 2);
    }
    AddColumn("PCOPY", ids);
    AddColumn("CHECK", checkerboard);

    user.ExpectDialog("Convert to Space-Time Project", [&](wxDialog& dialog) {
      EXPECT_EQ(TextOf(dialog, "ID_TIME_FIELD_NAME_TXT"), "TIME");
      EXPECT_EQ(TextOf(dialog, "ID_OUTPUT_TM_DBF_TXT"), folder.Path("grid_time.dbf").utf8_string());
      TypeText(dialog, "ID_INTERGER_TXT", "2002 x");
      EXPECT_EQ(TextOf(dialog, "ID_NUM_TIMES_STATIC_TXT"), "Current number time periods: invalid");
      EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
      // The periods are typed in descending order on purpose of the check after reopening, where
      // time step 0 is 2001: the order typed is not the order kept.
      TypeText(dialog, "ID_INTERGER_TXT", "2002 2001");
      EXPECT_EQ(TextOf(dialog, "ID_NUM_TIMES_STATIC_TXT"), "Current number time periods: 2");
      // CHECK holds only 0 and 1 over 16 cells, so it cannot identify a cell. The refusal leaves
      // the dialog open, and the same OK button is pressed again once POLYID is chosen.
      ChooseItem(dialog, "ID_FIELD_CHOICE", "CHECK");
      user.ExpectMessage("Save Changes Now?", _, wxID_YES);
      user.ExpectMessage("Error", StartsWith("CHECK has duplicate values."));
      PressButton(dialog, "wxID_OK");
      ChooseItem(dialog, "ID_FIELD_CHOICE", "POLYID");
      // The tool opens as soon as the project has been converted.
      user.ExpectDialog("Space-Time Variable Creation Tool", [](wxDialog& tool) {
        // The space id cannot be grouped, and so deleted.
        DoubleClickItem(tool, "ID_ALL_FIELDS_LIST", "POLYID");
        EXPECT_THAT(ItemsOf(tool, "ID_INCLUDE_LIST"), IsEmpty());
        // The order of these two matters: the first variable included becomes the value of 2001
        // and the second that of 2002.
        DoubleClickItem(tool, "ID_ALL_FIELDS_LIST", "PCOPY");
        DoubleClickItem(tool, "ID_ALL_FIELDS_LIST", "CHECK");
        EXPECT_EQ(TextOf(tool, "ID_INCLUDE_LIST_STAT_TXT"), "2 of 2 variables to include");
        EXPECT_FALSE(IsEnabled(tool, "wxID_OK"));
        // Typed with a leading space and in lower case, the name must come out as POP.
        TypeText(tool, "ID_NEW_FIELD_NAME_TXT_CTRL", " pop");
        PressButton(tool, "wxID_OK");
        EXPECT_THAT(ItemsOf(tool, "ID_ALL_ST_FIELDS_LIST"), ElementsAre("POP"));
        // The two grouped columns have left the list, as their values now live in POP.
        EXPECT_THAT(ItemsOf(tool, "ID_ALL_FIELDS_LIST"),
                    ElementsAre("POLYID", "AREA", "PERIMETER"));
        PressButton(tool, "wxID_CLOSE");
      });
      PressButton(dialog, "wxID_OK");
    });
    Command("ID_SPACE_TIME_TOOL");
    Pump();
    // POP is created after the conversion's own save, so without this one ReopenGrid, which closes
    // the project first, would not find it in the files.
    Command("ID_SAVE_PROJECT");
  }

  // Choosing the shapefile alone must fill in the time table and both id fields. The time id is
  // then set to the field already used as space id, which must disable OK, and set back before the
  // dialog is accepted.
  void ReopenGrid() {
    Command("ID_CLOSE_ALL");
    user.ExpectDialog("Open Space-Time Data", [&](wxDialog& dialog) {
      user.ExpectFile("Choose a Shapefile to open", folder.Path("grid.shp"));
      PressButton(dialog, "ID_OPEN_SHAPEFILE_BTN");
      EXPECT_EQ(TextOf(dialog, "ID_TIME_VARIANT_TABLE_TXT"),
                folder.Path("grid_time.dbf").utf8_string());
      EXPECT_EQ(TextOf(dialog, "ID_SPACE_ID_FIELD"), "POLYID");
      EXPECT_EQ(TextOf(dialog, "ID_TIME_ID_FIELD"), "TIME");
      ChooseItem(dialog, "ID_TIME_ID_FIELD", "POLYID");
      EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
      ChooseItem(dialog, "ID_TIME_ID_FIELD", "TIME");
      PressButton(dialog, "wxID_OK");
    });
    Command("ID_OPEN_SPACE_TIME_SHAPEFILE");
    // No view may be active just after the old project closes, so the pointer is tested before the
    // frame is asked for its state.
    WaitUntil([] { return TemplateFrame::GetActiveFrame() && Frame().IsActive(); });
  }
};

TEST_F(SpaceTime, AGridBecomesASpaceTimeProjectThatReopensByItself) {
  ConvertGrid();
  // One record for each cell in each period: 16 times 2.
  EXPECT_EQ(DbfFileReader(folder.Path("grid_time.dbf")).getNumRecords(), 32);
  // Four by four cells over a square of side 4 are unit squares, of area 1 and perimeter 4.
  EXPECT_EQ(IntegersOf(folder.Path("grid.dbf"), "AREA")[0], 1);
  EXPECT_EQ(IntegersOf(folder.Path("grid.dbf"), "PERIMETER")[0], 4);
  // POLYID 1 is the top left cell.
  EXPECT_EQ(ReadRings(folder.Path("grid.shp"))[0],
            (std::vector<Point>{{0, 4}, {1, 4}, {1, 3}, {0, 3}, {0, 4}}));

  ReopenGrid();
  ASSERT_EQ(Table().GetTimeSteps(), 2);
  EXPECT_EQ(Table().GetTimeString(0), "2001");
  const int pop = Table().FindColId("POP");
  EXPECT_THAT(Table().GetColDataForTime(pop, 0),
              ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
  // Cell 1 is 1 in the checkerboard but 2 in the values of 2001, so this tells the two periods
  // apart.
  EXPECT_THAT(Table().GetColDataForTime(pop, 1)[1], 1);

  user.ExpectDialog("Export Table to CSV File", [&](wxDialog& dialog) {
    user.ExpectFile("Name of CSV File", folder.Path("grid.csv"));
    PressButton(dialog, "wxID_OK");
  });
  Command("ID_EXPORT_TO_CSV_FILE");
  // A variable that changes with time is written as one column per period, the others once.
  EXPECT_THAT(folder.Read("grid.csv"), StartsWith("POLYID,AREA,PERIMETER,POP_2001,POP_2002\n"));
}

TEST_F(SpaceTime, EveryViewFollowsTheTimeControlUnlessUnsynchronised) {
  ConvertGrid();
  ReopenGrid();
  Frame().Close();
  Pump();
  // Each command opens a view, which becomes the active one.
  const auto open = [](const char* command) -> TemplateFrame& {
    // Comparing with the view that was active before keeps the wait from ending on that one while
    // the new view is still opening.
    const TemplateFrame* before = TemplateFrame::GetActiveFrame();
    Command(command);
    WaitUntil([&] { return TemplateFrame::GetActiveFrame() != before && Frame().IsActive(); });
    return Frame();
  };
  const std::vector<wxString> pop = {"POP (2001)"};
  ExpectVariables(user, "Variable Settings", pop);
  TemplateFrame& histogram = open("IDM_HIST");
  ExpectVariables(user, "Variable Settings", pop);
  TemplateFrame& box_plot = open("IDM_BOX");
  ExpectVariables(user, "Scatter Plot Variables", {"AREA", "POP (2001)"});
  TemplateFrame& scatter = open("IDM_SCATTERPLOT");
  ExpectVariables(user, "Bubble Chart Variables",
                  {"AREA", "POP (2001)", "PERIMETER", "POP (2001)"});
  TemplateFrame& bubbles = open("IDM_BUBBLECHART");
  ExpectVariables(user, "Variable Settings", pop);
  TemplateFrame& map = open("ID_OPEN_MAPANALYSIS_UNIQUE_VALUES");

  // Weights in GAL form, joining cells that share an edge: the number of cells, then for each its
  // id and neighbour count, with the neighbours on the next line. Cell 1, in a corner, gives "1 2"
  // and "5 2"; cell 6, inside the grid, gives "6 4" and "2 10 5 7".
  std::string gal = "16\n";
  for (int id = 1; id <= 16; ++id) {
    const int r = (id - 1) / 4;
    const int c = (id - 1) % 4;
    std::string neighbors;
    int count = 0;
    for (const auto& [near, is_there] : {std::pair(id - 4, r > 0), std::pair(id + 4, r < 3),
                                         std::pair(id - 1, c > 0), std::pair(id + 1, c < 3)}) {
      if (!is_there) continue;
      neighbors += std::to_string(near) + " ";
      ++count;
    }
    gal += std::to_string(id) + " " + std::to_string(count) + "\n" + neighbors + "\n";
  }
  ExpectVariables(user, "Variable Settings", pop);
  ExpectDefaultWeightsFile(user, folder.Write("w.gal", gal));
  TemplateFrame& moran = open("IDM_MSPL");
  const auto moran_text = [&] {
    return dynamic_cast<LisaScatterPlotCanvas&>(*moran.GetTemplateCanvas()).moran_text();
  };
  EXPECT_EQ(moran.GetTitle(), "Moran's I (w): POP (2001)");
  // The values 1 to 16 have mean 8.5 and squared deviations that sum to 340. Each deviation times
  // the mean deviation of its cell's neighbours sums to 255, and 255 / 340 is 0.75.
  EXPECT_EQ(moran_text(), "Moran's I: 0.75");
  ExpectVariables(user, "Variable Settings", pop);
  user.ExpectDialog("What windows to open?", [](wxDialog& dialog) {
    Tick(dialog, "IDC_CHECK2");
    PressButton(dialog, "wxID_OK");
  });
  TemplateFrame& lisa = open("IDM_UNI_LISA");
  ExpectVariables(user, "Variable Settings", pop);
  TemplateFrame& kept = open("IDM_HIST");
  // Takes the histogram's only variable out of step with the time control. The first histogram,
  // opened with the same answer, stays in step, so the two can be compared below.
  kept.TimeSyncVariableToggle(0);

  Command("ID_SHOW_TIME_CHOOSER");
  TimeChooserDlg* control = TimeChooserDlg::Of(OpenProject());
  ASSERT_TRUE(control);
  EXPECT_EQ(TextOf(*control, "ID_MIN_TXT"), "2001");
  EXPECT_EQ(TextOf(*control, "ID_MAX_TXT"), "2002");
  // The key press goes to whichever window has the focus, so the control has to be active first.
  WaitUntil([&] { return control->IsActive(); });
  PressKey(WXK_RIGHT, wxMOD_CONTROL);
  WaitUntil([] { return Table().curr_time_step == 1; });
  EXPECT_EQ(control->GetPlayer().Position(), 1);
  EXPECT_EQ(TextOf(*control, "ID_CUR_TXT"), "2002");
  // In the checkerboard of 2002 every neighbour of a cell has the opposite value, which is perfect
  // negative autocorrelation.
  EXPECT_EQ(moran_text(), "Moran's I: -1");
  for (TemplateFrame* view : {&histogram, &scatter, &bubbles, &map, &moran, &lisa}) {
    EXPECT_THAT(view->GetTitle().utf8_string(), HasSubstr("POP (2002)"));
  }
  // A box plot shows every period at once, and marks the current one.
  EXPECT_THAT(box_plot.GetTitle().utf8_string(), HasSubstr("POP (2001-2002)"));
  EXPECT_THAT(kept.GetTitle().utf8_string(), HasSubstr("POP (2001)"));

  // A second command raises the same control; stepping back wraps round.
  Command("ID_SHOW_TIME_CHOOSER");
  EXPECT_EQ(TimeChooserDlg::Of(OpenProject()), control);
  // Step 1 is the last of the two periods, so one step forward lands on step 0 again.
  PressButton(*control, "ID_STEP_FORWARD");
  EXPECT_EQ(Table().curr_time_step, 0);
  EXPECT_THAT(histogram.GetTitle().utf8_string(), HasSubstr("POP (2001)"));
}

TEST_F(SpaceTime, AModalDialogStaysAboveTheTimeControl) {
  OpenGrid(2, 3, {{"V", {{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}}}});
  Command("ID_SHOW_TIME_CHOOSER");
  ASSERT_TRUE(TimeChooserDlg::Of(OpenProject()));
  TimeChooserDlg& control = *TimeChooserDlg::Of(OpenProject());
  WaitUntil("the time control to be active", [&] { return control.IsActive(); });
  user.ExpectDialog("Variable Settings", [&](wxDialog& dialog) {
    auto& list = FindControl<wxListBox>(dialog, "ID_VARIABLE1");
    WaitUntil("the variables to be on the screen", [&] { return list.IsShownOnScreen(); });
    // The time control over the top of the list, where its first row is.
    const wxPoint over = list.GetScreenPosition() - wxPoint(20, 20);
    // The control's corner lies 20 pixels left of and above the list's, so the point clicked
    // below, (20, 6) in the list, would be (40, 26) in the control if that were on top.
    control.Move(over);
    WaitUntil(
        "the time control to move over the list",
        [&] { return control.GetScreenPosition() == over; },
        [&] {
          const wxPoint at = control.GetScreenPosition();
          return "it at " + std::to_string(at.x) + "," + std::to_string(at.y);
        });
    // With nothing selected beforehand, a selection of row 0 can only come from the click.
    list.SetSelection(wxNOT_FOUND);
    Click(list, {20, 6});
    EXPECT_EQ(list.GetSelection(), 0) << "the click went to the time control";
    PressButton(dialog, "wxID_CANCEL");
  });
  Command("IDM_HIST");
}

TEST_F(SpaceTime, EachPlayerOpensClearOfTheMenuBarAndToolbarWhereverTheMainWindowStands) {
  // Kept over every window of the program, a player over the menus would hide them until moved.
  OpenGrid(2, 3, {{"V", {{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}}}});
  // Each command is paired with a lookup that gives the open player as a plain dialog, or null
  // when there is none, so one loop serves both kinds.
  const struct {
    const char* command;
    wxDialog* (*open)(const Project&);
  } players[] = {
      {"ID_SHOW_TIME_CHOOSER", [](const Project& p) -> wxDialog* { return TimeChooserDlg::Of(p); }},
      {"ID_SHOW_DATA_MOVIE", [](const Project& p) -> wxDialog* { return DataMovieDlg::Of(p); }},
  };
  const wxPoint first = MainFrame().GetScreenPosition();
  // The height -1 marks the first round, in which the main window is left where it stands.
  std::vector<std::pair<std::string, int>> heights = {{"where the program put it", -1}};
  for (const auto& height : HeightsOfTheMainWindow(MainFrame())) heights.push_back(height);
  for (const auto& [command, open] : players) {
    for (const auto& [where, y] : heights) {
      SCOPED_TRACE(std::string(command) + ", the main window " + where);
      // A height at which the window cannot be placed is skipped, not counted as a failure.
      if (y >= 0 && !MoveOnScreen(MainFrame(), {first.x, y})) continue;
      const wxRect area = wxDisplay(0u).GetClientArea();
      const wxRect menus = MainFrame().GetMenuBar()->GetScreenRect().Union(
          MainFrame().GetToolBar()->GetScreenRect());
      Command(command);
      ASSERT_TRUE(open(OpenProject()));
      wxDialog& player = *open(OpenProject());
      std::optional<wxRect> place;
      WaitUntil(
          "the player within the work area, clear of the main window's menu bar and toolbar",
          [&] {
            // The place stays empty until the window manager has framed the player, so it is
            // tested before it is used.
            place = FramedPlace(player);
            return place && area.Contains(*place) && !place->Intersects(menus);
          },
          [&] {
            return "it at " + PlaceText(place) + ", the menus and tools at " + PlaceText(menus) +
                   " and the main window at " + PlaceText(FramedPlace(MainFrame()));
          });
      EXPECT_THAT(OffTheScreenOnceLaidOut(player), IsEmpty());
      player.Destroy();
      // A top-level window is not deleted at once by Destroy. If the next round began earlier, its
      // command could meet the old player and nothing would be placed anew.
      WaitUntil("the player gone", [&] { return !open(OpenProject()); });
    }
  }
}

TEST_F(SpaceTime, AModalDialogLiesBelowAnotherProgramThatIsBroughtForward) {
  OpenGrid(2, 3, {{"V", {{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}}}});
  Command("ID_SHOW_TIME_CHOOSER");
  ASSERT_TRUE(TimeChooserDlg::Of(OpenProject()));
  TimeChooserDlg& control = *TimeChooserDlg::Of(OpenProject());
  // Another program's window over the lower part of the screen, where the dialog opens, and the
  // program over it.
  const wxRect screen = wxDisplay(0u).GetGeometry();
  // The left two thirds of the lower two thirds of the screen: on one of 1200 by 900 this is 800
  // by 600 at (0, 300).
  OtherProgramWindow other({0, screen.height / 3, screen.width * 2 / 3, screen.height * 2 / 3});
  ASSERT_TRUE(
      WaitUntil("the other program's window on the screen", [&] { return other.IsManaged(); }));
  control.Raise();
  ASSERT_TRUE(WaitUntil(
      "the time control over the other program", [&] { return other.IsBelow(control); },
      StackingText));

  user.ExpectDialog("Variable Settings", [&](wxDialog& dialog) {
    // Used twice, when the dialog opens and after the user has come back, so the same order must
    // hold both times.
    const auto over_all = [&] { return IsStackedAbove(dialog, control) && other.IsBelow(dialog); };
    WaitUntil("the dialog over the time control and the other program", over_all, StackingText);

    const std::optional<wxPoint> uncovered = UncoveredPoint(other.Where());
    ASSERT_TRUE(uncovered) << "the program's windows cover all of the other program's";
    ClickOnScreen(*uncovered);
    WaitUntil(
        "the other program's window, clicked, over the dialog",
        [&] { return other.IsAbove(dialog); }, StackingText);

    // The user comes back by the title bar of the main window.
    const wxRect main = MainFrame().GetScreenRect();
    const int client_top = MainFrame().ClientToScreen(wxPoint(0, 0)).y;
    ASSERT_GT(client_top, main.y) << "the main window shows no title bar";
    // Halfway across the main window, and halfway between its top edge and the start of its client
    // area.
    ClickOnScreen({main.x + main.width / 2, (main.y + client_top) / 2});
    WaitUntil("the dialog over the time control and the other program again", over_all,
              StackingText);
    PressButton(dialog, "wxID_CANCEL");
  });
  Command("IDM_HIST");
}

TEST_F(SpaceTime, TheAnimationWalksTheSelectionThroughARanking) {
  OpenShapefile(MakeGrid());
  HighlightState& selection = *OpenProject().GetHighlightState();
  // Something is selected beforehand so that choosing a field can be seen to clear it.
  selection.SendDelta({7, 8}, {});
  Command("ID_SHOW_DATA_MOVIE");
  DataMovieDlg* movie = DataMovieDlg::Of(OpenProject());
  ASSERT_TRUE(movie);
  EXPECT_FALSE(IsEnabled(*movie, "ID_PLAY"));
  // This grid was never converted and has no periods, so there is no time to choose.
  EXPECT_FALSE(IsShown(*movie, "ID_FIELD_CHOICE_TM"));

  ChooseItem(*movie, "ID_FIELD_CHOICE", "POLYID");
  EXPECT_THAT(Selected(selection), IsEmpty());
  for (int step = 0; step < 3; ++step) PressButton(*movie, "ID_STEP_FORWARD");
  EXPECT_THAT(Selected(selection), ElementsAre(0, 1, 2));
  EXPECT_EQ(TextOf(*movie, "ID_CUR_OBS_TXT"), "3");
  Tick(*movie, "ID_DESCENDING");
  // The position is still 3, but the ranking now runs from the highest POLYID down, so the three
  // records reached are the last three.
  EXPECT_THAT(Selected(selection), ElementsAre(13, 14, 15));
  EXPECT_EQ(TextOf(*movie, "ID_MIN_LABEL"), "max:");
  EXPECT_EQ(TextOf(*movie, "ID_MIN_TXT"), "16");
  Tick(*movie, "ID_CUMULATIVE", false);
  PressButton(*movie, "ID_STEP_BACK");
  // Position 2 from the top is POLYID 15, which is record 14. Without accumulation it is selected
  // alone.
  EXPECT_THAT(Selected(selection), ElementsAre(14));

  // Back from 0 is the last position, and forward from there 0 again.
  for (int step = 0; step < 3; ++step) PressButton(*movie, "ID_STEP_BACK");
  // The positions run from 0, before the first record, to 16, so three steps back from 2 go
  // through 1 and 0 to 16. In descending order that is POLYID 1, record 0.
  EXPECT_EQ(movie->GetPlayer().Position(), 16);
  EXPECT_THAT(Selected(selection), ElementsAre(0));

  PressButton(*movie, "ID_PLAY");
  // Playing from the last position starts over at 0. The wait below then shows that the timer
  // moves it on without further presses.
  EXPECT_EQ(movie->GetPlayer().Position(), 0);
  EXPECT_TRUE(movie->GetPlayer().IsPlaying());
  EXPECT_EQ(TextOf(*movie, "ID_PLAY"), "||");
  WaitUntil([&] { return movie->GetPlayer().Position() >= 2; });
  // Closing the project while it plays leaves no timer behind.
  Command("ID_CLOSE_ALL");
  EXPECT_FALSE(MyFrame::IsProjectOpen());
  EXPECT_EQ(wxTopLevelWindows.size(), 1u);
}

TEST_F(SpaceTime, BoundaryTextRoundTripsAndRefusesPoints) {
  OpenShapefile(MakeGrid());
  std::vector<double> keys;
  // The keys run from 1234567 to 1234582. Seven digits matter, as text written with six
  // significant digits could not tell them apart.
  for (int id = 1; id <= 16; ++id) keys.push_back(id + 1234566);
  AddColumn("K", keys);
  Pump();
  Command("ID_SAVE_PROJECT");
  Command("ID_CLOSE_ALL");

  // Runs the export dialog once on a layer that has a field K. A refusal brings two messages in
  // this order. Either way the dialog stays open after OK_ADD, and has to be cancelled for the
  // command to return.
  const auto export_to = [&](const wxString& input, const wxString& output, bool refused) {
    user.ExpectDialog("Exporting Shape to Boundary", [=, this](wxDialog& dialog) {
      user.ExpectFile("Input Shp file", input);
      PressButton(dialog, "IDC_OPEN_ISHP");
      ChooseItem(dialog, "IDC_KEYVAR", "K");
      Tick(dialog, "IDC_RADIO2");
      user.ExpectFile("Output ASCII file", output);
      PressButton(dialog, "IDC_OPEN_OASC");
      if (refused) {
        user.ExpectMessage("Message", HasSubstr("Only polygons can be written as boundary text"));
        user.ExpectMessage("Message", testing::Eq("Can't write output file!"));
      }
      PressButton(dialog, "IDOK_ADD");
      EXPECT_TRUE(dialog.IsModal());
      PressButton(dialog, "wxID_CANCEL");
    });
    Command("ID_SHAPE_TO_BOUNDARY");
  };
  export_to(folder.Path("grid.shp"), folder.Path("grid"), false);
  // The header gives the record count and the key field, then each polygon its key and point
  // count. A square counts 4 points here, though its ring in the shapefile has 5, the first being
  // repeated at the end.
  EXPECT_THAT(folder.Read("grid.txt"), StartsWith("16,K\n1234567,4\n"));

  user.ExpectDialog("Convert Boundary to SHP", [&](wxDialog& dialog) {
    user.ExpectFile("Input ASCII file", folder.Path("grid.txt"));
    PressButton(dialog, "IDC_OPEN_IASC");
    user.ExpectFile("Output Shp file", folder.Path("back"));
    PressButton(dialog, "IDC_OPEN_OSHP");
    PressButton(dialog, "ID_CREATE");
    PressButton(dialog, "wxID_CANCEL");
  });
  Command("ID_SHAPE_POLYGONS_FROM_BOUNDARY");
  // Comparing whole rings also checks that the closing point left out of the text is put back.
  EXPECT_EQ(ReadRings(folder.Path("back.shp")), ReadRings(folder.Path("grid.shp")));
  EXPECT_EQ(IntegersOf(folder.Path("back.dbf"), "K"), IntegersOf(folder.Path("grid.dbf"), "K"));

  // A layer of one point, shape type 1 in the shapefile format, with a K field so that the dialog
  // can be filled in just as for the grid.
  LayerBytes(1, {PointBytes({1, 2})}, DbfBytes({{"K", 'N', 4}}, {{"3"}})).WriteTo(folder, "dots");
  export_to(folder.Path("dots.shp"), folder.Path("dots.txt"), true);
  EXPECT_FALSE(GenUtils::IsFile(folder.Path("dots.txt")));
}

TEST_F(SpaceTime, PointsFromATableNeedEveryCoordinate) {
  OpenTowns("ID,X,Y\n1,0,0\n2,10,1\n3,0,\n");
  // The third town has nothing after its last comma. That one gap must stop the command before any
  // point is made, which leaves the project a table without records.
  user.ExpectMessage("Error", StartsWith("Y has 1 undefined value, which would count as 0."));
  Command("ID_POINTS_FROM_TABLE");
  EXPECT_TRUE(OpenProject().IsTableOnlyProject());
  EXPECT_THAT(OpenProject().main_data.records, IsEmpty());
}

TEST_F(SpaceTime, PointsFromATableAreSavedAsALayerThatTakesWeights) {
  OpenTowns("ID,X,Y\n1,0,0\n2,1,0\n3,0,1\n4,5,5\n");
  Command("ID_POINTS_FROM_TABLE");
  WaitUntil([] { return TemplateFrame::GetActiveFrame() && Frame().IsActive(); });
  EXPECT_FALSE(OpenProject().IsTableOnlyProject());

  user.ExpectFile("Shapefile Name to Save As", folder.Path("towns.shp"));
  Command("ID_SAVE_AS_PROJECT");
  Command("ID_CLOSE_ALL");
  OpenShapefile(folder.Path("towns.shp"));
  ASSERT_EQ(OpenProject().main_data.records.size(), 4u);
  // The last town is checked because its coordinates, unlike the first one's, differ from zero, so
  // values lost in saving would show.
  const auto* last = OpenProject().main_data.records[3].As<Shapefile::PointContents>();
  ASSERT_TRUE(last);
  EXPECT_EQ(last->x, 5);

  user.ExpectDialog("Weights File Creation", [](wxDialog& dialog) {
    ChooseItem(dialog, "IDC_IDVARIABLE", "ID");
    Tick(dialog, "IDC_RADIO_ROOK");
    PressButton(dialog, "wxID_OK");
  });
  // Again a name without its extension; the weights must arrive in towns.gal.
  user.ExpectFile("Choose an output weights file name.", folder.Path("towns"));
  user.ExpectMessage("Success", _);
  Command("ID_TOOLS_WEIGHTS_CREATE");
  EXPECT_TRUE(GenUtils::IsFile(folder.Path("towns.gal")));
}

}  // namespace
