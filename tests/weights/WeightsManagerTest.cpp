/*
 * Checks spatial lags over neighbour lists and the manager that holds the opened weights. The
 * manager tests follow which weights are current, whether they count as the default, and what
 * happens when weights are added under a name already present or beyond the limit.
 */
#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/RecordedMessages.h"
#include "weights/WeightsManager.h"

namespace {

using testing::ElementsAre;

// The number of inner lists is the number of observations, which the manager compares with its
// own.
std::shared_ptr<GalWeight> Weights(const wxString& name,
                                   const std::vector<std::vector<int>>& lists) {
  return std::make_shared<GalWeight>(name, GalArray(lists.begin(), lists.end()));
}

TEST(GalElement, LagIsTheMeanOrTheSumOfTheNeighbours) {
  const std::vector<double> values = {10, 20, 60};
  // The sum is 90 and the mean of the three is 30. An empty list gives 0 instead of a division by
  // zero.
  EXPECT_EQ(GalElement({0, 1, 2}).SpatialLag(values), 30);
  EXPECT_EQ(GalElement({0, 1, 2}).SpatialLag(values, false), 90);
  EXPECT_EQ(GalElement().SpatialLag(values), 0);
  // Each neighbour is looked up through the permutation first: 0 leads to 2 and 2 leads to 1, so
  // the mean is (60 + 20) / 2 = 40.
  EXPECT_EQ(GalElement({0, 2}).SpatialLagVectorPermuted(values, std::vector{2, 0, 1}), 40);
}

TEST(WeightsManager, OnlyMovingByGetGalWeightClearsTheDefault) {
  WeightsManager manager(2);
  EXPECT_FALSE(manager.GetCurrentWeight());
  for (const char* name : {"a", "b", "c"})
    ASSERT_TRUE(manager.AddWeight(Weights(name, {{1}, {0}}), true));
  EXPECT_EQ(manager.GetCurrentFileName(), "c");

  // With three weights the valid indices are 0 to 2. Asking for the weights that are already
  // current moves nothing, so the default stays set.
  EXPECT_FALSE(manager.SetCurrentIndex(3));
  EXPECT_FALSE(manager.GetGalWeight(-1));
  EXPECT_TRUE(manager.SetCurrentIndex(1));
  EXPECT_TRUE(manager.GetGalWeight(1));
  EXPECT_TRUE(manager.IsDefaultWeight());

  EXPECT_EQ(manager.GetGalWeight(0)->file_name, "a");
  EXPECT_EQ(manager.GetCurrentIndex(), 0);
  EXPECT_FALSE(manager.IsDefaultWeight());
}

TEST(WeightsManager, NewWeightsTakeTheSlotOfTheirFileEvenWhenAllAreTaken) {
  RecordedMessages messages;
  WeightsManager manager(2);
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(manager.AddWeight(Weights(std::to_string(i), {{1}, {0}}), false));
  }
  // Stands for a holder that still uses the old weights while slot 7 is replaced.
  const std::shared_ptr<GalWeight> in_a_view = manager.GetWeight(7);

  // Both additions ask to become the default, but a refused one must leave that state untouched.
  EXPECT_FALSE(manager.AddWeight(Weights("30", {{1}, {0}}), true));
  EXPECT_FALSE(manager.AddWeight(Weights("7", {{}}), true));
  EXPECT_FALSE(manager.IsDefaultWeight());
  EXPECT_THAT(messages.Take(),
              ElementsAre("Message: Error: Can't open more than 30 weight files.",
                          "Message: Error: attempted to open weights file with 1 observations when "
                          "currently open DBF file has 2 observations."));

  // The name "7" is already present, so its slot is reused although all 30 are taken. The earlier
  // holder keeps its lists, which means the slot receives a new object.
  ASSERT_TRUE(manager.AddWeight(Weights("7", {{1}, {}}), true));
  EXPECT_EQ(manager.GetNumWeights(), 30);
  EXPECT_EQ(manager.GetCurrentIndex(), 7);
  EXPECT_TRUE(manager.GetCurrentWeight()->HasIsolates());
  EXPECT_FALSE(in_a_view->HasIsolates());
}

TEST(WeightsManager, ChecksSymmetryOnce) {
  std::vector<double> reported;
  const auto progress = [&](double done) { reported.push_back(done); };

  // Observation 0 lists 1, but 1 does not list 0.
  const auto one_way = Weights("a", {{1}, {}});
  EXPECT_FALSE(WeightsManager::CheckSymmetry(*one_way, progress));
  EXPECT_FALSE(WeightsManager::CheckSymmetry(*one_way, progress));
  // Progress from 0 to 1 is reported for one call of the two, so the second answer comes from a
  // stored result.
  EXPECT_THAT(reported, ElementsAre(0, 1));
  EXPECT_TRUE(WeightsManager::CheckSymmetry(*Weights("b", {{1}, {0, 2}, {1}})));
}

}  // namespace
