/*
 * Checks that commands which write files leave the open project's own files alone. The first test
 * runs a table of writers, each given a name that is a symbolic link to one of the grid's files,
 * and expects a refusal and an unchanged folder. The second replaces the shapes on disk behind the
 * program's back and expects the space-time conversion to stop. The fixture supplies the variables
 * and the dialog steps that the cases share.
 */
#include <filesystem>
#include <functional>

#include <gmock/gmock.h>

#include "dialogs/regression/RegressionDlg.h"
#include "io/BoundaryTextWriter.h"
#include "project/ProjectSaving.h"
#include "support/GridProject.h"
#include "support/gui/Forms.h"
#include "support/gui/ProgramTest.h"
#include "util/FileNames.h"

namespace {

namespace fs = std::filesystem;

class ProjectFiles : public ProgramTest {
 protected:
  fs::path Native(const wxString& name) const { return GenUtils::NativePath(folder.Path(name)); }

  // The message names the project's file that the link leads to, not the name that was chosen.
  std::string Refusal(const char* own) const {
    return "The new file would replace \"" + folder.Path(own).utf8_string() +
           "\", which the open project uses. Please choose another name.";
  }

  /// The grid's table gains X, which counts the cells from 0, and Y, which grows with its square.
  static void AddVariables() {
    for (const char* name : {"X", "Y"}) {
      ASSERT_TRUE(Table().InsertCol(Table().GetNumberCols(), {name, ColType::real, 12, 2}));
    }
    std::vector<double> x, y;
    for (int i = 0; i < Table().GetNumberRows(); ++i) {
      x.push_back(i);
      // The remainder is taken before the sum: i = 5 gives 25 % 7 + 10 = 14, and i = 6 gives 36 %
      // 7 + 12 = 13. Y therefore stays near 2X without lying on a line, and a regression on X
      // leaves residuals.
      y.push_back(i * i % 7 + 2 * i);
    }
    Table().Column(Table().FindColId("X")).SetFromDoubleVec(x);
    Table().Column(Table().FindColId("Y")).SetFromDoubleVec(y);
  }

  /// Chooses the grid and its key in "To Boundary", and lets `act` go on from the output file.
  void ExportBoundary(const wxString& output, const std::function<void(wxDialog&)>& act) {
    user.ExpectDialog("Exporting Shape to Boundary", [&](wxDialog& dialog) {
      user.ExpectFile("Input Shp file", folder.Path("grid.shp"));
      PressButton(dialog, "IDC_OPEN_ISHP");
      ChooseItem(dialog, "IDC_KEYVAR", "POLYID");
      // Only registered here: act has to press the button that asks for the file, and must leave
      // the dialog open, since Cancel is pressed after it.
      user.ExpectFile("Output ASCII file", output);
      act(dialog);
      PressButton(dialog, "wxID_CANCEL");
    });
    Command("ID_SHAPE_TO_BOUNDARY");
  }

  static RegressionDlg& OpenRegression() {
    Command("ID_REGRESSION_CLASSIC");
    // The command returns while the dialog stays open, so it is looked up among the top-level
    // windows. Throwing when there is none spares callers a null check.
    for (wxWindow* window : wxTopLevelWindows) {
      if (auto* dialog = dynamic_cast<RegressionDlg*>(window)) return *dialog;
    }
    throw std::runtime_error("no regression dialog");
  }
};

TEST_F(ProjectFiles, NoWriteLandsOnTheProjectsFilesThroughALink) {
  OpenShapefile(WriteGrid(folder, 3, 3));
  const auto refuse = [&](const char* own) { user.ExpectMessage("Error", Refusal(own)); };
  // Each case names the link to create, the project file it leads to, and the steps that make the
  // writer use it.
  const struct {
    const char* writer;
    const char* link;
    const char* own;
    std::function<void(const wxString& path, const char* own)> write;
  } cases[] = {
      {"image", "map.png", "grid.shx",
       [&](const wxString& path, const char* own) {
         constexpr int kPng = 1;
         user.ExpectFile("Save Image to File", path, kPng);
         refuse(own);
         Command("ID_SAVE_CANVAS_IMAGE_AS");
       }},
      {"CSV", "table.csv", "grid.dbf",
       [&](const wxString& path, const char* own) {
         user.ExpectDialog("Export Table to CSV File", [&](wxDialog& dialog) {
           user.ExpectFile("Name of CSV File", path);
           refuse(own);
           PressButton(dialog, "wxID_OK");
           // The refusal leaves the dialog open, so it has to be cancelled before the command can
           // return.
           PressButton(dialog, "wxID_CANCEL");
         });
         Command("ID_EXPORT_TO_CSV_FILE");
       }},
      {"weights", "rook.gal", "grid.shp",
       [&](const wxString& path, const char* own) {
         user.ExpectDialog("Weights File Creation", [&](wxDialog& dialog) {
           ChooseItem(dialog, "IDC_IDVARIABLE", "POLYID");
           Tick(dialog, "IDC_RADIO_ROOK");
           user.ExpectFile("Choose an output weights file name.", path);
           refuse(own);
           PressButton(dialog, "wxID_OK");
           PressButton(dialog, "wxID_CLOSE");
         });
         Command("ID_TOOLS_WEIGHTS_CREATE");
       }},
      {"boundary text", "bounds.txt", "grid.dbf",
       [&](const wxString& path, const char* own) {
         ExportBoundary(path, [&](wxDialog& dialog) {
           refuse(own);
           PressButton(dialog, "IDC_OPEN_OASC");
           // A refused name does not count as an output file, so the export cannot be started.
           EXPECT_FALSE(IsEnabled(dialog, "IDOK_ADD"));
         });
       }},
      {"boxes of boundary text", "bounds_r.txt", "grid.shp",
       [&](const wxString& path, const char* own) {
         // Here bounds.txt itself is an ordinary new name and is accepted. The link stands at the
         // second file, bounds_r.txt, whose name is derived from it, so the refusal comes only
         // when the export starts.
         ExportBoundary(folder.Path("bounds.txt"), [&](wxDialog& dialog) {
           PressButton(dialog, "IDC_OPEN_OASC");
           Tick(dialog, "IDC_CHECK1");
           // If the derived name did not match the link, the case would test nothing.
           ASSERT_EQ(BoundingBoxFileName(folder.Path("bounds.txt")), path);
           refuse(own);
           PressButton(dialog, "IDOK_ADD");
         });
       }},
      {"time table", "years.dbf", "grid.shp",
       [&](const wxString& path, const char* own) {
         user.ExpectDialog("Convert to Space-Time Project", [&](wxDialog& dialog) {
           TypeText(dialog, "ID_INTERGER_TXT", "2001 2002");
           ChooseItem(dialog, "ID_FIELD_CHOICE", "POLYID");
           user.ExpectFile("Name of New Time DBF File", path);
           PressButton(dialog, "ID_OUTPUT_TIME_DBF_BTN");
           // Registered after the file was chosen: the name is accepted at first and refused when
           // OK starts the conversion.
           refuse(own);
           PressButton(dialog, "wxID_OK");
           PressButton(dialog, "wxID_CANCEL");
         });
         Command("ID_SPACE_TIME_TOOL");
       }},
      {"regression report", "report.txt", "grid.shx",
       [&](const wxString& path, const char* own) {
         RegressionDlg& dialog = OpenRegression();
         DoubleClickItem(dialog, "IDC_LIST_VARIN", "Y");
         DoubleClickItem(dialog, "IDC_LIST_VARIN", "X");
         // The model has to be run before there is a report to save.
         PressButton(dialog, "ID_RUN");
         user.ExpectFile("Regression Output Text File", path);
         refuse(own);
         PressButton(dialog, "ID_SAVE_TO_TXT_FILE");
       }},
  };
  AddVariables();
  // Saving first puts X and Y into grid.dbf, so the snapshot below matches the table that the
  // writers work from.
  ASSERT_TRUE(SaveProject(OpenProject()));
  const auto before = folder.Contents();
  for (const auto& [writer, link, own, write] : cases) {
    SCOPED_TRACE(writer);
    // The target is a bare file name, which is resolved in the link's own folder: map.png leads to
    // grid.shx beside it.
    fs::create_symlink(own, Native(link));
    write(folder.Path(link), own);
    Pump();
    // A writer that deleted the name and created it again would leave an ordinary file here, even
    // with the project's file untouched.
    EXPECT_TRUE(fs::is_symlink(Native(link)));
    // Removes the link and not its target. It has to go before the comparison, where it would
    // count as an extra file.
    fs::remove(Native(link));
    // Compared as a plain condition, which keeps the bytes of whole files out of the failure text.
    EXPECT_TRUE(folder.Contents() == before);
  }
}

// The conversion writes the space table anew, over the layer's.
TEST_F(ProjectFiles, NoSpaceTimeTableIsMadeBesideShapesThatChangedOnDisk) {
  OpenShapefile(WriteGrid(folder, 3, 3));
  // Another grid of the same size, written as a coarse clock would leave it.
  const fs::file_time_type time = fs::last_write_time(Native("grid.shp"));
  const TempFolder other;
  // Nine by one makes nine squares, as three by three does, so the number of shapes agrees and
  // only their coordinates differ.
  WriteGrid(other, 9, 1);
  folder.Write("grid.shp", other.Read("grid.shp"));
  // Writing the file gave it a new time. With the old one put back, neither length nor time
  // betrays the change, and only the contents can.
  fs::last_write_time(Native("grid.shp"), time);
  const auto before = folder.Contents();

  user.ExpectDialog("Convert to Space-Time Project", [&](wxDialog& dialog) {
    TypeText(dialog, "ID_INTERGER_TXT", "2001 2002");
    ChooseItem(dialog, "ID_FIELD_CHOICE", "POLYID");
    // The error comes up while the dialog is open and the conversion stops there, so Cancel is
    // still needed to close it.
    user.ExpectMessage("Error", "Unable to overwrite grid.dbf\n\"" +
                                    folder.Path("grid.shp").utf8_string() +
                                    "\" has changed since the layer was opened, and no longer "
                                    "holds the shapes shown. The table can still be saved with "
                                    "Tools > Data Export.");
    PressButton(dialog, "wxID_OK");
    PressButton(dialog, "wxID_CANCEL");
  });
  Command("ID_SPACE_TIME_TOOL");
  EXPECT_FALSE(Table().IsSpaceTime());
  // The snapshot also covers new files, so a time table left over from the stopped conversion
  // would fail here.
  EXPECT_TRUE(folder.Contents() == before);
}

}  // namespace
