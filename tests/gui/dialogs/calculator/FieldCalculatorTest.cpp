/*
 * Works the five pages of the calculator dialog on small tables whose results can be checked by
 * hand. OnPage opens a fresh dialog, turns to one page and passes it to the test, which fills in
 * the controls, presses Apply and reads the table back with CellsOf. Expected messages and dialogs
 * have to be queued before the press that raises them. The table and weights live in the project,
 * not in the dialog, so they carry over from one OnPage call to the next.
 */
#include <wx/notebook.h>

#include "dialogs/calculator/FieldNewCalcSheetDlg.h"
#include "gui/dialogs/DialogTest.h"
#include "project/ProjectSaving.h"
#include "support/Gal.h"
#include "support/TableAsGdalReads.h"
#include "ui/Controls.h"
#include "util/FileNames.h"

using std::nullopt;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The helpers dereference project, so a test has to open a table before it calls OnPage or
// AddWeights.
class FieldCalculator : public DialogTest {
 protected:
  /// Shows page `page` and lets `act` work on it, then closes the dialog.
  void OnPage(int page, const std::function<void(wxWindow&)>& act) {
    Run(FieldNewCalcSheetDlg(&MainFrame(), *project), [&](wxDialog& dialog) {
      auto& notebook = FindControl<wxNotebook>(dialog, "ID_NOTEBOOK");
      // The page has to be selected first, because GetCurrentPage() below returns whichever page
      // is showing.
      notebook.SetSelection(page);
      act(*notebook.GetCurrentPage());
      // Cancel just closes the window: what Apply wrote stays in the table, so tests may check
      // cells after OnPage returns.
      PressButton(dialog, "wxID_CANCEL");
    });
  }

  // The Apply button is shared by the pages and sits outside them. From a page, the first parent
  // is the notebook and the second is the window that holds the button, so this works for a direct
  // child of the notebook.
  void Apply(wxWindow& page) { PressButton(*page.GetParent()->GetParent(), "ID_APPLY"); }

  void ExpectRefusal(wxWindow& page, const testing::Matcher<std::string>& message) {
    // Queued before the press, because the message box opens while Apply is still being handled.
    user.ExpectMessage("Error", message);
    Apply(page);
  }

  void AddWeights(GalArray gal) {
    ASSERT_TRUE(project->GetWeightsManager()->AddWeight(
        std::make_shared<GalWeight>(folder.Path("w.gal"), std::move(gal)), true));
  }
};

TEST_F(FieldCalculator, NumbersDrawsAndRefusesANormalWithoutSpread) {
  OpenTable();
  OnPage(0, [&](wxWindow& page) {
    ExpectRefusal(page, "Please choose a result field.");
    ChooseItem(page, "IDC_SPECIAL_RESULT", "AREA");
    EXPECT_EQ(TextOf(page, "IDC_EDIT_SPEC"), "AREA = Random Gaussian dist with mean=0, sd=1.0");
    // A standard deviation of 0 leaves the right side of the formula empty, and Apply then names
    // the reason.
    TypeText(page, "IDC_SPECIAL_OPERAND2", "0");
    EXPECT_EQ(TextOf(page, "IDC_EDIT_SPEC"), "AREA =");
    ExpectRefusal(page, HasSubstr("The standard deviation must be positive and non-zero."));

    ChooseItem(page, "IDC_SPECIAL_OPERATOR", "ENUMERATE");
    EXPECT_FALSE(IsShown(page, "IDC_SPECIAL_OPERAND2"));
    Apply(page);
    // ENUMERATE numbers the rows from 1 and replaces the 10, 20 and 30 that were there.
    EXPECT_EQ(CellsOf("AREA"), (Cells{1, 2, 3}));

    ChooseItem(page, "IDC_SPECIAL_RESULT", "ID");
    ChooseItem(page, "IDC_SPECIAL_OPERATOR", "UNIFORM RANDOM");
    Apply(page);
    EXPECT_EQ(CellsOf("ID"), (Cells{0, 0, 0}));  // Truncated into an integer column.
  });
}

TEST_F(FieldCalculator, TakesColumnsAndConstantsAndStopsAtUndefinedValues) {
  OpenTable();  // RATE is 0.5, undefined and 2.5; AREA 10, 20 and 30.
  OnPage(1, [&](wxWindow& page) {
    ChooseItem(page, "IDC_UNARY_RESULT", "AREA");
    // "2x" starts with a digit but is neither a number nor a column name, so the formula shows no
    // operand and Apply refuses.
    TypeText(page, "IDC_UNARY_OPERAND", "2x");
    EXPECT_EQ(TextOf(page, "IDC_EDIT1"), "AREA =");
    ExpectRefusal(page, "Operation requires a valid field name or constant.");
    // Blanks around a number do not stop it from being read as a constant. Its root, 2, goes into
    // all three rows.
    TypeText(page, "IDC_UNARY_OPERAND", " 4 ");
    ChooseItem(page, "IDC_UNARY_OPERATOR", "SQUARE ROOT");
    EXPECT_EQ(TextOf(page, "IDC_EDIT1"), "AREA = sqrt( 4 )");
    Apply(page);
    EXPECT_EQ(CellsOf("AREA"), (Cells{2, 2, 2}));

    // Column names are matched whatever their case: "rate" finds RATE.
    TypeText(page, "IDC_UNARY_OPERAND", "rate");
    ChooseItem(page, "IDC_UNARY_OPERATOR", "STANDARDIZED");
    // Observations are counted from 0, so observation 1 is the second row. Standardizing needs the
    // mean and spread of the whole column, hence one undefined value stops it, while NEGATIVE
    // works row by row and passes the gap on to the result.
    ExpectRefusal(page, "Observation 1 is undefined. Operation aborted.");
    ChooseItem(page, "IDC_UNARY_OPERATOR", "NEGATIVE");
    Apply(page);
    EXPECT_EQ(CellsOf("AREA"), (Cells{-0.5, nullopt, -2.5}));
  });
}

TEST_F(FieldCalculator, FillsEveryPeriodOnAllTimes) {
  OpenSpaceTime();  // AREA 10, 20, 30; POP 1, 2, 3 in 2001 and 4, 5, 6 in 2002.
  OnPage(2, [&](wxWindow& page) {
    EXPECT_THAT(ItemsOf(page, "IDC_BINARY_RESULT"), ElementsAre("ID", "AREA", "POP (all times)"));
    ChooseItem(page, "IDC_BINARY_RESULT", "POP (all times)");
    // A result of one period cannot take an operand that spans all periods, so the formula is
    // shown but Apply refuses it.
    ChooseItem(page, "IDC_BINARY_RESULT_TM", "2001");
    ChooseItem(page, "IDC_BINARY_OPERAND1", "POP (all times)");
    ChooseItem(page, "IDC_BINARY_OPERATOR", "MULTIPLY");
    ChooseItem(page, "IDC_BINARY_OPERAND2", "AREA");
    EXPECT_EQ(TextOf(page, "IDC_EDIT5"), "POP (2001) = POP (all times) * AREA");
    ExpectRefusal(page, HasSubstr("When \"all times\" selected for either variable"));

    ChooseItem(page, "IDC_BINARY_RESULT_TM", "all times");
    EXPECT_EQ(TextOf(page, "IDC_EDIT5"), "POP (all times) = POP (all times) * AREA");
    Apply(page);
    // AREA has no periods, so the same 10, 20 and 30 multiply both: 1 * 10, 2 * 20, 3 * 30 in 2001
    // and 4 * 10, 5 * 20, 6 * 30 in 2002. The second argument of CellsOf is the index of the
    // period, not the year.
    EXPECT_EQ(CellsOf("POP", 0), (Cells{10, 40, 90}));
    EXPECT_EQ(CellsOf("POP", 1), (Cells{40, 100, 180}));

    // Nothing is written into the field that joins the two tables.
    ChooseItem(page, "IDC_BINARY_RESULT", "ID");
    TypeText(page, "IDC_BINARY_OPERAND1", "1");
    Apply(page);
    EXPECT_EQ(CellsOf("ID"), (Cells{1, 2, 3}));
  });
}

TEST_F(FieldCalculator, LagsUnderTheChosenWeights) {
  OpenTable();
  OnPage(3, [&](wxWindow& page) {
    ChooseItem(page, "IDC_LAG_RESULT", "AREA");
    ExpectRefusal(page, "Please specify a Weights matrix.");
  });
  // Row 0 has rows 1 and 2 as neighbours, row 1 has none and row 2 has row 1. The weights are
  // added between two dialogs, so the second one finds them when it opens.
  AddWeights(Gal({{1, 2}, {}, {1}}));
  OnPage(3, [&](wxWindow& page) {
    EXPECT_EQ(TextOf(page, "IDC_CURRENTUSED_W"), folder.Path("w.gal").utf8_string());
    ChooseItem(page, "IDC_LAG_RESULT", "AREA");
    ExpectRefusal(page, "Please select an Variable field.");
    ChooseItem(page, "IDC_LAG_OPERAND", "AREA");
    Apply(page);
    // The lag is the mean over the neighbours: (20 + 30) / 2 = 25 for row 0, undefined for row 1
    // and 20 for row 2. As AREA is both operand and result, the lags must come from the old
    // values: row 2 takes 20 from row 1, whose own cell becomes undefined.
    EXPECT_EQ(CellsOf("AREA"), (Cells{25, nullopt, 20}));
  });
}

TEST_F(FieldCalculator, ChecksTheInputsOfRatesAndTellsOfIsolates) {
  OpenTable();  // RATE has an undefined value; ID is 1, 2, 3; AREA 10, 20, 30.
  // Rows 0 and 1 are each other's neighbours; row 2 has none and is the isolate.
  AddWeights(Gal({{1}, {0}, {}}));
  OnPage(4, [&](wxWindow& page) {
    // The operator selected at the start needs no weights, so the choice of weights is off until a
    // spatial one is picked.
    EXPECT_FALSE(IsEnabled(page, "IDC_RATE_WEIGHT"));
    ChooseItem(page, "IDC_RATE_RESULT", "RATE");
    ExpectRefusal(page, "Please select an Event field.");
    ChooseItem(page, "IDC_RATE_OPERAND1", "RATE");
    ExpectRefusal(page, "Please select an Base field.");
    ChooseItem(page, "IDC_RATE_OPERAND2", "AREA");
    // The refusals come in a fixed order: a missing event, a missing base, then undefined values
    // in the event and in the base. One input is repaired at a time, so that the next check is the
    // one that speaks.
    ExpectRefusal(page, HasSubstr("Event field has undefined values."));
    ChooseItem(page, "IDC_RATE_OPERAND1", "ID");
    ChooseItem(page, "IDC_RATE_OPERAND2", "RATE");
    ExpectRefusal(page, HasSubstr("Base field has undefined values."));

    ChooseItem(page, "IDC_RATE_OPERAND2", "AREA");
    user.ExpectMessage("Success", "Rate calculation successful.");
    Apply(page);
    // 1 / 10, 2 / 20 and 3 / 30 all give 0.1. RATE may be the result although it has a gap, since
    // gaps matter just in the event and the base.
    EXPECT_EQ(CellsOf("RATE"), (Cells{0.1, 0.1, 0.1}));

    ChooseItem(page, "IDC_RATE_OPERATOR", "Spatial Rate");
    EXPECT_TRUE(IsEnabled(page, "IDC_RATE_WEIGHT"));
    user.ExpectMessage("Success / Warning", HasSubstr("neighborless observations"));
    Apply(page);
    // Pooling rows 0 and 1 gives (1 + 2) / (10 + 20) = 0.1 again, so the difference lies in row 2:
    // without neighbours it becomes undefined. The message is a warning, not a refusal, as the
    // other rows are written.
    EXPECT_EQ(CellsOf("RATE"), (Cells{0.1, 0.1, nullopt}));
  });
}

TEST_F(FieldCalculator, SaysSoWhenARateCannotBeWritten) {
  OpenSpaceTime();
  OnPage(4, [&](wxWindow& page) {
    ChooseItem(page, "IDC_RATE_RESULT", "ID");
    ChooseItem(page, "IDC_RATE_OPERAND1", "AREA");
    ChooseItem(page, "IDC_RATE_OPERAND2", "AREA");
    ExpectRefusal(page, "No values can be written into ID, which joins the space and time tables.");
  });
  // The refusal must leave the joining field as it was; AREA divided by itself would have put 1
  // into all rows.
  EXPECT_EQ(CellsOf("ID"), (Cells{1, 2, 3}));
}

TEST_F(FieldCalculator, RefusesBasesThatAreNotPositive) {
  // A single 0 among the bases is enough for the whole calculation to be refused, although the
  // first row, 1 / 5, could be worked out.
  Open({{"E", 'N', 2}, {"B", 'N', 2}}, {{"1", "5"}, {"1", "0"}});
  OnPage(4, [&](wxWindow& page) {
    ChooseItem(page, "IDC_RATE_RESULT", "E");
    ChooseItem(page, "IDC_RATE_OPERAND1", "E");
    ChooseItem(page, "IDC_RATE_OPERAND2", "B");
    ExpectRefusal(page, HasSubstr("Base field has zero or negative values"));
  });
}

TEST_F(FieldCalculator, MakesANewColumnTheResultOnEveryPage) {
  OpenTable();
  OnPage(1, [&](wxWindow& page) {
    user.ExpectDialog("Add Variable", [](wxDialog& dialog) {
      TypeText(dialog, "ID_TEXT_NEW_NAME", "NEW");
      PressButton(dialog, "wxID_OK");
    });
    PressButton(page, "ID_ADD_COLUMN");
    EXPECT_EQ(TextOf(page, "IDC_UNARY_RESULT"), "NEW");
    // The column was added from the unary page. The search starts at the notebook, the page's
    // parent, because the lag list is on another page.
    EXPECT_THAT(ItemsOf(*page.GetParent(), "IDC_LAG_OPERAND"), testing::Contains("NEW"));
  });
}

TEST_F(FieldCalculator, GivesANewColumnAFieldThatHoldsTheDigitsOfItsFirstResults) {
  OpenTable();  // RATE is N(6,2); AREA 10, 20 and 30.
  // Looks the column up by name at each call, so it sees the field as it is after the latest
  // Apply.
  const auto field_of = [&](const wxString& name) {
    const ColProperties& properties = Table().Column(Table().FindColId(name)).Properties();
    return std::pair(properties.field_len, properties.decimals);
  };
  // The texts that the grid shows, against which the texts kept in the column are compared further
  // on.
  const auto shown = [&](const wxString& name) {
    std::vector<std::string> texts;
    for (int row = 0; row < Table().GetNumberRows(); ++row) {
      texts.push_back(Table().GetValue(row, Table().FindColId(name)).utf8_string());
    }
    return texts;
  };
  OnPage(1, [&](wxWindow& page) {
    for (const char* name : {"THIRD", "WHOLE"}) {
      user.ExpectDialog("Add Variable", [&](wxDialog& dialog) {
        TypeText(dialog, "ID_TEXT_NEW_NAME", name);
        PressButton(dialog, "wxID_OK");
      });
      PressButton(page, "ID_ADD_COLUMN");
    }
    // The width and decimals that a new column gets before it holds any value.
    EXPECT_EQ(field_of("THIRD"), std::pair(18, 7));

    ChooseItem(page, "IDC_UNARY_RESULT", "THIRD");
    ChooseItem(page, "IDC_UNARY_OPERATOR", "INVERT");
    TypeText(page, "IDC_UNARY_OPERAND", "3");
    Apply(page);
    // The first results widen the decimals from 7 to 15 within the same width: "0.333333333333333"
    // takes 17 of the 18 characters.
    EXPECT_EQ(field_of("THIRD"), std::pair(18, 15));
    EXPECT_THAT(shown("THIRD"), Each("0.333333333333333"));
    EXPECT_THAT(Table().Column(Table().FindColId("THIRD")).GetTrimmedTexts(),
                Each("0.333333333333333"));

    // Whole numbers need no more than the field has; and what held values before keeps its field.
    ChooseItem(page, "IDC_UNARY_RESULT", "WHOLE");
    ChooseItem(page, "IDC_UNARY_OPERATOR", "ASSIGN");
    TypeText(page, "IDC_UNARY_OPERAND", "AREA");
    Apply(page);
    EXPECT_EQ(field_of("WHOLE"), std::pair(18, 7));
    ChooseItem(page, "IDC_UNARY_OPERATOR", "INVERT");
    TypeText(page, "IDC_UNARY_OPERAND", "3");
    Apply(page);
    // 1 / 3 would need more than 7 decimals here too, but WHOLE already holds 10, 20 and 30, and
    // the field is fitted to the first results alone.
    EXPECT_EQ(field_of("WHOLE"), std::pair(18, 7));
    ChooseItem(page, "IDC_UNARY_RESULT", "RATE");
    Apply(page);
    EXPECT_EQ(field_of("RATE"), std::pair(6, 2));
    // In a field with two decimals 1 / 3 is kept as 0.33.
    EXPECT_THAT(shown("RATE"), Each("0.33"));
  });
}

// The values are 2^31, one past the largest 32-bit integer; -(2^53 + 1), which no double holds;
// and one of 18 digits. A copy that went through a double would change the last digits, so
// assigning BIG to WHOLE has to stay in integers up to the saved file.
TEST_F(FieldCalculator, WholeResultsAreSavedForOthersToReadAsIntegersWithEveryDigit) {
  // Around 2^31 and 2^53, and a hexagon's index.
  Open({{"ID", 'N', 3}, {"BIG", 'N', 20}},
       {{"1", "617700169958293503"}, {"2", "-9007199254740993"}, {"3", "2147483648"}});
  OnPage(1, [&](wxWindow& page) {
    user.ExpectDialog("Add Variable", [&](wxDialog& dialog) {
      TypeText(dialog, "ID_TEXT_NEW_NAME", "WHOLE");
      ChooseItem(dialog, "ID_CHOICE_TYPE", "integer (eg -1, 0, 23)");
      PressButton(dialog, "wxID_OK");
    });
    PressButton(page, "ID_ADD_COLUMN");
    ChooseItem(page, "IDC_UNARY_OPERATOR", "ASSIGN");
    TypeText(page, "IDC_UNARY_OPERAND", "BIG");
    Apply(page);
  });
  // The project must be on disk before GDAL can read the table, and a failed save would make the
  // checks below meaningless.
  ASSERT_TRUE(SaveProject(*project));
  // The file's own field keeps its width, which GDAL reads as reals.
  const GdalLayer gdal =
      ExpectGdalReadsAsShown(Table(), GenUtils::SiblingFile(project->GetMainFullPath(), "dbf"),
                             {.wide_integers = {"BIG"}});
  EXPECT_THAT(gdal.Column("WHOLE"),
              ElementsAre("617700169958293503", "-9007199254740993", "2147483648"));
}

TEST_F(FieldCalculator, TellsOfRatesRoundedFromWholeNumbersTooLongForAReal) {
  // 9007199254740993 is one more than a double holds.
  Open({{"E", 'N', 20}, {"B", 'N', 4}, {"R", 'N', 20, 2}},
       {{"9007199254740993", "1", ""}, {"4", "2", ""}});
  OnPage(4, [&](wxWindow& page) {
    ChooseItem(page, "IDC_RATE_RESULT", "R");
    ChooseItem(page, "IDC_RATE_OPERAND1", "E");
    ChooseItem(page, "IDC_RATE_OPERAND2", "B");
    // One press of Apply brings both messages. Row 0 gives 9007199254740993 / 1, which rounds to
    // 9007199254740992, while 4 / 2 is exact; hence 1 result and not 2. The rounding is told, but
    // the values are still written.
    user.ExpectMessage("Message", testing::StartsWith("1 result is rounded"));
    user.ExpectMessage("Success", "Rate calculation successful.");
    Apply(page);
  });
  EXPECT_EQ(CellsOf("R"), (Cells{9007199254740992.0, 2}));
}

}  // namespace
