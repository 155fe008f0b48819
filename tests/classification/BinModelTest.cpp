/*
 * Sorts samples into the bins of a BinModel and checks the counts, bounds and selections that
 * follow. The fixture observes a HighlightState: a click or drag goes through BinModel::Select to
 * the state, which calls update, and only there are the selected counts refreshed. Tests that
 * change the state directly take the same way back. A test that uses the fixture's bins has to
 * fill them first.
 */
#include <gmock/gmock.h>

#include "classification/BinModel.h"
#include "support/Selection.h"

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

/// Follows the selection as a view would.
class BinModelTest : public testing::Test, HighlightStateObserver {
 protected:
  // The members are initialised before this body runs, so the state already exists. The destructor
  // takes the observer off again while the state is still alive.
  BinModelTest() { state->registerObserver(this); }
  ~BinModelTest() override { state->removeObserver(this); }

  // Gives all periods one common range, so that bin j has the same bounds in each. Needs at least
  // one period, and no period may be empty.
  void Bin(std::vector<std::vector<double>> periods, int num_ivals) {
    std::vector<SortedSample> samples;
    double min = periods[0][0];
    double max = min;
    for (const auto& values : periods) {
      samples.push_back(GenUtils::SortSample(values));
      // The samples are sorted by value, so the first and last entries hold the extremes.
      min = std::min(min, samples.back().front().first);
      max = std::max(max, samples.back().back().first);
    }
    // A range of zero width could not be divided into intervals, so equal ends are moved apart.
    const auto [from, to] = BinModel::WidenedRange(min, max);
    bins = BinModel(samples, from, to, num_ivals, state->GetHighlight());
  }

  std::vector<int> Counts(int t = 0) const {
    std::vector<int> counts;
    for (int j = 0; j < bins.num_ivals(); ++j) counts.push_back(bins.Count(t, j));
    return counts;
  }
  std::vector<int> SelectedCounts(int t = 0) const {
    std::vector<int> counts;
    for (int j = 0; j < bins.num_ivals(); ++j) counts.push_back(bins.Selected(t, j));
    return counts;
  }
  /// A click on bar j, or a drag over several.
  void Click(int j, bool add = false) { Hit({j}, true, add); }
  void Hit(const std::vector<int>& bars, bool click, bool add) {
    std::vector<bool> hit(bins.num_ivals());
    for (const int j : bars) hit[j] = true;
    bins.Select(*state, 0, hit, click, add);
  }

  // Ten observations, as many as the values in kV.
  Owned<HighlightState> state = MakeOwned<HighlightState>(10);
  BinModel bins;
  int notices = 0;

 private:
  void update(HighlightState* sender) override {
    bins.UpdateSelectedCounts(*sender);
    ++notices;
  }
};

// With seven intervals the range 1 to 29 gives a width of 4 and bounds 1, 5, 9, 13, 17, 21, 25,
// 29.
const std::vector<double> kV = {1, 2, 3, 4, 5, 6, 7, 8, 9, 29};

// The value 5 lies on a bound and counts in [5, 9), and 9 in [9, 13). The last interval also takes
// its upper bound, or 29 would fall outside.
TEST_F(BinModelTest, CountsAValueOnABoundInTheUpperInterval) {
  Bin({kV}, BinModel::DefaultNumIntervals(10));
  EXPECT_THAT(Counts(), ElementsAre(4, 4, 1, 0, 0, 0, 1));
  EXPECT_EQ(bins.From(0), 1);
  EXPECT_EQ(bins.To(0), 5);
  EXPECT_EQ(bins.To(6), 29);
  EXPECT_THAT(bins.Ids(0, 1), ElementsAre(4, 5, 6, 7));
  EXPECT_EQ(bins.BinOf(0, 8), 2);
  EXPECT_EQ(bins.MaxCountAll(), 4);
}

TEST_F(BinModelTest, ChooseTheirNumberByTheObservations) {
  const struct {
    // The defaults fit the square root rounded down, as 14 for 200, but held at 25 for 700 and not
    // below 7 unless there are fewer observations. The maximum is the number of observations up to
    // 200.
    int num_obs, intervals, most;
  } cases[] = {{5, 5, 5}, {49, 7, 49}, {50, 7, 50}, {100, 10, 100}, {700, 25, 200}, {200, 14, 200}};
  for (const auto& [num_obs, intervals, most] : cases) {
    EXPECT_EQ(BinModel::DefaultNumIntervals(num_obs), intervals) << num_obs;
    EXPECT_EQ(BinModel::MaxNumIntervals(num_obs), most) << num_obs;
  }
}

// The upper end moves by half the magnitude of the value, 4 to 6 and -4 to -2, and by 1 for zero,
// where half would be nothing. The lower end stays, so equal values land in the first bin.
TEST_F(BinModelTest, WidenASingleValue) {
  using Range = std::pair<double, double>;
  EXPECT_EQ(BinModel::WidenedRange(0, 0), Range(0, 1));
  EXPECT_EQ(BinModel::WidenedRange(4, 4), Range(4, 6));
  EXPECT_EQ(BinModel::WidenedRange(-4, -4), Range(-4, -2));
  Bin({std::vector<double>(10, -4)}, 7);
  EXPECT_EQ(Counts()[0], 10);
}

TEST_F(BinModelTest, ABarSelectsAndAFullBarUnselects) {
  Bin({kV}, 7);
  Click(0);
  EXPECT_THAT(Selected(*state), ElementsAre(0, 1, 2, 3));
  EXPECT_THAT(SelectedCounts(), ElementsAre(4, 0, 0, 0, 0, 0, 0));
  Click(1, /*add=*/true);
  EXPECT_EQ(state->GetTotalHighlighted(), 8);
  // Without Shift, a full bar clears the whole selection.
  Click(1);
  EXPECT_TRUE(Selected(*state).empty());
  // Observation 0 fills a quarter of bar 0 and 4 belongs to bar 1. A bar that is partly selected
  // is not full, so the click selects the whole of it and drops 4.
  state->SendDelta({0, 4}, {});
  Click(0);
  EXPECT_THAT(Selected(*state), ElementsAre(0, 1, 2, 3));
  Click(0);
  EXPECT_TRUE(Selected(*state).empty());
  EXPECT_THAT(SelectedCounts(), ElementsAre(0, 0, 0, 0, 0, 0, 0));
}

TEST_F(BinModelTest, ADragSelectsTheBarsThatItTouches) {
  Bin({kV}, 7);
  // Observation 9 is in the last bar, which the drag misses, so without Shift it must leave the
  // selection.
  state->SendDelta({0, 9}, {});
  Hit({0, 1}, /*click=*/false, /*add=*/false);
  EXPECT_THAT(Selected(*state), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
  // Missing every bar with Shift changes nothing and tells nobody.
  const int before = notices;
  Hit({}, false, /*add=*/true);
  EXPECT_EQ(notices, before);
  Hit({}, false, false);
  EXPECT_TRUE(Selected(*state).empty());
}

// Observations 0 and 9 hold 1 and 29 in the first period and 29 and 1 in the second, so both
// periods show one selected in each end bar. The inverse leaves 4 of the 5 in the last bar of
// period 1.
TEST_F(BinModelTest, SelectedCountsFollowEveryPeriod) {
  Bin({kV, {29, 28, 27, 26, 25, 24, 23, 22, 21, 1}}, 7);
  EXPECT_THAT(Counts(1), ElementsAre(1, 0, 0, 0, 0, 4, 5));
  state->SendDelta({0, 9}, {});
  EXPECT_THAT(SelectedCounts(0), ElementsAre(1, 0, 0, 0, 0, 0, 1));
  EXPECT_THAT(SelectedCounts(1), ElementsAre(1, 0, 0, 0, 0, 0, 1));
  state->Invert();
  EXPECT_THAT(SelectedCounts(1), ElementsAre(0, 0, 0, 0, 0, 4, 4));
  state->UnhighlightAll();
  EXPECT_THAT(SelectedCounts(1), ElementsAreArray(std::vector<int>(7)));
}

TEST_F(BinModelTest, CutAtBreaksSendsTiesTowardTheMiddleBreak) {
  // Six bins at -2, -1, 0, 1, 2: [-2, -1), [-1, 0], (0, 1] and (1, 2] inside.
  const std::vector<double> values = {-2, -1, 0, 1, 2, -3, 3, 0.5, -0.5, 1.5};
  const std::vector<SortedSample> samples = {GenUtils::SortSample(values)};
  bins = BinModel::AtBreaks(samples, std::vector<double>{-2, -1, 0, 1, 2}, state->GetHighlight());
  // Below the middle break 0 a tie goes up, as -1 into [-1, 0]; above it a tie goes down, as 1
  // into (0, 1]. The outer bins hold -3 and 3, and the extremes of the data serve as their outer
  // bounds.
  EXPECT_THAT(Counts(), ElementsAre(1, 1, 3, 2, 2, 1));
  const struct {
    int id, bin;
  } cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {6, 5}, {8, 2}};
  for (const auto& [id, bin] : cases) EXPECT_EQ(bins.BinOf(0, id), bin) << values[id];
  EXPECT_EQ(bins.From(0), -3);
  EXPECT_EQ(bins.To(5), 3);

  // With one break the tie goes down; with none there is one bin of all.
  bins = BinModel::AtBreaks(samples, std::vector<double>{5}, state->GetHighlight());
  EXPECT_THAT(Counts(), ElementsAre(10, 0));
  bins = BinModel::AtBreaks(samples, std::vector<double>{}, state->GetHighlight());
  EXPECT_THAT(Counts(), ElementsAre(10));
  Click(0);
  EXPECT_EQ(state->GetTotalHighlighted(), 10);
}

// The arguments are lower bound, upper bound, mean and standard deviation. For 1 to 3 the nearer
// bound gives (3 - 5) / 2 = -1. An interval around the mean gives 0, and so does a zero deviation,
// by which nothing can be divided.
TEST(BinModel, MeasureTheDistanceFromTheMeanToTheNearerBound) {
  EXPECT_EQ(BinModel::SdFromMean(1, 3, 5, 2), -1);
  EXPECT_EQ(BinModel::SdFromMean(7, 9, 5, 2), 1);
  EXPECT_EQ(BinModel::SdFromMean(4, 6, 5, 2), 0);
  EXPECT_EQ(BinModel::SdFromMean(7, 9, 5, 0), 0);
}

}  // namespace
