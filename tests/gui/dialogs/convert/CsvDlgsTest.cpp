/*
 * Checks how a table is exported to CSV and how an import asks whether the first line holds names.
 * The export tests queue a file name and, where a file exists, the answer to the overwrite
 * question, then press OK and read the folder. The import tests read the answer from the dialog
 * object, which holds a guess before it is shown and the user's choice afterwards.
 */
#include "dialogs/convert/ExportCsvDlg.h"
#include "dialogs/convert/ImportCsvDlg.h"
#include "gui/dialogs/DialogTest.h"
#include "io/CsvReader.h"
#include "support/FailingDisk.h"

using testing::HasSubstr;
using testing::StartsWith;

namespace {

using CsvDialogs = DialogTest;

TEST_F(CsvDialogs, ExportUnderTheCsvExtensionWithOrWithoutNames) {
  OpenTable();
  for (const bool with_names : {true, false}) {
    const wxString name = with_names ? "named" : "bare";
    const int result = Run(ExportCsvDlg(&MainFrame(), *project), [&](wxDialog& dialog) {
      // The box starts ticked, so the first pass leaves it alone.
      if (!with_names) Tick(dialog, "ID_INCLUDE_VAR_NAMES_CB", false);
      // The chosen .txt becomes .csv, which is the name that the checks below read.
      user.ExpectFile("Name of CSV File", folder.Path(name + ".txt"));
      PressButton(dialog, "wxID_OK");
    });
    EXPECT_EQ(result, wxID_OK);
  }
  EXPECT_EQ(user.LastFileRequest().folder, project->GetMainDir());
  EXPECT_THAT(folder.Read("bare.csv"), StartsWith("1,\"a,b\",0.5,10.0\n"));
  // The two exports may differ by the line of names and nothing else.
  EXPECT_EQ(folder.Read("named.csv"), "ID,NAME,RATE,AREA\n" + folder.Read("bare.csv"));
}

TEST_F(CsvDialogs, ExportStaysOpenAndKeepsTheOldFileUntilItHasWritten) {
  OpenTable();
  const wxString path = folder.Write("data.csv", "old");
  Run(ExportCsvDlg(&MainFrame(), *project), [&](wxDialog& dialog) {
    // Queues one whole attempt. The name is given without its extension, yet the question must
    // already be about data.csv, the file that would be replaced.
    const auto expect_question = [&](int answer) {
      user.ExpectFile("Name of CSV File", folder.Path("data"));
      user.ExpectMessage("Overwrite?", StartsWith(path.utf8_string() + " already exists."), answer);
    };
    user.ExpectFile("Name of CSV File", "");
    PressButton(dialog, "wxID_OK");
    expect_question(wxID_NO);
    PressButton(dialog, "wxID_OK");
    {
      const FailingDisk disk(1);
      expect_question(wxID_YES);
      user.ExpectMessage("Error", HasSubstr("data.csv"));
      PressButton(dialog, "wxID_OK");
    }
    // The user agreed to the overwrite, but as writing failed the old content must still be there,
    // and the dialog open for another try.
    EXPECT_EQ(folder.Read("data.csv"), "old");
    EXPECT_TRUE(dialog.IsModal());

    expect_question(wxID_YES);
    PressButton(dialog, "wxID_OK");
  });
  EXPECT_THAT(folder.Read("data.csv"), StartsWith("ID,"));
}

TEST_F(CsvDialogs, ExportAsksBeforeItReplacesTheTypesBesideTheFile) {
  OpenTable();
  const wxString types = folder.Write("data.csvt", "old");
  Run(ExportCsvDlg(&MainFrame(), *project), [&](wxDialog& dialog) {
    user.ExpectFile("Name of CSV File", folder.Path("data"));
    // There is no data.csv yet, so the question names the types file alone. In the second attempt
    // both files exist, and one question covers the two.
    user.ExpectMessage("Overwrite?", types.utf8_string() + " already exists.  Ok to overwrite?",
                       wxID_NO);
    PressButton(dialog, "wxID_OK");
    EXPECT_EQ(folder.Read("data.csvt"), "old");

    const wxString path = folder.Write("data.csv", "old");
    user.ExpectFile("Name of CSV File", folder.Path("data"));
    user.ExpectMessage("Overwrite?",
                       (path + " and " + types + " already exist.  Ok to overwrite?").utf8_string(),
                       wxID_YES);
    PressButton(dialog, "wxID_OK");
  });
  // One type for each of the columns ID, NAME, RATE and AREA, in that order.
  EXPECT_EQ(folder.Read("data.csvt"), "\"Integer\",\"String\",\"Real\",\"Real\"\n");
}

TEST_F(CsvDialogs, ImportGuessesNamesUnlessTheFirstLineIsAllNumbers) {
  const struct {
    std::vector<std::string> first_line;
    const char* shown;
    bool guess;
  } cases[] = {{{"ID", "X", "Y"}, "ID  X  Y", true},
               {{"1", "2.5", "-3e2"}, "1  2.5  -3e2", false},
               {{"", "1", "2a"}, "  1  2a", true}};
  for (const auto& each : cases) {
    ImportCsvDlg question(&MainFrame(), each.first_line);
    EXPECT_EQ(question.ContainsVarNames(), each.guess) << each.shown;
    const int result = Run(question, [&](wxDialog& dialog) {
      EXPECT_EQ(TextOf(dialog, "ID_FIRST_ROW_CSV_TXT"), each.shown);
      user.ExpectMessage("Help", StartsWith("Check this checkbox"));
      PressButton(dialog, "ID_INCLUDE_VAR_NAMES_HELP");
      // Sets the box against the guess, so that the answer read after Return can have come from
      // the user alone.
      Tick(dialog, "ID_INCLUDE_VAR_NAMES_CB", !each.guess);
      CloseWithKey(dialog, WXK_RETURN);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_NE(question.ContainsVarNames(), each.guess);
  }
}

TEST_F(CsvDialogs, ImportShowsOnlyWhatItCanOfAFirstLineOfAnyLength) {
  // One field of many thousands, so that a text that holds it all would be that long too.
  const std::vector<std::string> first_line = {std::string(20'000, 'x'), "2"};
  ImportCsvDlg question(&MainFrame(), first_line);
  EXPECT_TRUE(question.ContainsVarNames());
  Run(question, [&](wxDialog& dialog) {
    const wxString shown = TextOf(dialog, "ID_FIRST_ROW_CSV_TXT");
    // The text is cut to kShownFirstLineBytes and closed with one more character, given here as
    // its UTF-8 bytes. The second field no longer fits and is not shown.
    EXPECT_EQ(shown, wxString(kShownFirstLineBytes, 'x') + wxString::FromUTF8("\xE2\x80\xA6"));
    PressButton(dialog, "wxID_CANCEL");
  });
}

}  // namespace
