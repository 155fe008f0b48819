/*
 * Drives a ThemeController through choosing a theme, classifying samples per time step and
 * proposing a custom classification to the user. The controller writes its result into the
 * CatClassifData that the fixture shares with it, so the tests steer it by changing the step or a
 * colour there. Custom themes also tie it to a classification state that it observes, and whose
 * edits it reports through a callback.
 */
#include <random>

#include <gmock/gmock.h>

#include "classification/CatClassifManager.h"
#include "support/Printers.h"
#include "support/RecordedMessages.h"
#include "views/framework/ThemeController.h"

namespace {

using enum CatClassifType;
using testing::ElementsAre;

SortedSample Sample(const std::vector<double>& values) { return GenUtils::SortSample(values); }

class ThemeControllerTest : public testing::Test {
 protected:
  /// What the user is offered, and declines.
  std::optional<CatClassifDef> Proposal(const SortedSample& shown) {
    // Stays empty if the controller never gets as far as asking. The null that the callback
    // returns stands for declining, so no classification is created and the call yields false.
    std::optional<CatClassifDef> proposal;
    const auto decline = [&](const CatClassifDef& def, const wxString&, int) {
      proposal = def;
      return nullptr;
    };
    EXPECT_FALSE(theme.NewCustomCatClassif(decline, shown, {}));
    return proposal;
  }

  CatClassifManager manager;
  CatClassifData categories;
  int edits = 0;
  // Declared last because it works on the categories and the counter above: they exist before it
  // and are destroyed after it.
  ThemeController theme{categories, [this] { ++edits; }, /*seed=*/1};
};

TEST_F(ThemeControllerTest, ProposesTheCategoriesOfTheStepOnShow) {
  const ThemeValues values{{Sample({1, 1, 2, 2}), Sample({2, 4, 4, 8}), {}},
                           {{}, {}, {false, "No rates."}}};
  theme.Set({unique_values});
  theme.Classify(values);
  categories.SetCurrentCanvasTmStep(1);
  categories.SetCategoryColor(1, 2, wxColour(1, 2, 3));

  const CatClassifDef proposal = Proposal(values.samples[1]).value();
  EXPECT_EQ(proposal.num_cats, 3);
  // The breaks lie halfway between neighbouring unique values: (2 + 4) / 2 = 3 and (4 + 8) / 2 =
  // 6.
  EXPECT_THAT(proposal.breaks, ElementsAre(3, 6));
  EXPECT_THAT(proposal.names, ElementsAre("2", "4", "8"));
  // The colour was changed by hand for step 1 only, and the proposal takes it over.
  EXPECT_EQ(proposal.colors[2], wxColour(1, 2, 3));
  EXPECT_EQ(theme.Heading("POP"), "Unique Values: POP");

  RecordedMessages messages;
  categories.SetCurrentCanvasTmStep(2);
  // Step 2 has an invalid status, so nothing is offered and its message is shown instead.
  EXPECT_FALSE(Proposal({}));
  EXPECT_THAT(messages.Take(), ElementsAre("Error: No rates."));
}

TEST_F(ThemeControllerTest, ProposesTheVeryNaturalBreaksThatItFound) {
  // So many that the search is cut short, and the more so for several periods.
  std::vector<double> values(5000);
  std::mt19937 generator(1);
  for (double& value : values) value = generator();
  const SortedSample sample = Sample(values);
  theme.Set({natural_breaks, 6});
  theme.Classify({std::vector(20, sample)});

  const std::vector<double> breaks = Proposal(sample).value().breaks;
  ASSERT_EQ(breaks.size(), 5u);
  // Six categories have five breaks, each the lower end of the category after it; category 0 has
  // none below. Searching again could end on other breaks than those on show, so exact equality is
  // asked for.
  for (int b = 0; b < 5; ++b) EXPECT_EQ(breaks[b], categories.GetCategoryMin(0, b + 1));
}

TEST_F(ThemeControllerTest, FollowsACustomClassificationUntilItLeaves) {
  CatClassifState& state = *manager.CreateNewClassifState({});
  theme.Set(ThemeChoice::Custom(state));
  {
    // Another role of the same view.
    CatClassifData rows;
    // Observes the same state and goes away at the end of the block. It must take only itself off
    // the list of observers, or the edit below would not reach the first controller.
    ThemeController other(rows, [] {});
    other.Set(ThemeChoice::Custom(state));
  }

  CatClassifDef edited = state.GetCatClassif();
  edited.title = "Renamed";
  state.SetCatClassif(edited);
  state.notifyObservers();
  // Changing the definition and notifying the observers count as one edit together.
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(theme.Heading("POP"), "Renamed: POP");

  theme.Set({});
  // Leaving the custom theme ends the observation; a state that still listed the controller could
  // later call one that is gone.
  EXPECT_EQ(state.GetNumberObservers(), 0);
  EXPECT_EQ(theme.Heading("POP"), "Themeless");
}

}  // namespace
