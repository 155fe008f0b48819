/*
 * Opens tables in the variable dialog, lets scripted actions play the user and compares what was
 * accepted with the expected column ids, names, periods and themes. Ask registers the actions
 * first, since the dialog blocks until they close it, and its result is empty when the dialog was
 * cancelled. Accepted choices stay in the project, so within a test the later dialogs start from
 * what the earlier ones left, and the order of the calls matters.
 */
#include "dialogs/variables/VariableSettingsDlg.h"
#include "gui/dialogs/DialogTest.h"

using testing::ElementsAre;

namespace {

class VariableSettings : public DialogTest {
 protected:
  std::optional<ChosenVariables> Ask(const VariableRequest& request,
                                     std::function<void(wxDialog&)> act) {
    user.ExpectDialog(request.title, std::move(act));
    return VariableSettingsDlg(&MainFrame(), *project, request).Ask();
  }
};

TEST_F(VariableSettings, ShowsAListOfTheNumericColumnsForEachVariable) {
  OpenTable();
  for (int count = 1; count <= 4; ++count) {
    const auto chosen = Ask(VariableRequest::Numbered(count), [&](wxDialog& dialog) {
      for (int k = 1; k <= 4; ++k) {
        // For a count of 2, lists 1 and 2 are shown while 3 and 4 are hidden.
        EXPECT_EQ(IsShown(dialog, wxString("ID_VARIABLE") << k), k <= count);
        EXPECT_FALSE(IsShown(dialog, wxString("ID_TIME") << k));
      }
      EXPECT_FALSE(IsShown(dialog, "ID_THEMATIC"));
      EXPECT_THAT(ItemsOf(dialog, wxString("ID_VARIABLE") << count),
                  ElementsAre("ID", "RATE", "AREA"));
      CloseWithKey(dialog, WXK_RETURN);
    });
    // Return accepts the untouched lists, which stand at column 0, so a count of 3 gives {0, 0,
    // 0}.
    EXPECT_EQ(chosen.value().col_ids, std::vector(count, 0));
  }
}

TEST_F(VariableSettings, StartsFromTheChoicesThatWereLastAccepted) {
  OpenTable();
  ExpectVariables(user, "Plot", {"AREA", "RATE"});
  const auto chosen = VariableSettingsDlg(nullptr, *project, {"Plot", {"X", "Y"}}).Ask();
  // ID, RATE and AREA are columns 0, 2 and 3; column 1 is not offered in the lists.
  EXPECT_THAT(chosen.value().col_ids, ElementsAre(3, 2));

  // Escape gives an empty result and drops RATE, so AREA is still the first choice below.
  EXPECT_FALSE(Ask(VariableRequest::Numbered(1), [](wxDialog& dialog) {
    ChooseItem(dialog, "ID_VARIABLE1", "RATE");
    CloseWithKey(dialog, WXK_ESCAPE);
  }));
  // Column 2 is RATE, the remembered second choice. With it gone the second list falls back to ID,
  // while AREA is still found for the first.
  Table().DeleteCol(2);
  const auto again = Ask(VariableRequest::Numbered(3),
                         [](wxDialog& dialog) { DoubleClickItem(dialog, "ID_VARIABLE3", "AREA"); });
  EXPECT_THAT(again.value().shown_names, ElementsAre("AREA", "ID", "AREA"));
}

TEST_F(VariableSettings, GivesEachVariableItsOwnPeriod) {
  OpenSpaceTime();
  const auto chosen = Ask(VariableRequest::Numbered(3), [](wxDialog& dialog) {
    ChooseItem(dialog, "ID_VARIABLE1", "AREA");
    // AREA has no periods, so its time stays 0, although 2002 is remembered as the default period
    // of the first list.
    ChooseItem(dialog, "ID_TIME1", "2002");
    ChooseItem(dialog, "ID_VARIABLE2", "POP (2001)");
    ChooseItem(dialog, "ID_TIME2", "2002");
    ChooseItem(dialog, "ID_VARIABLE3", "POP (2001)");
    PressButton(dialog, "wxID_OK");
  });
  ASSERT_THAT(chosen.value().shown_names, ElementsAre("AREA", "POP (2002)", "POP (2001)"));
  EXPECT_THAT(project->default_var_time, ElementsAre(1, 1, 0, 0));

  const std::vector<Plexa::VarInfo>& info = chosen->var_info;
  EXPECT_EQ(info[0].time, 0);
  EXPECT_FALSE(info[0].sync_with_global_time);
  EXPECT_EQ(info[1].name, "POP");
  EXPECT_EQ(info[1].time, 1);
  EXPECT_THAT(info[1].max, ElementsAre(3, 6));
  EXPECT_TRUE(info[1].fixed_scale && info[1].is_ref_variable);
  // The offset counts from the reference variable, here the second: period 0 less period 1 is -1.
  EXPECT_EQ(info[2].ref_time_offset, -1);

  Ask(VariableRequest::Numbered(2), [](wxDialog& dialog) {
    EXPECT_EQ(TextOf(dialog, "ID_VARIABLE2"), "POP (2002)");
    PressButton(dialog, "wxID_CANCEL");
  });
}

TEST_F(VariableSettings, TestsTheBaseOnlyOfARateThatIsToBeStandardized) {
  OpenTable();
  const auto for_map =
      Ask(VariableRequest::EventAndBase("Rates", VariableForm::rate_map), [](wxDialog& dialog) {
        EXPECT_EQ(TextOf(dialog, "ID_VAR2_NAME"), "Base Variable");
        ChooseItem(dialog, "ID_VARIABLE2", "RATE");
        ChooseItem(dialog, "ID_THEMATIC", "Box Map (Hinge=3.0)");
        PressButton(dialog, "wxID_OK");
      });
  EXPECT_EQ(for_map.value().theme, CatClassifType::hinge_30);

  // The base starts as RATE, which the map above accepted although it holds non-positive numbers.
  // Here OK is refused and the dialog stays open, so the double click can pick AREA and accept it
  // in one go.
  const auto standardized = Ask(
      VariableRequest::EventAndBase("Rates", VariableForm::standardized_rate),
      [&](wxDialog& dialog) {
        EXPECT_FALSE(IsEnabled(dialog, "ID_THEMATIC"));
        user.ExpectMessage("Error", "Base values contain non-positive numbers. No rate computed.");
        PressButton(dialog, "wxID_OK");
        DoubleClickItem(dialog, "ID_VARIABLE2", "AREA");
      });
  EXPECT_THAT(standardized.value().shown_names, ElementsAre("ID", "AREA"));
}

TEST_F(VariableSettings, RefusesATableWithoutNumbers) {
  const auto expect_refusal = [&](const char* message) {
    EXPECT_FALSE(Ask(VariableRequest::Numbered(2), [&](wxDialog& dialog) {
      user.ExpectMessage("Error", message);
      // A refused OK leaves the dialog open, so Cancel has to end it.
      PressButton(dialog, "wxID_OK");
      PressButton(dialog, "wxID_CANCEL");
    }));
  };
  Open({{"NAME", 'C', 1}}, {{"a"}});
  expect_refusal("No field chosen first variable.");
  Open({{"ID", 'N', 4}}, {});
  expect_refusal("The table has no rows.");
}

}  // namespace
