/*
 * Drives the dialog that adds a column to a table, from typed input to the column that results.
 * The tests open a table, run the dialog with a callback that plays the user, and then read the
 * table itself. The callback works on the open dialog, so checks of labels and buttons sit inside
 * it and checks of columns follow the run. Cancelled runs must leave the table unchanged, while
 * accepted ones are judged by column order, properties and whether the column varies over time.
 */
#include "dialogs/table/DataViewerAddColDlg.h"
#include "gui/dialogs/DialogTest.h"

using testing::ElementsAre;
using testing::EndsWith;
using testing::FieldsAre;

namespace {

using AddVariable = DialogTest;

TEST_F(AddVariable, InsertsTheColumnWhereItIsAskedTo) {
  OpenTable();
  DataViewerAddColDlg first(&MainFrame(), Table());
  const int result = Run(first, [](wxDialog& dialog) {
    EXPECT_FALSE(IsShown(dialog, "ID_TIME_INV_NO"));
    // No name was passed in, so there is nothing yet to accept.
    EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
    // The keys go in one by one, and the leading digit and the space do not reach the name: "7Po
    // p2" ends up as POP2.
    TypeKeys(dialog, "ID_TEXT_NEW_NAME", "7Po p2");
    CloseWithKey(dialog, WXK_RETURN);
  });
  ASSERT_EQ(result, wxID_OK);
  EXPECT_EQ(first.GetColName(), "POP2");
  EXPECT_THAT(Table().Column(first.GetColId()).Properties(),
              FieldsAre("POP2", ColType::real, 18, 7, 7, 1));

  // The name passed in lower case is stored as NOTE. The choice of position matters here, since
  // POP2 above went to the front without one.
  Run(DataViewerAddColDlg(&MainFrame(), Table(), {.name = "note"}), [](wxDialog& dialog) {
    ChooseItem(dialog, "ID_CHOICE_TYPE", "string (eg New York)");
    ChooseItem(dialog, "ID_CHOICE_INSERT_POS", "end of table");
    PressButton(dialog, "wxID_OK");
  });
  ASSERT_THAT(ColumnNames(), ElementsAre("POP2", "ID", "NAME", "RATE", "AREA", "NOTE"));
  // Index 5 is the last of six columns: the four of the table, POP2 in front and NOTE behind.
  EXPECT_THAT(Table().Column(5).Properties(), FieldsAre("NOTE", ColType::string, 40, 0, 0, 1));
}

TEST_F(AddVariable, ShowsTheLimitsOfEachType) {
  OpenTable();
  Run(DataViewerAddColDlg(&MainFrame(), Table(), {.name = "NEW"}), [](wxDialog& dialog) {
    const struct {
      const char* type;
      const char* length_label;
      const char* length;
      const char* min;
    } cases[] = {
        {"date (eg 20110131)", "Length", "8", ""},
        {"integer (eg -1, 0, 23)", "Length (max 20)", "18", "-99999999999999999"},
        {"string (eg New York)", "Length (max 254)", "40", ""},
        {"real (eg 1.03, 45.7)", "Length (max 20)", "18", "-99999999999999999"},
    };
    // The types follow one another in the same dialog, so a length left over from the previous
    // type would show: 8, 18, 40 and 18 again. A number of length 18 has 17 digits at the lower
    // limit, because the minus sign takes one place.
    for (const auto& [type, length_label, length, min] : cases) {
      SCOPED_TRACE(type);
      ChooseItem(dialog, "ID_CHOICE_TYPE", type);
      EXPECT_EQ(TextOf(dialog, "ID_STATIC_LENGTH"), length_label);
      EXPECT_EQ(TextOf(dialog, "ID_TEXT_LENGTH"), length);
      EXPECT_EQ(TextOf(dialog, "ID_STATIC_MIN_VAL"), min);
      // The first letter tells the four types apart: a date has a fixed length, and decimals are
      // open to reals alone.
      EXPECT_EQ(IsEnabled(dialog, "ID_TEXT_LENGTH"), type[0] != 'd');
      EXPECT_EQ(IsEnabled(dialog, "ID_TEXT_DECIMALS"), type[0] == 'r');
      EXPECT_TRUE(IsEnabled(dialog, "wxID_OK"));
    }
    CloseWithKey(dialog, WXK_ESCAPE);
  });
  EXPECT_FALSE(Table().ChangedSinceLastSave());
}

TEST_F(AddVariable, RefusesWhatTheTableCannotTake) {
  OpenTable();
  Run(DataViewerAddColDlg(&MainFrame(), Table(), {.name = "rate"}), [&](wxDialog& dialog) {
    // Each text blocks OK, but not all are marked red. An empty length is unfinished rather than
    // wrong, and a length of 7 is a valid number that merely leaves no room for the 7 decimals.
    const struct {
      const char* entry;
      const char* text;
      bool is_red;
    } disabling[] = {
        {"ID_TEXT_NEW_NAME", "12ab", true},
        {"ID_TEXT_NEW_NAME", "ELEVEN_LONG", true},
        {"ID_TEXT_LENGTH", "", false},
        {"ID_TEXT_LENGTH", "21", true},
        {"ID_TEXT_LENGTH", "7", false},
        {"ID_TEXT_DECIMALS", "0", true},
        {"ID_TEXT_DISPLAYED_DECIMALS", "16", true},
    };
    for (const auto& [entry, text, is_red] : disabling) {
      SCOPED_TRACE(std::string(entry) + " " + text);
      // Putting the accepted text back after each case keeps one bad entry from hiding whether the
      // next one blocks OK by itself.
      const std::string good = TextOf(dialog, entry);
      TypeText(dialog, entry, text);
      EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
      EXPECT_EQ(IsMarkedInvalid(dialog, entry), is_red);
      TypeText(dialog, entry, good);
      EXPECT_FALSE(IsMarkedInvalid(dialog, entry));
    }

    // A name that is already taken does not disable OK; it is refused on the press, and the dialog
    // stays open for the next attempt.
    user.ExpectMessage("Error", testing::StartsWith("Error: \"RATE\" already exists"));
    PressButton(dialog, "wxID_OK");
    TypeText(dialog, "ID_TEXT_NEW_NAME", "NEW");
    TypeText(dialog, "ID_TEXT_LENGTH", "8");
    // A length of 8 gets past the entry but not past OK: 7 decimals, the point and one digit
    // before it need 9.
    user.ExpectMessage("Error", EndsWith("length = 9 and decimals = 7"));
    PressButton(dialog, "wxID_OK");
    PressButton(dialog, "wxID_CANCEL");
  });
  EXPECT_FALSE(Table().ChangedSinceLastSave());
}

TEST_F(AddVariable, GivesASpaceTimeColumnAllPeriodsOrOne) {
  OpenSpaceTime();
  Run(DataViewerAddColDlg(&MainFrame(), Table(), {.name = "year"}), [](wxDialog& dialog) {
    // In this table "year" is not accepted as a name, so OK waits for another one.
    EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
    TypeText(dialog, "ID_TEXT_NEW_NAME", "MOVING");
    PressButton(dialog, "wxID_OK");
  });
  Run(DataViewerAddColDlg(&MainFrame(), Table(), {.name = "FIXED"}), [](wxDialog& dialog) {
    Tick(dialog, "ID_TIME_INV_YES");
    PressButton(dialog, "wxID_OK");
  });
  // Both columns went in at the front, so the later FIXED has index 0 and MOVING index 1.
  ASSERT_THAT(ColumnNames(), ElementsAre("FIXED", "MOVING", "ID", "AREA", "POP"));
  EXPECT_FALSE(Table().IsColTimeVariant(0));
  EXPECT_TRUE(Table().IsColTimeVariant(1));
}

}  // namespace
