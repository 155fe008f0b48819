/*
 * Selects observations by the values of a column and writes values for the selection into a target
 * column. Results are read from the highlight state of the project, not from the dialog, so they
 * show what the rest of the program would see. The helpers type a range, press the button and
 * return the selection, and they close the dialog once the steps of a test are done. Special
 * attention goes to undefined cells, to periods, and to whole numbers that a double cannot tell
 * apart.
 */
#include "dialogs/table/RangeSelectionDlg.h"
#include "gui/dialogs/DialogTest.h"

using testing::ElementsAre;

namespace {

class RangeSelection : public DialogTest {
 protected:
  std::vector<bool> Selection() const { return project->GetHighlightState()->GetHighlight(); }

  // Returns the whole selection after the press, one flag per row, so a case also fails if rows
  // from the previous range stay selected.
  std::vector<bool> SelectInRange(wxDialog& dialog, const char* lo, const char* hi) const {
    TypeText(dialog, "ID_MIN_TEXT", lo);
    TypeText(dialog, "ID_MAX_TEXT", hi);
    PressButton(dialog, "ID_SEL_RANGE_BUTTON");
    return Selection();
  }

  void Work(const std::function<void(wxDialog&)>& act) {
    Run(RangeSelectionDlg(&MainFrame(), *project), [&](wxDialog& dialog) {
      act(dialog);
      PressButton(dialog, "wxID_CLOSE");
    });
  }
};

TEST_F(RangeSelection, SelectsRangesAndUndefinedValuesOfRealColumns) {
  OpenTable();  // RATE is 0.5, undefined and 2.5.
  Work([&](wxDialog& dialog) {
    EXPECT_EQ(TextOf(dialog, "ID_FIELD_STATIC_TXT"), "choose a variable");
    ChooseItem(dialog, "ID_FIELD_CHOICE", "RATE");
    const struct {
      const char* lo;
      const char* hi;
      std::vector<bool> selected;
    } cases[] = {
        {"0.5", "2.5", {true, false, true}},  // Both ends count; undefined is never in range.
        {"1e-1", "1", {true, false, false}},
        {"3", "0", {false, false, false}},
    };
    // The last case runs backwards, from 3 to 0. Swapping its ends would select 0.5 and 2.5, but
    // the expected answer is nothing.
    for (const auto& [lo, hi, selected] : cases) {
      EXPECT_EQ(SelectInRange(dialog, lo, hi), selected) << lo << " to " << hi;
    }
    // The lower end still holds a valid 3, so the upper end alone disables the button. Empty text
    // is not required to be marked, unlike "-" and "1e", which are unfinished numbers.
    for (const char* bad : {"", "-", "1e"}) {
      TypeText(dialog, "ID_MAX_TEXT", bad);
      EXPECT_FALSE(IsEnabled(dialog, "ID_SEL_RANGE_BUTTON")) << bad;
      EXPECT_TRUE(*bad == '\0' || IsMarkedInvalid(dialog, "ID_MAX_TEXT")) << bad;
    }
    PressButton(dialog, "ID_SEL_UNDEF_BUTTON");
    EXPECT_THAT(Selection(), ElementsAre(false, true, false));
    // Inverting works on the flags and not on the range, so it also drops the undefined row.
    PressButton(dialog, "ID_INVERT_SEL_BUTTON");
    EXPECT_THAT(Selection(), ElementsAre(true, false, true));
  });
}

TEST_F(RangeSelection, AssignsOnlyOnceSomethingHasBeenSelected) {
  OpenSpaceTime();  // POP is 1, 2, 3 in 2001 and 4, 5, 6 in 2002.
  Work([&](wxDialog& dialog) {
    EXPECT_THAT(ItemsOf(dialog, "ID_SAVE_FIELD_CHOICE"), ElementsAre("AREA", "POP (2001)"));
    ChooseItem(dialog, "ID_SAVE_FIELD_CHOICE", "POP (2001)");
    ChooseItem(dialog, "ID_SAVE_FIELD_CHOICE_TM", "2002");
    // The target and its period are complete, yet there is no selection to assign from.
    EXPECT_FALSE(IsEnabled(dialog, "ID_APPLY_SAVE_BUTTON"));

    ChooseItem(dialog, "ID_FIELD_CHOICE", "POP (2001)");
    ChooseItem(dialog, "ID_FIELD_CHOICE_TM", "2002");
    EXPECT_EQ(TextOf(dialog, "ID_FIELD2_STATIC_TXT"), "POP (2002)");
    TypeText(dialog, "ID_MIN_TEXT", "5");
    TypeText(dialog, "ID_MAX_TEXT", "9");
    PressButton(dialog, "ID_SEL_RANGE_BUTTON");
    EXPECT_THAT(Selection(), ElementsAre(false, true, true));

    // Without this tick the selected rows keep their values, and the others get 0. The selection
    // is false, true, true, so 4, 5, 6 becomes 0, 5, 6 in 2002, and 2001 is left alone.
    Tick(dialog, "ID_SEL_CHECK_BOX", false);
    user.ExpectMessage("Success", "Values assigned to target field successfully.");
    PressButton(dialog, "ID_APPLY_SAVE_BUTTON");
  });
  EXPECT_EQ(CellsOf("POP", 0), (Cells{1, 2, 3}));
  EXPECT_EQ(CellsOf("POP", 1), (Cells{0, 5, 6}));
}

TEST_F(RangeSelection, ComparesWholeNumbersAsTheyAreTyped) {
  // A double holds neither 9007199254740993 nor 9223372036854775807.
  Open({{"BIG", 'N', 20}}, {{"9007199254740992"}, {"9007199254740993"}, {"9223372036854775807"}});
  Work([&](wxDialog& dialog) {
    ChooseItem(dialog, "ID_FIELD_CHOICE", "BIG");
    // Read as a double, 9007199254740993 becomes 9007199254740992, and the first case would select
    // two rows instead of one. Ends written with an exponent may lie beyond 64 bits: -1e30 is
    // below every row, and 1e19 is already above the largest.
    const struct {
      const char* lo;
      const char* hi;
      std::vector<bool> selected;
    } cases[] = {
        {"9007199254740993", "9007199254740993", {false, true, false}},
        {"-1e30", "9007199254740992", {true, false, false}},
        {"9223372036854775807", "1e30", {false, false, true}},
        {"9007199254740993", "9223372036854775806", {false, true, false}},
        {"1e19", "1e30", {false, false, false}},
    };
    for (const auto& [lo, hi, selected] : cases) {
      EXPECT_EQ(SelectInRange(dialog, lo, hi), selected) << lo << " to " << hi;
    }
  });
}

TEST_F(RangeSelection, DrawsAboutHalfAtRandom) {
  Open({{"V", 'N', 4}}, std::vector<RowBytes>(2000, {"1"}));
  Work([&](wxDialog& dialog) {
    PressButton(dialog, "ID_RANDOM_SEL_BUTTON");
    const std::vector<bool> selected = Selection();
    // With an even chance per row, 2000 rows have a standard deviation of about 22, so a margin of
    // 150 practically rules out a failure by chance.
    EXPECT_NEAR(std::count(selected.begin(), selected.end(), true), 1000, 150);
  });
}

}  // namespace
