/*
 * Asks for a single whole number in three small dialogs and checks what Ask or the prompt returns.
 * ExpectEntry registers the user's part beforehand: it checks the number offered, types another
 * and presses OK. The dialogs differ in strictness: intervals refuse text that is not an integer,
 * while the count of permutations takes what it can read from the start.
 */
#include <limits>

#include "dialogs/variables/NumberEntryDlgs.h"
#include "support/gui/Forms.h"
#include "support/gui/GuiTest.h"

namespace {

class NumberEntry : public GuiTest {
 protected:
  void ExpectEntry(const char* title, const char* entry, const char* offered, const char* typed) {
    user.ExpectDialog(title, [=](wxDialog& dialog) {
      EXPECT_EQ(TextOf(dialog, entry), offered);
      TypeText(dialog, entry, typed);
      PressButton(dialog, "wxID_OK");
    });
  }
};

TEST_F(NumberEntry, BringsIntervalsWithinTheLimitsAndRefusesOtherText) {
  // With limits of 1 and 30 and 9 offered, -4 is raised to 1 and 45 lowered to 30. The explicit
  // plus sign is accepted.
  const std::pair<const char*, int> cases[] = {{"-4", 1}, {"45", 30}, {"+12", 12}};
  for (const auto& [typed, expected] : cases) {
    ExpectEntry("Intervals in the Histogram", "IDC_EDIT_INTERVAL", "9", typed);
    EXPECT_EQ(HistIntervalDlg(&MainFrame(), 1, 9, 30).Ask(), expected);
  }

  user.ExpectDialog("Intervals in the Histogram", [&](wxDialog& dialog) {
    // Each refusal leaves the dialog open, so one run covers all three texts before it is
    // cancelled.
    for (const char* typed : {"3.5", "", "-"}) {
      TypeText(dialog, "IDC_EDIT_INTERVAL", typed);
      user.ExpectMessage("Message", "Please enter a valid positive integer");
      PressButton(dialog, "wxID_OK");
    }
    PressButton(dialog, "wxID_CANCEL");
  });
  // A cancelled dialog gives no number at all, rather than the 9 it offered.
  EXPECT_EQ(HistIntervalDlg(&MainFrame(), 1, 9, 30).Ask(), std::nullopt);
}

TEST_F(NumberEntry, AnswersTheQuestionForTheNumberOfClasses) {
  const auto prompt = MapQuantileDlg::Prompt(&MainFrame());
  user.ExpectDialog("Natural Breaks", [](wxDialog& dialog) {
    // The spin control has not yet taken the number when Enter is pressed.
    TypeKeys(dialog, "IDC_EDIT_QUANTILE", "7");
    CloseWithKey(dialog, WXK_RETURN);
  });
  EXPECT_EQ(CatClassification::PromptNumClasses(CatClassifType::natural_breaks, prompt), 7);

  ExpectEntry("Plots", "IDC_EDIT_QUANTILE", "6", "40");
  // The limit applies twice: the initial 11 is already offered as 6, and the typed 40 comes back
  // as 6.
  EXPECT_EQ(prompt({.title = "Plots", .max = 6, .initial = 11}), 6);
}

TEST_F(NumberEntry, TakesTheLeadingIntegerForPermutations) {
  // Reading stops at the point in "499.5", empty text gives 0, and a number too large for an int
  // gives the largest one instead of wrapping around.
  const std::pair<const char*, int> cases[] = {
      {"499.5", 499}, {"", 0}, {"99999999999999999999999", std::numeric_limits<int>::max()}};
  for (const auto& [typed, expected] : cases) {
    ExpectEntry("Set Number of Permutation", "IDC_EDIT_ORDEROFCONTIGUITY", "999", typed);
    EXPECT_EQ(PermutationCounterDlg(&MainFrame()).Ask(), expected);
  }
}

}  // namespace
