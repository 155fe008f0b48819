/*
 * Runs the dialogs that make a grid of cells or turn a boundary file into polygons, giving them
 * good, broken and unreadable input in a temporary folder. File choices and messages are queued
 * before the button that asks for them. The converted shapes are judged by the table written
 * beside them, through its record count, areas and perimeters. Failures must leave the dialog open
 * and the files on disk as they were.
 */
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dialogs/convert/BoundaryDlgs.h"
#include "dialogs/convert/CreateGridDlg.h"
#include "gui/dialogs/DialogTest.h"
#include "io/DbfFileReader.h"
#include "project/ProjectLoading.h"
#include "support/FailingDisk.h"
#include "util/FileNames.h"

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

using ConvertDlgs = DialogTest;

/// A named pipe that nobody writes to. A reader that waits for a writer is let go every 3 s, and
/// that is noted.
class IdlePipe {
 public:
  // The pipe must exist before the thread starts, as the thread opens it by its path. The thread
  // is started in the body, when the mutex, the condition and both flags have been constructed.
  explicit IdlePipe(const wxString& path) : path_(GenUtils::NativePath(path)) {
    EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0);
    watcher_ = std::thread([this] {
      // The lock is held except while wait_for sleeps, so both flags are read and written under
      // the mutex. wait_for returns the value of finished_: false after 3 s without a notice,
      // which runs the body once more, and true when the pipe is being destroyed, which ends the
      // thread.
      std::unique_lock lock(mutex_);
      while (!done_.wait_for(lock, std::chrono::seconds(3), [this] { return finished_; })) {
        // Opening for writing succeeds only while a reader waits.
        if (const int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0) {
          released_reader_ = true;
          // Closing the writer at once gives the reader an end of file, so a dialog that did wait
          // goes on and the test fails instead of hanging.
          close(writer);
        }
      }
    });
  }

  ~IdlePipe() {
    {
      // Setting the flag under the mutex keeps the notice from falling between the watcher's look
      // at the flag and its sleep. The block ends before notify_one, so the woken thread finds the
      // mutex free.
      const std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    // The thread uses the members, so it must have ended before they are destroyed; destroying a
    // thread that is still joinable would also end the program.
    watcher_.join();
  }

  bool ReleasedAReader() {
    const std::lock_guard lock(mutex_);
    return released_reader_;
  }

 private:
  const std::string path_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  bool released_reader_ = false;
  std::thread watcher_;
};

TEST_F(ConvertDlgs, ABoxOrBoundaryFileThatIsAPipeIsRefusedWithoutWaitingForAWriter) {
  IdlePipe pipe(folder.Path("pipe.txt"));
  // Not that the file is missing, nor only that it failed.
  const std::string reason =
      "Problem opening \"" + folder.Path("pipe.txt").utf8_string() + "\": Operation not supported";
  Run(CreateGridDlg(&MainFrame()), [&](wxDialog& dialog) {
    Tick(dialog, "IDC_RADIO2");
    user.ExpectFile("Input ASCII file", folder.Path("pipe.txt"));
    user.ExpectMessage("Message", testing::Eq(reason));
    PressButton(dialog, "IDC_REFERENCEFILE");
    PressButton(dialog, "wxID_CANCEL");
  });
  Run(Bnd2ShpDlg(&MainFrame()), [&](wxDialog& dialog) {
    user.ExpectFile("Input ASCII file", folder.Path("pipe.txt"));
    user.ExpectMessage("Message", testing::Eq("Fail in reading the input file!\n" + reason));
    PressButton(dialog, "IDC_OPEN_IASC");
    PressButton(dialog, "wxID_CANCEL");
  });
  // Asked after both dialogs have closed, so it covers a wait in either of them.
  EXPECT_FALSE(pipe.ReleasedAReader())
      << "a dialog waited 3 s on the pipe until a writer was opened to let it go";
}

TEST_F(ConvertDlgs, AGridTakesItsBoxAndSizeFromABoxFileOrRefusesIt) {
  // This file lacks the sixth number. The negative one has all six but asks for -3 columns.
  const wxString half = folder.Write("half.txt", "3 2 0 0 30");
  const wxString whole = folder.Write("box.txt", "3 2 0 0 30 20\n");
  const wxString negative = folder.Write("negative.txt", "-3 2 0 0 30 20\n");
  const int result = Run(CreateGridDlg(&MainFrame()), [&](wxDialog& dialog) {
    Tick(dialog, "IDC_RADIO2");
    // With the box taken from a file, the fields for typing it are off, and so are those for the
    // size of the grid.
    EXPECT_FALSE(IsEnabled(dialog, "IDC_EDIT1"));
    EXPECT_FALSE(IsEnabled(dialog, "IDC_EDIT7"));
    for (const wxString& broken : {half, negative}) {
      user.ExpectFile("Input ASCII file", broken);
      user.ExpectMessage("Message", StartsWith("The file should hold the number of columns"));
      PressButton(dialog, "IDC_REFERENCEFILE");
      // A refused file must change nothing: the field still shows its starting value.
      EXPECT_EQ(TextOf(dialog, "IDC_EDIT3"), "0.0");
    }
    user.ExpectFile("Input ASCII file", whole);
    PressButton(dialog, "IDC_REFERENCEFILE");
    EXPECT_EQ(TextOf(dialog, "IDC_EDIT3"), "30.000000");
    // The file gives the columns before the rows, "3 2", while the dialog shows rows in IDC_EDIT7
    // and columns in IDC_EDIT8.
    EXPECT_EQ(TextOf(dialog, "IDC_EDIT7"), "2");
    EXPECT_EQ(TextOf(dialog, "IDC_EDIT8"), "3");
    EXPECT_FALSE(IsEnabled(dialog, "ID_CREATE"));

    // The output is offered under the input's name.
    user.ExpectFile("Output Shp file", folder.Path("cells"));
    // The name is chosen without an extension; the shapefile's table is found as cells.dbf below.
    PressButton(dialog, "IDC_BROWSE_OFILE");
    EXPECT_EQ(user.LastFileRequest().name, "box.shp");
    PressButton(dialog, "ID_CREATE");
  });
  EXPECT_EQ(result, wxID_OK);
  const DbfFileReader table(folder.Path("cells.dbf"));
  // 3 columns by 2 rows make 6 cells. Each is 30 / 3 = 10 wide and 20 / 2 = 10 high, so its area
  // is 100.
  EXPECT_EQ(table.getNumRecords(), 6);
  std::vector<double> areas(6);
  ASSERT_TRUE(table.ReadColumnDoubleByName("AREA", areas));
  EXPECT_THAT(areas, testing::Each(100.0));
}

TEST_F(ConvertDlgs, AGridRefusesABoxThatIsNotShownAndStaysOpenAfterAFailure) {
  const int result = Run(CreateGridDlg(&MainFrame()), [&](wxDialog& dialog) {
    TypeText(dialog, "IDC_EDIT3", "10");
    TypeText(dialog, "IDC_EDIT4", "20");
    user.ExpectFile("Output Shp file", folder.Path("cells.shp"));
    PressButton(dialog, "IDC_BROWSE_OFILE");
    EXPECT_TRUE(IsEnabled(dialog, "ID_CREATE"));
    // Text that is not a number marks the field and turns Create off at once, although the output
    // has been chosen. A bad number of rows, below, is refused when Create is pressed.
    TypeText(dialog, "IDC_EDIT4", "2x");
    EXPECT_TRUE(IsMarkedInvalid(dialog, "IDC_EDIT4"));
    EXPECT_FALSE(IsEnabled(dialog, "ID_CREATE"));
    TypeText(dialog, "IDC_EDIT4", "20");

    // A negative number, no number at all, and one too large for 32 bits.
    for (const char* rows : {"-1", "", "99999999999"}) {
      TypeText(dialog, "IDC_EDIT7", rows);
      user.ExpectMessage("Message", testing::Eq("Please fix the number of rows and columns!"));
      PressButton(dialog, "ID_CREATE");
    }
    TypeText(dialog, "IDC_EDIT7", "2");
    {
      // The block ends the failure before the dialog is used again. After it the dialog must still
      // be open, with no half-made cells.shp left behind.
      const FailingDisk disk(0);
      user.ExpectMessage("Error", HasSubstr("cells"));
      PressButton(dialog, "ID_CREATE");
    }
    EXPECT_TRUE(dialog.IsModal());
    EXPECT_FALSE(GenUtils::IsFile(folder.Path("cells.shp")));
    PressButton(dialog, "wxID_CANCEL");
  });
  EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(ConvertDlgs, AGridSparesTheFilesOfTheOpenProject) {
  project = LoadShapefileProject(SquaresLayer(1, 2).WriteTo(folder, "t")).project;
  ASSERT_NE(project, nullptr);
  // Taken after the layer was loaded, so the comparison at the end shows just what the dialog did
  // to the folder.
  const auto before = folder.Contents();
  Run(CreateGridDlg(&MainFrame(), project.get()), [&](wxDialog& dialog) {
    user.ExpectFile("Output Shp file", folder.Path("t.shp"));
    user.ExpectMessage("Error",
                       HasSubstr("which the open project uses. Please choose another name."));
    PressButton(dialog, "IDC_BROWSE_OFILE");
    // The name is refused as soon as it is chosen, not when the grid is created, so the output
    // field stays empty.
    EXPECT_EQ(TextOf(dialog, "IDC_EDIT9"), "");
    PressButton(dialog, "wxID_CANCEL");
  });
  EXPECT_TRUE(folder.Contents() == before);
}

TEST_F(ConvertDlgs, BoundaryInputIsCheckedByItsFirstLine) {
  // Each text fails a different check: no comma between count and name, a count of 0, and nothing
  // but blanks for the name.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"3 POLY_ID\n", "The first line should have comma separated number of rows and ID name!"},
      {"0,POLY_ID\n", "Wrong number of rows!"},
      {"3,  \n", "ID is not specified!"},
  };
  Run(Bnd2ShpDlg(&MainFrame()), [&](wxDialog& dialog) {
    for (const auto& [text, message] : cases) {
      user.ExpectFile("Input ASCII file", folder.Write("in.txt", text));
      user.ExpectMessage("Message", testing::Eq(message));
      PressButton(dialog, "IDC_OPEN_IASC");
      EXPECT_FALSE(IsEnabled(dialog, "IDC_OPEN_OSHP")) << text;
    }
    user.ExpectFile("Input ASCII file",
                    folder.Write("in.txt", "1,  POLY_ID \n7,4\n0,0\n0,2\n2,2\n2,0\n"));
    PressButton(dialog, "IDC_OPEN_IASC");
    user.ExpectFile("Output Shp file", folder.Path("square"));
    PressButton(dialog, "IDC_OPEN_OSHP");
    EXPECT_EQ(user.LastFileRequest().name, "in.shp");
    // This conversion succeeds and the dialog stays open. Its files must outlive the two failures
    // that follow, as they are what the end of the test reads.
    PressButton(dialog, "ID_CREATE");
    {
      // Only the real cause.
      const FailingDisk disk(0);
      user.ExpectMessage(
          "Error", AllOf(StartsWith("Problem "), HasSubstr(folder.Path("square.").utf8_string())));
      PressButton(dialog, "ID_CREATE");
    }
    // It stays, and converts again.
    folder.Write("in.txt", "1,POLY_ID\n7,0\n");
    // The file was rewritten without being chosen again, so Create has to read it anew. Its
    // polygon 7 announces 0 points, and two messages follow: the first names the polygon, the
    // second tells that the input failed.
    user.ExpectMessage("Message", testing::Eq("Fail in reading the Boundary file: at polygon-7"));
    user.ExpectMessage("Message", testing::Eq("Fail in reading the input file!"));
    PressButton(dialog, "ID_CREATE");
    PressButton(dialog, "wxID_CANCEL");
  });
  const DbfFileReader table(folder.Path("square.dbf"));
  ASSERT_TRUE(table.IsOk());
  // The blanks around the name in the first line are not part of the field's name.
  EXPECT_EQ(table.GetFieldDescs()[0].name, "POLY_ID");
  std::vector<double> values(1);
  ASSERT_TRUE(table.ReadColumnDoubleByName("AREA", values));
  // The square has sides of 2, which gives an area of 4 and a perimeter of 8. These values also
  // show that the failed conversions did not replace the files of the first one.
  EXPECT_EQ(values[0], 4);
  ASSERT_TRUE(table.ReadColumnDoubleByName("PERIMETER", values));
  EXPECT_EQ(values[0], 8);
}

}  // namespace
