/*
 * Tests the dialogs that make a space-time table, open one from its two DBF files, and group plain
 * columns into a variable by period. Each test passes Run a lambda that works the dialog's
 * controls, with the answers to file choosers and message boxes queued on `user` before the press
 * that brings them up. What the dialogs did is then checked on the table and on the files in the
 * test's folder.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "dialogs/spacetime/CreateSpTmProjectDlg.h"
#include "dialogs/spacetime/OpenSpaceTimeDlg.h"
#include "dialogs/spacetime/TimeVariantImportDlg.h"
#include "gui/dialogs/DialogTest.h"
#include "io/DbfFileReader.h"
#include "project/ProjectLoading.h"
#include "util/FileNames.h"

using testing::_;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

class SpaceTimeDlgs : public DialogTest {
 protected:
  /// ID, TIME and DUP, which repeats a value.
  void OpenWithTimeColumn() {
    // GAP is blank in the second record, so it has no duplicates but still cannot identify every
    // record.
    Open({{"ID", 'N', 4}, {"TIME", 'N', 4}, {"DUP", 'N', 4}, {"GAP", 'N', 4}},
         {{"1", "5", "7", "1"}, {"2", "6", "7", ""}, {"3", "7", "8", "3"}});
  }
};

TEST_F(SpaceTimeDlgs, ConversionChecksNamesIdsAndFilesBeforeItConverts) {
  OpenWithTimeColumn();
  // link.dbf is a second path to zones.dbf, so a comparison of names alone would take the two for
  // different files.
  std::filesystem::create_symlink(GenUtils::NativePath(folder.Path("zones.dbf")),
                                  GenUtils::NativePath(folder.Path("link.dbf")));
  const int result = Run(CreateSpTmProjectDlg(&MainFrame(), *project), [&](wxDialog& dialog) {
    // TIME is taken, in any case.
    EXPECT_EQ(TextOf(dialog, "ID_TIME_FIELD_NAME_TXT"), "");
    EXPECT_EQ(TextOf(dialog, "ID_SP_DBF_FILE_STATIC_TXT"), "Space DBF File: zones.dbf");
    EXPECT_THAT(ItemsOf(dialog, "ID_FIELD_CHOICE"), ElementsAre("ID", "TIME", "DUP", "GAP"));
    // Negative numbers and zero are valid periods. OK stays disabled here for want of a field
    // name, and a name of blanks does not count as one.
    TypeText(dialog, "ID_INTERGER_TXT", "-5 0 5");
    EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
    TypeText(dialog, "ID_TIME_FIELD_NAME_TXT", "   ");
    EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));

    const struct {
      const char* name;
      const char* choice;
      const char* error;
    } refusals[] = {
        {"time", "ID", "time already exists in the Table."},
        {"2ND", "ID", "Error: \"2ND\" is an invalid field name."},
        {"YEAR", "DUP", "DUP has duplicate values."},
        // Else written into the time table as 0.
        {"YEAR", "GAP", "GAP has no value in record 2."},
    };
    // Each refusal leaves the dialog open, so the next pair can be tried in the same run. The
    // expected message is queued first because it comes up during the press.
    for (const auto& [name, choice, error] : refusals) {
      TypeText(dialog, "ID_TIME_FIELD_NAME_TXT", name);
      ChooseItem(dialog, "ID_FIELD_CHOICE", choice);
      user.ExpectMessage("Error", HasSubstr(error));
      PressButton(dialog, "wxID_OK");
    }
    // Only the id column needs putting right, as YEAR is still in the name box from the last
    // refusal.
    ChooseItem(dialog, "ID_FIELD_CHOICE", "ID");

    // The same table under another name is still the space table.
    user.ExpectFile("Name of New Time DBF File", folder.Path("link.txt"));
    // The chooser's answer link.txt comes back as link.dbf, its extension replaced. Through the
    // link that is the space table itself, which the conversion would overwrite, so OK must refuse
    // it.
    PressButton(dialog, "ID_OUTPUT_TIME_DBF_BTN");
    EXPECT_EQ(user.LastFileRequest().name, "zones_table.dbf");
    EXPECT_EQ(TextOf(dialog, "ID_OUTPUT_TM_DBF_TXT"), folder.Path("link.dbf").utf8_string());
    user.ExpectMessage("Error", StartsWith("Current Space DBF name chosen for Time DBF!"));
    PressButton(dialog, "wxID_OK");

    user.ExpectFile("Name of New Time DBF File", folder.Path("pair.dbf"));
    PressButton(dialog, "ID_OUTPUT_TIME_DBF_BTN");
    user.ExpectMessage("Help", StartsWith("The default (and suggested) name for the time file "
                                          "portion of the space-time DBF file pair is \nzones"));
    PressButton(dialog, "ID_TIME_DBF_FILE_HELP");
    PressButton(dialog, "wxID_OK");
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_THAT(Table().GetTimeStrings(), ElementsAre("-5", "0", "5"));
  // Three ids times three periods make 9 records.
  EXPECT_EQ(DbfFileReader(folder.Path("pair.dbf")).getNumRecords(), 9);
  // The refused choice must have left no trace: had the time table been written by replacing
  // link.dbf, a plain file would stand there now.
  EXPECT_TRUE(std::filesystem::is_symlink(GenUtils::NativePath(folder.Path("link.dbf"))));
}

TEST_F(SpaceTimeDlgs, ConversionRewritesTheSpaceTableUnderItsOwnName) {
  // A table named in capitals: a file of the same name in lower case would be another one.
  project =
      LoadDbfProject(folder.Write("ZONES.DBF", DbfBytes({{"ID", 'N', 4}}, {{"1"}, {"2"}, {"3"}})))
          .project;
  ASSERT_TRUE(project);
  Run(CreateSpTmProjectDlg(&MainFrame(), *project), [&](wxDialog& dialog) {
    EXPECT_EQ(TextOf(dialog, "ID_SP_DBF_FILE_STATIC_TXT"), "Space DBF File: ZONES.DBF");
    // Only the periods are typed. This table has no TIME column to clash with, so the field name
    // the dialog starts with can stand, as can its id field and output file.
    TypeText(dialog, "ID_INTERGER_TXT", "2001 2002");
    PressButton(dialog, "wxID_OK");
  });
  ASSERT_TRUE(Table().IsSpaceTime());
  EXPECT_FALSE(GenUtils::IsFile(folder.Path("ZONES.dbf")));
  EXPECT_EQ(Table().GetDbfFileName(), folder.Path("ZONES.DBF"));
  // The space table now holds the ids alone, and the time table a record for each pair.
  EXPECT_EQ(DbfFileReader(folder.Path("ZONES.DBF")).getNumRecords(), 3);
  // Three ids times two periods give 6 records, in a file named after the space table's stem with
  // _time added.
  EXPECT_EQ(DbfFileReader(folder.Path("ZONES_time.dbf")).getNumRecords(), 6);
}

TEST_F(SpaceTimeDlgs, ConversionToOnePeriodAsksFirst) {
  OpenTable();
  Run(CreateSpTmProjectDlg(&MainFrame(), *project), [&](wxDialog& dialog) {
    TypeText(dialog, "ID_INTERGER_TXT", "1999");
    // Answering No must leave both the table and the dialog as they were, so that the second press
    // can ask again and convert. A table of one period still counts as space-time.
    user.ExpectMessage("Proceed with one time period?", _, wxID_NO);
    PressButton(dialog, "wxID_OK");
    EXPECT_FALSE(Table().IsSpaceTime());
    user.ExpectMessage("Proceed with one time period?", _, wxID_YES);
    PressButton(dialog, "wxID_OK");
  });
  EXPECT_TRUE(Table().IsSpaceTime());
  EXPECT_EQ(Table().GetTimeSteps(), 1);
}

TEST_F(SpaceTimeDlgs, OpeningAPairFindsItsFieldsOrSaysWhyNot) {
  OpenSpaceTime();
  // The dialog works from the files on disk, so the open project is let go first.
  project.reset();
  const wxString other =
      folder.Write("other.dbf", DbfBytes({{"ID", 'N', 4}, {"RATE", 'N', 6, 2}}, {{"1", "0.50"}}));
  Run(OpenSpaceTimeDlg(&MainFrame(), /*table_only=*/true), [&](wxDialog& dialog) {
    // The time table can be chosen only after the space table, since its fields are matched
    // against that one. Choosing zones.dbf then finds zones_time.dbf beside it unasked.
    EXPECT_FALSE(IsEnabled(dialog, "ID_TIME_VARIANT_TABLE_BTN"));
    user.ExpectFile("Choose a time-independant table to open", folder.Path("zones.dbf"));
    PressButton(dialog, "ID_TIME_INVARIANT_TABLE_BTN");
    EXPECT_EQ(TextOf(dialog, "ID_TIME_VARIANT_TABLE_TXT"),
              folder.Path("zones_time.dbf").utf8_string());
    EXPECT_THAT(ItemsOf(dialog, "ID_TIME_ID_FIELD"), ElementsAre("ID", "YEAR"));
    EXPECT_TRUE(IsEnabled(dialog, "wxID_OK"));

    user.ExpectFile("Choose a time-dependant table to open", folder.Path("zones.dbf"));
    user.ExpectMessage("Error", testing::Eq("Time-variant table must be different from "
                                            "time-invariant table."));
    PressButton(dialog, "ID_TIME_VARIANT_TABLE_BTN");
    // The only integer field of other.dbf is ID, as RATE carries two decimals. The refused file
    // does not displace zones_time.dbf, which stays chosen.
    user.ExpectFile("Choose a time-dependant table to open", other);
    user.ExpectMessage("Error", StartsWith("No matching date or integer fields were found"));
    PressButton(dialog, "ID_TIME_VARIANT_TABLE_BTN");
    EXPECT_EQ(TextOf(dialog, "ID_TIME_VARIANT_TABLE_TXT"),
              folder.Path("zones_time.dbf").utf8_string());

    // A new space table drops the time table that went with the old one. No other_time.dbf lies
    // beside other.dbf to take its place, so OK is disabled again.
    user.ExpectFile("Choose a time-independant table to open", other);
    PressButton(dialog, "ID_TIME_INVARIANT_TABLE_BTN");
    EXPECT_EQ(TextOf(dialog, "ID_TIME_VARIANT_TABLE_TXT"), "");
    EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
    PressButton(dialog, "wxID_CANCEL");
  });

  Run(OpenSpaceTimeDlg(&MainFrame(), /*table_only=*/false), [&](wxDialog& dialog) {
    user.ExpectFile("Choose a Shapefile to open", folder.Path("zones.shp"));
    // A shapefile that lacks its index is refused before the table beside it is filled in.
    user.ExpectMessage("Error", testing::EndsWith("Could not find zones.shx."));
    PressButton(dialog, "ID_OPEN_SHAPEFILE_BTN");
    EXPECT_EQ(TextOf(dialog, "ID_TIME_INVARIANT_TABLE_TXT"), "");
    PressButton(dialog, "wxID_CANCEL");
  });
}

TEST_F(SpaceTimeDlgs, ChoosingTheTimeTableAgainListsItsFieldsOnce) {
  OpenSpaceTime();
  project.reset();
  // A named dialog, not a temporary, because GetSource is read after Run has returned.
  OpenSpaceTimeDlg chooser(&MainFrame(), /*table_only=*/true);
  const int result = Run(chooser, [&](wxDialog& dialog) {
    user.ExpectFile("Choose a time-independant table to open", folder.Path("zones.dbf"));
    PressButton(dialog, "ID_TIME_INVARIANT_TABLE_BTN");
    // The first choice has already filled in this same file. Choosing it by hand must replace the
    // field lists, not add a second ID and YEAR to them.
    user.ExpectFile("Choose a time-dependant table to open", folder.Path("zones_time.dbf"));
    PressButton(dialog, "ID_TIME_VARIANT_TABLE_BTN");
    EXPECT_THAT(ItemsOf(dialog, "ID_SPACE_ID_FIELD"), ElementsAre("ID"));
    EXPECT_THAT(ItemsOf(dialog, "ID_TIME_ID_FIELD"), ElementsAre("ID", "YEAR"));
    EXPECT_EQ(TextOf(dialog, "ID_TIME_ID_FIELD"), "YEAR");
    // ID already links the two tables, so it cannot give the period as well.
    ChooseItem(dialog, "ID_TIME_ID_FIELD", "ID");
    EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
    ChooseItem(dialog, "ID_TIME_ID_FIELD", "YEAR");
    PressButton(dialog, "wxID_OK");
  });
  ASSERT_EQ(result, wxID_OK);
  const SpaceTimeSource source = chooser.GetSource();
  // The source refers to fields by their position in each file, from 0: ID comes first in both,
  // and YEAR second in the time table.
  EXPECT_EQ(source.space_id_field, 0);
  EXPECT_EQ(source.time_space_id_field, 0);
  EXPECT_EQ(source.time_field, 1);
  LoadedProject loaded = LoadSpaceTimeProject(source);
  ASSERT_TRUE(loaded.project) << loaded.error;
  project = std::move(loaded.project);
  EXPECT_THAT(Table().GetTimeStrings(), ElementsAre("2001", "2002"));
}

TEST_F(SpaceTimeDlgs, TheVariableToolListsOnlyWhatAgreesAndSortsByCharacterCode) {
  OpenSpaceTime();
  for (const char* name : {"B10", "B2", "b1"}) {
    ASSERT_TRUE(Table().InsertCol(Table().GetNumberCols(), {name, ColType::real, 20, 4, 4}));
  }
  // R2 differs from the three columns above in its decimals, 2 against 4, which is enough to keep
  // it out of a variable with them.
  ASSERT_TRUE(Table().InsertCol(Table().GetNumberCols(), {"R2", ColType::real, 20, 2, 2}));
  Run(TimeVariantImportDlg(&MainFrame(), Table()), [&](wxDialog& dialog) {
    EXPECT_THAT(ItemsOf(dialog, "ID_ALL_ST_FIELDS_LIST"), ElementsAre("POP"));
    Tick(dialog, "ID_SHOW_DETAILS");
    EXPECT_THAT(
        ItemsOf(dialog, "ID_ALL_FIELDS_LIST"),
        ElementsAre("ID, type=integer, length=4", "AREA: type=real, length=6, decimals=1",
                    "B10: type=real, length=20, decimals=4", "B2: type=real, length=20, decimals=4",
                    "b1: type=real, length=20, decimals=4",
                    "R2: type=real, length=20, decimals=2"));
    // Details go off again so that the items are bare names, by which the double-clicks below find
    // them.
    Tick(dialog, "ID_SHOW_DETAILS", false);
    // The first column included sets the type and decimals that later ones must match. R2 is then
    // passed over without a message, and taking B10 out again clears the pattern.
    DoubleClickItem(dialog, "ID_ALL_FIELDS_LIST", "B10");
    EXPECT_EQ(TextOf(dialog, "ID_NEW_FIELD_DECIMALS_STAT_TXT"), "4");
    DoubleClickItem(dialog, "ID_ALL_FIELDS_LIST", "R2");
    EXPECT_THAT(ItemsOf(dialog, "ID_INCLUDE_LIST"), ElementsAre("B10"));
    DoubleClickItem(dialog, "ID_INCLUDE_LIST", "B10");
    EXPECT_EQ(TextOf(dialog, "ID_NEW_FIELD_TYPE_STAT_TXT"), "");
    DoubleClickItem(dialog, "ID_ALL_FIELDS_LIST", "b1");
    DoubleClickItem(dialog, "ID_ALL_FIELDS_LIST", "B2");
    ChooseItem(dialog, "ID_INCLUDE_LIST", "B2");
    // Capitals come before small letters by character code, B being 66 and b 98, so B2 goes ahead
    // of b1. The selection must stay with B2 through the sort, as the move down acts on it.
    PressButton(dialog, "ID_SORT_BUTTON");
    EXPECT_THAT(ItemsOf(dialog, "ID_INCLUDE_LIST"), ElementsAre("B2", "b1"));
    EXPECT_EQ(TextOf(dialog, "ID_INCLUDE_LIST"), "B2");
    PressButton(dialog, "ID_MOVE_DOWN_BUTTON");
    EXPECT_THAT(ItemsOf(dialog, "ID_INCLUDE_LIST"), ElementsAre("b1", "B2"));
    EXPECT_FALSE(IsEnabled(dialog, "ID_ADD_TO_LIST_BUTTON"));
    PressButton(dialog, "wxID_CLOSE");
  });
}

}  // namespace
