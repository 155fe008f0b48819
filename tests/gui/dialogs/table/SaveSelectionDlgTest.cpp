/*
 * Assigns one value to the selected observations and another to the rest, through the dialog that
 * saves a selection to a column. Apply fixes the frame for most tests: it selects the first row,
 * lets the test fill in the form, expects the success message and presses the button. AssignTyped
 * builds on it for tests about the typed number itself. The table is read afterwards to see which
 * cells changed, with what precision, and in which period.
 */
#include "dialogs/table/SaveSelectionDlg.h"
#include "gui/dialogs/DialogTest.h"

using std::nullopt;
using testing::ElementsAre;

namespace {

class SaveSelection : public DialogTest {
 protected:
  /// Selects the first observation, lets `fill_in` work, and applies.
  void Apply(const std::function<void(wxDialog&)>& fill_in) {
    // The selection has to be in place before the dialog applies it. Row 0 must exist, which is
    // why the test of an empty table runs the dialog by itself.
    project->GetHighlightState()->SendDelta({0}, {});
    Run(SaveSelectionDlg(&MainFrame(), *project), [&](wxDialog& dialog) {
      EXPECT_FALSE(IsEnabled(dialog, "ID_APPLY_SAVE_BUTTON"));
      fill_in(dialog);
      // Registered after `fill_in`, so that a notice expected there comes before the success.
      user.ExpectMessage("Success", "Values assigned to target field successfully.");
      PressButton(dialog, "ID_APPLY_SAVE_BUTTON");
    });
  }

  /// Gives the selected observation `value` in `column`, and the others too when `to_others`, with
  /// `notice` before the success, if there is one.
  void AssignTyped(const char* column, const char* value, bool to_others,
                   const char* notice = nullptr) {
    Apply([&](wxDialog& dialog) {
      ChooseItem(dialog, "ID_SAVE_FIELD_CHOICE", column);
      TypeText(dialog, "ID_SEL_VAL_TEXT", value);
      if (to_others) {
        TypeText(dialog, "ID_UNSEL_VAL_TEXT", value);
      } else {
        // An unticked group keeps its cells, which lets a test see that the unselected rows are
        // not touched.
        Tick(dialog, "ID_UNSEL_CHECK_BOX", false);
      }
      if (notice) user.ExpectMessage("Message", testing::StartsWith(notice));
    });
  }
};

TEST_F(SaveSelection, WritesOnesAndZerosIntoANewColumn) {
  Open({{"NAME", 'C', 1}}, {{"a"}, {"b"}});
  Apply([&](wxDialog& dialog) {
    EXPECT_FALSE(IsShown(dialog, "ID_SAVE_FIELD_STATIC_TM"));
    ExpectAddVariable(user);
    PressButton(dialog, "ID_ADD_FIELD");
  });
  // Neither value was typed: 1 for the selected row and 0 for the other are what the form starts
  // with.
  EXPECT_EQ(CellsOf("SELECT"), (Cells{1, 0}));
}

TEST_F(SaveSelection, LeavesAnUntickedGroupAndOtherColumnsAsTheyAre) {
  OpenTable();
  Apply([&](wxDialog& dialog) {
    ChooseItem(dialog, "ID_SAVE_FIELD_CHOICE", "RATE");
    // A date column cannot take the numbers, so RATE has to remain the target after the new column
    // is added.
    ExpectAddVariable(user, "date (eg 20110131)");
    PressButton(dialog, "ID_ADD_FIELD");

    TypeText(dialog, "ID_UNSEL_VAL_TEXT", "1e");
    EXPECT_TRUE(IsMarkedInvalid(dialog, "ID_UNSEL_VAL_TEXT"));
    EXPECT_FALSE(IsEnabled(dialog, "ID_APPLY_SAVE_BUTTON"));
    // Bad text stops mattering once its group is unticked. Then the other group goes too, and
    // Apply is disabled because nothing would be written.
    Tick(dialog, "ID_UNSEL_CHECK_BOX", false);
    Tick(dialog, "ID_SEL_CHECK_BOX", false);
    EXPECT_FALSE(IsEnabled(dialog, "ID_APPLY_SAVE_BUTTON"));
    Tick(dialog, "ID_SEL_CHECK_BOX");
  });
  EXPECT_EQ(CellsOf("RATE"), (Cells{1, nullopt, 2.5}));
  EXPECT_EQ(CellsOf("ID"), (Cells{1, 2, 3}));
}

TEST_F(SaveSelection, KeepsIntegersWhole) {
  constexpr std::int64_t kBeyondDoubles = 9007199254740993;
  Open({{"BIG", 'N', 20}}, {{""}, {std::to_string(kBeyondDoubles)}});
  // Row 0 receives the number and row 1 is left out. Row 1 holds a value that a double would
  // round, so it also shows that untouched cells are not converted on the way.
  const auto assign = [&](const char* text, const char* notice = nullptr) {
    AssignTyped("BIG", text, false, notice);
    return Table().Column(0).GetInt64Vec();
  };
  // The fraction is cut off towards zero; rounding would give -3.
  EXPECT_THAT(assign("-2.9"), ElementsAre(-2, kBeyondDoubles));
  // No integer cell can hold it, so the cell is left undefined rather than given the largest
  // number that one can.
  assign("1e30", "1 cell is left undefined");
  // These cells are compared as doubles, which cannot show the last digit, so the texts are
  // checked as well.
  EXPECT_EQ(CellsOf("BIG"), (Cells{nullopt, static_cast<double>(kBeyondDoubles)}));
  EXPECT_THAT(Table().Column(0).GetTrimmedTexts(), ElementsAre("", "9007199254740993"));

  // A typed whole number is that number, which a double need not hold, as far as 64 bits go.
  for (const char* typed : {"9007199254740995", "9223372036854775807", "-9223372036854775808"}) {
    assign(typed);
    EXPECT_THAT(Table().Column(0).GetTrimmedTexts(), ElementsAre(typed, "9007199254740993"));
  }
  // One more than the largest 64-bit integer, which was accepted just above.
  assign("9223372036854775808", "1 cell is left undefined");
  EXPECT_THAT(Table().Column(0).GetTrimmedTexts(), ElementsAre("", "9007199254740993"));
}

TEST_F(SaveSelection, TellsOfAWholeNumberThatAColumnOfRealsRounds) {
  Open({{"R", 'N', 20, 2}}, {{""}, {""}});
  const auto assign = [&](const char* text, const char* notice = nullptr) {
    // Both rows get the number, hence the count of 2 in the notice.
    AssignTyped("R", text, true, notice);
    return Table().Column(0).GetTrimmedTexts();
  };
  // A double holds 2^53 and 2^53 + 2, not 2^53 + 1.
  EXPECT_THAT(assign("9007199254740993", "2 results are rounded"),
              testing::Each("9007199254740992.00"));
  // No notice is expected, because this number is stored exactly.
  EXPECT_THAT(assign("9007199254740994"), testing::Each("9007199254740994.00"));
}

TEST_F(SaveSelection, WritesOnePeriodAndOffersNoIdField) {
  OpenSpaceTime();
  Apply([](wxDialog& dialog) {
    EXPECT_THAT(ItemsOf(dialog, "ID_SAVE_FIELD_CHOICE"), ElementsAre("AREA", "POP (2001)"));
    // The period can be chosen only after a column that varies over time, and AREA or no column at
    // all does not.
    EXPECT_FALSE(IsEnabled(dialog, "ID_SAVE_FIELD_CHOICE_TM"));
    ChooseItem(dialog, "ID_SAVE_FIELD_CHOICE", "POP (2001)");
    ChooseItem(dialog, "ID_SAVE_FIELD_CHOICE_TM", "2002");
    EXPECT_EQ(TextOf(dialog, "ID_SAVE_FIELD_CHOICE"), "POP (2002)");
  });
  EXPECT_EQ(CellsOf("POP", 0), (Cells{1, 2, 3}));
  // The selected first row gets 1 and the others 0, in 2002 alone.
  EXPECT_EQ(CellsOf("POP", 1), (Cells{1, 0, 0}));
}

TEST_F(SaveSelection, HasNothingToApplyToATableWithoutRows) {
  Open({{"ID", 'N', 4}}, {});
  Run(SaveSelectionDlg(&MainFrame(), *project), [](wxDialog& dialog) {
    ChooseItem(dialog, "ID_SAVE_FIELD_CHOICE", "ID");
    // A target is chosen, so the lack of rows is what keeps the button disabled.
    EXPECT_FALSE(IsEnabled(dialog, "ID_APPLY_SAVE_BUTTON"));
    CloseWithKey(dialog, WXK_ESCAPE);
  });
}

}  // namespace
