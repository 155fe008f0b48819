/*
 * Saves computed results to table columns through a dialog with one row per result. The fixture
 * holds the results and describes them in entries that point to them; Save runs the dialog with
 * such entries and a callback that plays the user. Rows are ticked and given a column, old or new,
 * and OK then checks for duplicate targets and asks before it replaces values. The tests read the
 * table afterwards, because a wrong column, period or number of digits shows only there.
 */
#include <cmath>

#include "dialogs/table/SaveToTableDlg.h"
#include "gui/dialogs/DialogTest.h"

using std::nullopt;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class SaveToTable : public DialogTest {
 protected:
  int Save(const std::vector<SaveToTableEntry>& entries, std::function<void(wxDialog&)> act) {
    return Run(SaveToTableDlg(&MainFrame(), *project, "Save Results", entries), std::move(act));
  }

  // The entries below keep the addresses of these vectors, so the vectors must be declared before
  // them and live as long as any dialog that uses them.
  const std::vector<double> reals = {0.25, INFINITY, 7};
  const std::vector<std::int64_t> integers = {3, 2, 1};
  const std::vector<bool> last_undefined = {false, false, true};
  const SaveToTableEntry real_entry = {.dbl_vals = &reals,
                                       .undefined = &last_undefined,
                                       .label = "R&D_share",
                                       .default_name = "SHARE"};
  // The proposed name is in lower case and still finds the column AREA.
  const SaveToTableEntry integer_entry = {
      .int_vals = &integers, .label = "Rank", .default_name = "area", .type = ColType::integer};
};

TEST_F(SaveToTable, WritesTickedResultsAndKeepsThoseNotFiniteUndefined) {
  OpenTable();
  ExpectSaveToTable(user, "Save Results");
  EXPECT_EQ(
      SaveToTableDlg(nullptr, *project, "Save Results", {real_entry, integer_entry}).ShowModal(),
      wxID_OK);
  // The three rows take different paths: 0.25 is written, infinity is not finite, and 7 is flagged
  // in `last_undefined`.
  EXPECT_EQ(CellsOf("SHARE"), (Cells{0.25, nullopt, nullopt}));
  EXPECT_EQ(CellsOf("AREA"), (Cells{10, 20, 30}));
}

TEST_F(SaveToTable, AddsARealColumnThatHoldsEveryDigitOfTheResults) {
  OpenTable();
  // The first value needs 12 decimals and the last has 11 digits before the point, so no single
  // number of decimals fits both into a length of 18.
  const std::vector<double> values = {0.000123456789, 123456.5, 12345678901.5};
  SaveToTableEntry entry = real_entry;
  entry.dbl_vals = &values;
  // Otherwise the flag on the last row would keep 12345678901.5 out of the column.
  entry.undefined = nullptr;
  Save({entry}, [&](wxDialog& dialog) {
    user.ExpectDialog("Add Variable", [](wxDialog& add) {
      EXPECT_EQ(TextOf(add, "ID_TEXT_LENGTH"), "18");
      EXPECT_EQ(TextOf(add, "ID_TEXT_DECIMALS"), "12");
      // As the values are saved: with fewer decimals where the whole part needs their room.
      EXPECT_EQ(TextOf(add, "ID_STATIC_MAX_VAL"), "999999999999999999");
      EXPECT_EQ(TextOf(add, "ID_STATIC_MIN_VAL"), "-99999999999999999");
      PressButton(add, "wxID_OK");
    });
    PressButton(dialog, "ID_ADD_FIELD1");
    PressButton(dialog, "wxID_OK");
  });
  // Values give up decimals to stay within 18 characters: 6 digits, the point and 11 decimals for
  // the second, 11 digits, the point and 6 decimals for the third.
  EXPECT_THAT(Table().Column(Table().FindColId("SHARE")).GetTrimmedTexts(),
              ElementsAre("0.000123456789", "123456.50000000000", "12345678901.500000"));
}

TEST_F(SaveToTable, OffersFittingColumnsAndWaitsUntilEveryTickedRowHasOne) {
  OpenTable();
  const int result = Save({real_entry, integer_entry}, [](wxDialog& dialog) {
    EXPECT_EQ(TextOf(dialog, "ID_CHECK1"), "R&D_share");
    // The real result is not offered the integer column ID, while the integer result below may
    // also go into reals. The text column NAME is offered to neither.
    EXPECT_THAT(ItemsOf(dialog, "ID_FIELD_CHOICE1"), ElementsAre("RATE", "AREA"));
    EXPECT_THAT(ItemsOf(dialog, "ID_FIELD_CHOICE2"), ElementsAre("ID", "RATE", "AREA"));
    EXPECT_EQ(TextOf(dialog, "ID_FIELD_CHOICE2"), "AREA");
    EXPECT_FALSE(IsShown(dialog, "ID_TIME_CHOICE1"));

    Tick(dialog, "ID_CHECK1");
    Tick(dialog, "ID_CHECK2");
    // The first row proposes SHARE, which the table does not have, so it is ticked without a
    // column and holds up the second row too.
    EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
    Tick(dialog, "ID_CHECK1", false);
    EXPECT_TRUE(IsEnabled(dialog, "wxID_OK"));
    CloseWithKey(dialog, WXK_ESCAPE);
  });
  // Escape counts as closing the dialog, not as a cancel with a code of its own.
  EXPECT_EQ(result, wxID_CLOSE);
  EXPECT_FALSE(Table().ChangedSinceLastSave());
}

TEST_F(SaveToTable, HitsTheChosenColumnAfterAnUnusableOneHasShiftedTheIds) {
  OpenTable();
  SaveToTableEntry entry = integer_entry;
  // The table has no such column, so the target is the one that the test chooses.
  entry.default_name = "RANK";
  Save({entry}, [&](wxDialog& dialog) {
    ChooseItem(dialog, "ID_FIELD_CHOICE1", "AREA");
    // A text column cannot take integers, so the row should stay on AREA, whose id has changed
    // meanwhile.
    ExpectAddVariable(user, "string (eg New York)");
    PressButton(dialog, "ID_ADD_FIELD1");
    user.ExpectMessage("Replace Values?", HasSubstr("\"AREA\""), wxID_YES);
    PressButton(dialog, "wxID_OK");
  });
  EXPECT_EQ(CellsOf("AREA"), (Cells{3, 2, 1}));
  // RATE stands right before AREA, so an id from before the insertion at the front would have
  // written here.
  EXPECT_EQ(CellsOf("RATE"), (Cells{0.5, nullopt, 2.5}));
}

TEST_F(SaveToTable, PutsOneResultIntoEachPeriodAndNoneIntoAnIdField) {
  OpenSpaceTime();
  Save({real_entry, integer_entry}, [&](wxDialog& dialog) {
    // ID is missing from this list, although the table without periods offers it for the same
    // integers.
    EXPECT_THAT(ItemsOf(dialog, "ID_FIELD_CHOICE2"), ElementsAre("AREA", "POP"));
    EXPECT_FALSE(IsEnabled(dialog, "ID_TIME_CHOICE2"));
    Tick(dialog, "ID_CHECK1");
    Tick(dialog, "ID_CHECK2");

    // A period that was chosen for another column does not make two targets of one.
    ChooseItem(dialog, "ID_FIELD_CHOICE1", "POP");
    ChooseItem(dialog, "ID_TIME_CHOICE1", "2002");
    ChooseItem(dialog, "ID_FIELD_CHOICE1", "AREA");
    user.ExpectMessage("Error", "Duplicate variable names specified.");
    PressButton(dialog, "wxID_OK");
    EXPECT_FALSE(Table().ChangedSinceLastSave());

    // Back on POP the first row is at 2002 again and the second starts at 2001. The same column is
    // now two targets, and one question names both in the order of the rows.
    ChooseItem(dialog, "ID_FIELD_CHOICE1", "POP");
    ChooseItem(dialog, "ID_FIELD_CHOICE2", "POP");
    user.ExpectMessage("Replace Values?",
                       "\"POP\" (2002) and \"POP\" (2001) already hold values, which the results "
                       "would replace. Replace them?",
                       wxID_YES);
    PressButton(dialog, "wxID_OK");
  });
  EXPECT_EQ(CellsOf("POP", 0), (Cells{3, 2, 1}));
  EXPECT_EQ(CellsOf("POP", 1), (Cells{0.25, nullopt, nullopt}));
}

TEST_F(SaveToTable, OffersTheResultsOfOnePeriodForThatPeriod) {
  OpenSpaceTime();
  SaveToTableEntry entry = real_entry;
  entry.default_name = "POP";
  // The last argument is the index of the period, so 1 stands for 2002.
  Run(SaveToTableDlg(&MainFrame(), *project, "Save Results", {entry, integer_entry}, 1),
      [&](wxDialog& dialog) {
        EXPECT_EQ(TextOf(dialog, "ID_FIELD_CHOICE1"), "POP");
        EXPECT_EQ(TextOf(dialog, "ID_TIME_CHOICE1"), "2002");
        Tick(dialog, "ID_CHECK1");
        user.ExpectMessage("Replace Values?", HasSubstr("\"POP\" (2002)"), wxID_YES);
        PressButton(dialog, "wxID_OK");
      });
  // The other period keeps its values, which shows that the index reached the write and not just
  // the label.
  EXPECT_EQ(CellsOf("POP", 0), (Cells{1, 2, 3}));
  EXPECT_EQ(CellsOf("POP", 1), (Cells{0.25, nullopt, nullopt}));

  // Results that belong to no period start on the first.
  Save({entry}, [](wxDialog& dialog) {
    EXPECT_EQ(TextOf(dialog, "ID_TIME_CHOICE1"), "2001");
    PressButton(dialog, "wxID_CLOSE");
  });
}

TEST_F(SaveToTable, DoesNotOverwriteTheProposedColumnUnasked) {
  OpenTable();
  Save({integer_entry}, [](wxDialog& dialog) {
    EXPECT_TRUE(IsTicked(dialog, "ID_CHECK1"));
    EXPECT_EQ(TextOf(dialog, "ID_FIELD_CHOICE1"), "AREA");
    // The only row comes ticked with an existing column proposed, yet OK waits until the user has
    // done something. Tests that accept such a proposal therefore untick the row and tick it
    // again.
    EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
    PressButton(dialog, "wxID_CLOSE");
  });
}

TEST_F(SaveToTable, AsksOnceBeforeReplacingTheValuesOfColumnsThatHoldSome) {
  OpenTable();
  SaveToTableEntry real = real_entry;
  real.default_name = "RATE";
  const auto replace = "Replace Values?";
  const auto names_both = AllOf(HasSubstr("\"RATE\""), HasSubstr("\"AREA\""));

  Save({real, integer_entry}, [&](wxDialog& dialog) {
    EXPECT_EQ(TextOf(dialog, "ID_FIELD_CHOICE1"), "RATE");
    EXPECT_EQ(TextOf(dialog, "ID_FIELD_CHOICE2"), "AREA");
    Tick(dialog, "ID_CHECK1");
    Tick(dialog, "ID_CHECK2");
    // A single question has to name both columns. Answering no returns to the dialog with both
    // columns as they were, so the same run can go on.
    user.ExpectMessage(replace, names_both, wxID_NO);
    PressButton(dialog, "wxID_OK");
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(CellsOf("RATE"), (Cells{0.5, nullopt, 2.5}));
    EXPECT_EQ(CellsOf("AREA"), (Cells{10, 20, 30}));

    // One new column is one click away, and the other one is still asked about.
    ExpectAddVariable(user);
    PressButton(dialog, "ID_ADD_FIELD1");
    EXPECT_NE(TextOf(dialog, "ID_FIELD_CHOICE1"), "RATE");
    // Excluding the bare text RATE also rules out the new column, RATE_2, since its name contains
    // it.
    user.ExpectMessage(replace, AllOf(HasSubstr("\"AREA\""), Not(HasSubstr("RATE"))), wxID_YES);
    PressButton(dialog, "wxID_OK");
  });
  EXPECT_EQ(CellsOf("RATE"), (Cells{0.5, nullopt, 2.5}));
  EXPECT_EQ(CellsOf("AREA"), (Cells{3, 2, 1}));
  const int added = Table().FindColId("RATE_2");
  // Stops the test if the column was not found, because the id is used below to reach the column.
  ASSERT_GE(added, 0);
  EXPECT_EQ(CellsOf("RATE_2"), (Cells{0.25, nullopt, nullopt}));

  // A column that holds nothing yet is no question, and neither is a period of one that holds
  // nothing there.
  Table().Column(added).SetUndefined({true, true, true}, 0);
  SaveToTableEntry again = real;
  again.default_name = "RATE_2";
  // No question is registered for this run, and OK should go straight to saving.
  Save({again}, [&](wxDialog& dialog) {
    Tick(dialog, "ID_CHECK1", false);
    Tick(dialog, "ID_CHECK1");
    PressButton(dialog, "wxID_OK");
  });
  EXPECT_EQ(CellsOf("RATE_2"), (Cells{0.25, nullopt, nullopt}));
}

TEST_F(SaveToTable, AsksBeforeReplacingWholeNumbersBeyond64Bits) {
  // Such numbers count as missing, yet the file holds their digits. Blanks hold nothing.
  const std::string big = "55555555555555555555";
  // Twenty digits fit the field, but the number exceeds what 64 bits can hold. NONE has the same
  // type and blank cells, so the two differ only in whether there is something to lose.
  Open({{"BIG", 'N', 20}, {"NONE", 'N', 20}}, {{big, ""}, {big, ""}, {big, ""}});
  for (const char* target : {"BIG", "NONE"}) {
    SCOPED_TRACE(target);
    SaveToTableEntry entry = integer_entry;
    entry.default_name = target;
    Save({entry}, [&](wxDialog& dialog) {
      Tick(dialog, "ID_CHECK1", false);
      Tick(dialog, "ID_CHECK1");
      // Compares the text; two plain character pointers would be compared by address.
      if (target == std::string("BIG")) {
        user.ExpectMessage("Replace Values?", HasSubstr("\"BIG\" already holds values"), wxID_NO);
        PressButton(dialog, "wxID_OK");
        EXPECT_TRUE(dialog.IsShown());
        PressButton(dialog, "wxID_CLOSE");
      } else {
        PressButton(dialog, "wxID_OK");
      }
    });
  }
  // After the refusal the original digits must still be there, and not a blank or a rounded
  // number.
  EXPECT_THAT(Table().Column(0).GetTrimmedTexts(), testing::Each(big));
  EXPECT_THAT(Table().Column(1).GetTrimmedTexts(), ElementsAre("3", "2", "1"));
}

TEST_F(SaveToTable, NamesThePeriodOfATimeVariantColumnThatItWouldReplace) {
  OpenSpaceTime();
  SaveToTableEntry entry = real_entry;
  entry.default_name = "POP";
  Run(SaveToTableDlg(&MainFrame(), *project, "Save Results", {entry}, 1), [&](wxDialog& dialog) {
    Tick(dialog, "ID_CHECK1", false);
    Tick(dialog, "ID_CHECK1");
    // POP has values in both periods, and the question has to give the one that the index 1 refers
    // to.
    user.ExpectMessage("Replace Values?", HasSubstr("\"POP\" (2002)"), wxID_YES);
    PressButton(dialog, "wxID_OK");
  });
  EXPECT_EQ(CellsOf("POP", 1), (Cells{0.25, nullopt, nullopt}));
}

}  // namespace
