/*
 * Runs the program's commands on small layers written to a temporary folder, and checks the table,
 * the files on disk and which commands are enabled afterwards. Each test announces the prompts,
 * dialogs and messages it expects to user before it issues the command that raises them. Snapshots
 * of the folder, taken before a command, show whether a refused or failed save changed a file.
 */
#include <filesystem>
#include <new>
#include <stdexcept>

#include <gmock/gmock.h>
#include <wx/weakref.h>

#include "project/ProjectLoading.h"
#include "support/FileBytes.h"
#include "support/Selection.h"
#include "support/gui/Forms.h"
#include "support/gui/ProgramTest.h"
#include "util/FileNames.h"
#include "views/table/NewTableViewerFrame.h"

using testing::_;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

constexpr const char* kCloseQuestion = "Close with unsaved Table changes?";

class ProjectCommands : public ProgramTest {
 protected:
  // Two by two squares give four records, which the tests address as rows 0 to 3.
  void OpenSquares() { OpenShapefile(SquaresLayer(2, 2).WriteTo(folder, "zones")); }

  void AddVariable(const wxString& name) {
    user.ExpectDialog("Add Variable", [name](wxDialog& dialog) {
      TypeText(dialog, "ID_TEXT_NEW_NAME", name);
      PressButton(dialog, "wxID_OK");
    });
    Command("ID_NEW_TABLE_ADD_COLUMN");
  }

  static std::vector<wxString> ColumnNames() {
    std::vector<wxString> names;
    // Follows the table's column map instead of counting indexes, so the names come in the order
    // that the map gives.
    for (const int col : Table().FillColIdMap()) names.push_back(Table().GetColName(col));
    return names;
  }

  static void ExpectNoProject() {
    EXPECT_FALSE(MyFrame::IsProjectOpen());
    EXPECT_EQ(MainFrame().GetTitle(), "Plexa");
    EXPECT_TRUE(IsCommandEnabled("ID_OPEN_SHAPE_FILE"));
    EXPECT_FALSE(IsCommandEnabled("ID_CLOSE_ALL"));
    // Only the main window may be left, so a view or dialog that outlives its project is caught
    // here.
    EXPECT_EQ(wxTopLevelWindows.size(), 1u);
  }
};

TEST_F(ProjectCommands, ACsvFileIsOnlyEverSavedAsADbf) {
  // Two headers cannot be kept: "pop 90" contains a space, and "area" differs from "AREA" only in
  // case. They become VAR_1 and VAR_2, while AREA and NAME stay.
  const std::string csv = "pop 90,AREA,area,NAME\n5,1.5,2,a\n7,2.5,3,b\n";
  user.ExpectFile("Choose a Table file to open", folder.Write("towns.csv", csv));
  user.ExpectDialog("CSV Contains Variable Names?",
                    [](wxDialog& dialog) { PressButton(dialog, "wxID_OK"); });
  user.ExpectMessage("Message", testing::HasSubstr("\"pop 90\" by VAR_1, \"area\" by VAR_2."));
  Command("ID_OPEN_TABLE_ONLY");
  EXPECT_TRUE(NewTableViewerFrame::Of(OpenProject())->IsShown());
  EXPECT_THAT(ColumnNames(), ElementsAre("VAR_1", "AREA", "VAR_2", "NAME"));

  AddVariable("NEW");
  // The new column is an unsaved change, yet Save stays disabled, because a table read from CSV
  // can only go to a new DBF through Save As.
  EXPECT_FALSE(IsCommandEnabled("ID_SAVE_PROJECT"));

  // The answer is the CSV's own name. The table is written to towns.dbf beside it, and the CSV
  // keeps its bytes.
  user.ExpectFile("DBF Name to Save As", folder.Path("towns.csv"));
  Command("ID_SAVE_AS_PROJECT");
  EXPECT_EQ(folder.Read("towns.csv"), csv);

  Command("ID_CLOSE_ALL");
  OpenDbf(folder.Path("towns.dbf"));
  // The added column comes first in the saved file, so AREA is now column 2, the index read below.
  EXPECT_THAT(ColumnNames(), ElementsAre("NEW", "VAR_1", "AREA", "VAR_2", "NAME"));
  EXPECT_THAT(Table().GetColDataForTime(2, 0), ElementsAre(1.5, 2.5));
}

TEST_F(ProjectCommands, BrokenLayersGiveTheirMessageAndOpenNothing) {
  const LayerBytes good = SquaresLayer(2, 2);
  // WriteTo writes the layer's files anew for each case, so a file removed for one case is back
  // for the next. The removal has to come after the writing and before the command.
  const auto refused = [&](const LayerBytes& layer, const char* title,
                           testing::Matcher<std::string> text, const char* removed = nullptr) {
    const wxString path = layer.WriteTo(folder, "zones");
    if (removed) std::filesystem::remove(GenUtils::NativePath(folder.Path(removed)));
    user.ExpectFile("Choose a Shapefile to open", path);
    user.ExpectMessage(title, std::move(text));
    Command("ID_OPEN_SHAPE_FILE");
    ExpectNoProject();
  };

  refused(good, "Error", EndsWith("Could not find zones.shx."), "zones.shx");

  LayerBytes short_table = good;
  // Three records stand against four shapes.
  short_table.dbf = SquaresLayer(1, 3).dbf;
  refused(short_table, "Error", StartsWith("Could not open new project: "));

  LayerBytes truncated = good;
  // The index and the header still describe the whole file, so the last polygon now reaches beyond
  // the end of the data.
  truncated.shp.resize(truncated.shp.size() - 20);
  refused(truncated, "Error", StartsWith("Could not open new project: "));

  for (const int type : {3, 13, 23}) {
    // The square and the one-record table are alike in all three cases, so the type is what brings
    // up the message.
    refused({type, {PolygonBytes({Square(0, 0)}, type)}, SquaresLayer(1, 1).dbf}, "Message",
            HasSubstr("with line data"));
  }

  OpenShapefile("");
  ExpectNoProject();
}

TEST_F(ProjectCommands, SaveFollowsTheTableAndSurvivesAReadOnlyFile) {
  using std::filesystem::perms;
  OpenSquares();
  EXPECT_FALSE(NewTableViewerFrame::Of(OpenProject())->IsShown());
  EXPECT_FALSE(IsCommandEnabled("ID_SAVE_PROJECT"));
  Table().SetValue(0, 0, "42");
  ASSERT_TRUE(IsCommandEnabled("ID_SAVE_PROJECT"));

  const auto before = folder.Contents();
  const std::filesystem::path dbf = GenUtils::NativePath(folder.Path("zones.dbf"));
  // The default option replaces the permissions, which takes away the right to write. Reading
  // stays allowed, so the folder's contents can still be compared.
  permissions(dbf, perms::owner_read);
  user.ExpectMessage("Error", StartsWith("Problem opening \""));
  Command("ID_SAVE_PROJECT");
  EXPECT_EQ(folder.Contents(), before);
  // A failed save must leave the edit marked as unsaved, or the user could not try again.
  ASSERT_TRUE(IsCommandEnabled("ID_SAVE_PROJECT"));

  permissions(dbf, perms::owner_read | perms::owner_write);
  Command("ID_SAVE_PROJECT");
  EXPECT_FALSE(IsCommandEnabled("ID_SAVE_PROJECT"));
  // Reads the file through a second project, so the value comes from disk and not from the open
  // table.
  EXPECT_EQ(LoadDbfProject(folder.Path("zones.dbf")).project->GetGridBase()->GetValue(0, 0), "42");
}

TEST_F(ProjectCommands, SaveAsAsksBeforeItReplacesAnotherLayer) {
  OpenSquares();
  // The name differs from the open layer's only in case, so the test needs a file system that
  // tells the two apart.
  const wxString other = SquaresLayer(1, 1).WriteTo(folder, "Zones");
  const auto before = folder.Contents();
  const wxString question = "Files " + folder.Path("Zones.dbf") + ", " + other + ", " +
                            folder.Path("Zones.shx") + " already exist. Ok to overwrite?";
  const auto save_as = [&](int answer) {
    user.ExpectFile("Shapefile Name to Save As", other);
    // Both file prompt and question are registered for each call, and the question has to match
    // word for word, with the files in the order dbf, shp, shx.
    user.ExpectMessage("Overwrite?", question.utf8_string(), answer);
    Command("ID_SAVE_AS_PROJECT");
  };

  save_as(wxID_NO);
  EXPECT_EQ(folder.Contents(), before);
  save_as(wxID_YES);
  // The replaced file now holds the shapes of the open layer, as the snapshot recorded them under
  // its old name.
  EXPECT_EQ(folder.Read("Zones.shp"), before.at("zones.shp"));
  EXPECT_EQ(OpenProject().GetMainName(), "Zones");
}

TEST_F(ProjectCommands, ClosingAsksAboutChangesAndLeavesNoWindowBehind) {
  OpenSquares();
  wxGrid& grid = ShowTable();
  EXPECT_EQ(MainFrame().GetTitle(), "Table");
  grid.SetCellValue(0, 0, "42");

  user.ExpectMessage(kCloseQuestion, _, wxID_NO);
  Command("ID_CLOSE_ALL");
  EXPECT_EQ(grid.GetCellValue(0, 0), "42");
  EXPECT_EQ(MainFrame().GetTitle(), "Table");

  // With an editor open, and before the program has been idle.
  grid.EnableCellEditControl();
  // The reference to the grid dangles once the project closes. The weak reference turns null
  // instead, and it is checked without waiting, so the grid must be gone when the command returns.
  const wxWeakRef<wxGrid> watched(&grid);
  user.ExpectMessage(kCloseQuestion, _, wxID_YES);
  MainFrame().ProcessCommand(XRCID("ID_CLOSE_ALL"));
  EXPECT_FALSE(watched);
  ExpectNoProject();
}

TEST_F(ProjectCommands, ExitAsksOnce) {
  OpenSquares();
  user.ExpectMessage("Exit?", "Ok to Exit?", wxID_NO);
  Command("wxID_EXIT");
  ASSERT_TRUE(MyFrame::IsProjectOpen());

  Table().SetValue(0, 0, "42");
  // With unsaved changes this question takes the place of the plain one above, so a single answer
  // is enough to leave.
  user.ExpectMessage("Exit with unsaved Table changes?", _, wxID_YES);
  Command("wxID_EXIT");
  WaitUntil([] { return wxTopLevelWindows.empty(); });
}

TEST_F(ProjectCommands, TableCommandsActOnTheSelection) {
  OpenSquares();
  HighlightState& selection = *OpenProject().GetHighlightState();
  // Selects records 3 and 1. Their row labels count from 1, so moving them to the top gives "2"
  // and "4", joined below as "24".
  selection.SendDelta({3, 1}, {});

  Command("ID_NEW_TABLE_MOVE_SELECTED_TO_TOP");
  EXPECT_EQ(Table().GetRowLabelValue(0) + Table().GetRowLabelValue(1), "24");

  user.ExpectDialog("Save Selection", [&](wxDialog& dialog) {
    ChooseItem(dialog, "ID_SAVE_FIELD_CHOICE", "ID");
    // Registered inside the handler because the message comes up while the dialog is still open.
    user.ExpectMessage("Success", _);
    PressButton(dialog, "ID_APPLY_SAVE_BUTTON");
  });
  Command("ID_SAVE_SELECTED_TO_COLUMN");
  // The chosen field now holds 1 for records 1 and 3. The values follow the records, not the rows
  // that were moved to the top.
  EXPECT_THAT(Table().GetColDataForTime(0, 0), ElementsAre(0, 1, 0, 1));
  EXPECT_TRUE(IsCommandEnabled("ID_SAVE_PROJECT"));

  Command("ID_NEW_TABLE_CLEAR_SELECTION");
  EXPECT_THAT(Selected(selection), IsEmpty());
}

TEST_F(ProjectCommands, NeighboursComeFromTheWeightsThatWereCreatedLast) {
  OpenShapefile(SquaresLayer(3, 3).WriteTo(folder, "zones"));
  ShowTable();
  HighlightState& selection = *OpenProject().GetHighlightState();
  const auto neighbours_of_corner = [&] {
    // The command adds to the selection, so each call starts from the corner alone; otherwise
    // neighbours found earlier would remain.
    Table().SelectOnlyRow(0);
    Command("ID_ADD_NEIGHBORS_TO_SELECTION");
    return Selected(selection);
  };
  const auto create = [&](const char* type, bool overwrites) {
    user.ExpectDialog("Weights File Creation", [=](wxDialog& dialog) {
      ChooseItem(dialog, "IDC_IDVARIABLE", "ID");
      Tick(dialog, type);
      PressButton(dialog, "wxID_OK");
    });
    user.ExpectFile("Choose an output weights file name.", folder.Path("w"));
    // The name "w" becomes w.gal, which exists from the second call on and then brings up the
    // question.
    if (overwrites) user.ExpectMessage("Overwrite?", HasSubstr("w.gal"), wxID_YES);
    user.ExpectMessage("Success", _);
    Command("ID_TOOLS_WEIGHTS_CREATE");
  };

  // Without weights the command has to ask, and Escape leaves only the corner selected. Once
  // weights have been created, no choice is announced any more.
  user.ExpectDialog("Select Weights", [](wxDialog& dialog) { CloseWithKey(dialog, WXK_ESCAPE); });
  EXPECT_THAT(neighbours_of_corner(), ElementsAre(0));
  create("IDC_RADIO_ROOK", false);
  EXPECT_THAT(neighbours_of_corner(), ElementsAre(0, 1, 3));
  create("IDC_RADIO_QUEEN", true);
  // In a grid of three by three, cell 0 shares edges with 1 and 3. Queen weights add 4, which
  // touches it only at a corner.
  EXPECT_THAT(neighbours_of_corner(), ElementsAre(0, 1, 3, 4));
}

TEST_F(ProjectCommands, AnExceptionBecomesAMessageAndTheProjectStays) {
  OpenSquares();
  const int id = XRCID("ID_NEW_TABLE_CLEAR_SELECTION");
  // Bound last and therefore tried first, so the exception is thrown in place of the program's own
  // handling.
  MainFrame().Bind(
      wxEVT_MENU, [](wxCommandEvent&) { throw std::bad_alloc(); }, id);
  user.ExpectMessage("Error", HasSubstr("not enough memory"));
  MainFrame().ProcessCommand(id);
  WaitUntil([&] { return !user.HasExpectations(); });

  user.ExpectMessage("Error", EndsWith("100% wrong"));
  // This time the exception comes from a deferred call in the event loop, not from a command.
  MainFrame().CallAfter([] { throw std::runtime_error("100% wrong"); });
  WaitUntil([&] { return !user.HasExpectations(); });
  EXPECT_TRUE(MyFrame::IsProjectOpen());
}

}  // namespace
