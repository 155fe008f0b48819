/*
 * Checks the local Moran statistics of LisaCoordinator against values worked out by hand on small
 * grids with rook neighbours. Run builds a coordinator for the requested columns and LISA type,
 * and the constructor already fills values, lags, cluster codes and p-values. Tests call
 * CalcPseudoP again only for more permutations, and go through RefreshTimeVariantState and
 * InitFromVarInfo after a change to the time settings. Besides trends and ties they cover
 * isolates, one-record layers, bivariate requests and rates with an empty base.
 */
#include <cmath>
#include <utility>

#include <gmock/gmock.h>

#include "analysis/autocorrelation/LisaCoordinator.h"
#include "analysis/autocorrelation/Requests.h"
#include "support/Gal.h"
#include "support/GridProject.h"

namespace {

using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;

// With the seed and the number of workers fixed, the pseudo p-values repeat from run to run.
constexpr PermutationOptions kFixed{.seed = 7, .workers = 4};

/// 1 to n, or n down to 1.
std::vector<double> Iota(int n, bool descending = false) {
  std::vector<double> values(n);
  for (int i = 0; i < n; ++i) values[i] = descending ? n - i : i + 1;
  return values;
}

class LisaCoordinatorTest : public testing::Test {
 protected:
  Owned<LisaCoordinator> Run(const Request& request, LisaType type = LisaType::univariate,
                             std::shared_ptr<GalWeight> weights = RookWeights(4, 4)) {
    return MakeOwned<LisaCoordinator>(weights, *project->GetGridBase(), request.var_info,
                                      request.col_ids, type, true, kFixed);
  }

  /// Those significant at 0.05 with that cluster code.
  static std::vector<int> Significant(const LisaCoordinator& lisa, int code) {
    // Looks at the first period only. Insignificant observations get code 0, so `code` must be
    // another one.
    std::vector<int> codes = lisa.cluster_by_period[0];
    for (int i = 0; i < lisa.num_obs; ++i) {
      if (lisa.pseudo_p_by_period[0][i] > 0.05) codes[i] = 0;
    }
    return IdsWith(codes, code);
  }

  TempFolder folder;
  // In CHECKS each cell differs from all its rook neighbours. TREND rises in its first period and
  // falls in its second.
  std::unique_ptr<Project> project =
      GridProject(folder, 4, 4,
                  {{"FLAT", {std::vector<double>(16, 3)}},
                   {"CHECKS", {{1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1}}},
                   {"TREND", {Iota(16), Iota(16, true)}}});
};

TEST_F(LisaCoordinatorTest, FindsTheClustersOfATrend) {
  Owned<LisaCoordinator> lisa = Run(Columns(*project, {{"POLYID", 0}}));
  lisa->permutations = 99999;
  lisa->CalcPseudoP();

  // 1 to 16 have mean 8.5 and sample deviation 4.761, so the first value is -7.5 / 4.761. Its
  // neighbours 2 and 5 average 3.5, which gives the lag -5 / 4.761; the local Moran is the product
  // of the two.
  EXPECT_THAT(lisa->values_by_period[0][0], DoubleNear(-1.575315, 1e-6));
  EXPECT_THAT(lisa->lag_by_period[0][0], DoubleNear(-1.050210, 1e-6));
  EXPECT_THAT(lisa->moran_by_period[0][0], DoubleNear(1.654412, 1e-6));
  // Four of the 105 possible pairs from 2 to 16 sum to at most 7, the neighbours' own sum: 4/105 =
  // 0.038.
  EXPECT_THAT(lisa->pseudo_p_by_period[0][0], DoubleNear(0.038, 0.004));
  EXPECT_THAT(Significant(*lisa, low_low), ElementsAre(1, 2, 3));
  EXPECT_THAT(Significant(*lisa, high_high), ElementsAre(14, 15, 16));
  // Category 1 is the weakest significant one: 0.038 is below 0.05 but not below 0.01.
  EXPECT_EQ(lisa->sig_cat_by_period[0][0], 1);
}

TEST_F(LisaCoordinatorTest, TiesMakeNothingSignificant) {
  // Every value and lag is 0: all high-high, and no permutation tells them apart.
  Owned<LisaCoordinator> lisa = Run(Columns(*project, {{"FLAT", 0}}));
  // A value or lag of exactly 0 counts as high.
  EXPECT_THAT(lisa->cluster_by_period[0], Each(high_high));
  EXPECT_THAT(lisa->pseudo_p_by_period[0], Each(1.0));
  EXPECT_THAT(lisa->sig_cat_by_period[0], Each(0));
}

TEST_F(LisaCoordinatorTest, ACheckerboardIsAllHighLowAndLowHigh) {
  Owned<LisaCoordinator> lisa = Run(Columns(*project, {{"CHECKS", 0}}));
  for (int i = 0; i < 16; ++i) {
    // The mean is 0.5 and the neighbours of a 1 are all 0, so each lag has the opposite sign of
    // its value.
    EXPECT_EQ(lisa->cluster_by_period[0][i],
              lisa->values_by_period[0][i] > 0 ? high_low : low_high);
  }
}

TEST_F(LisaCoordinatorTest, AnObservationWithoutNeighborsKeepsItsValues) {
  GalArray gal = RookWeights(4, 4)->gal;
  gal[0] = GalElement();
  for (GalElement& element : gal) {
    std::vector<int> kept;
    for (const int neighbor : element.GetData()) {
      // The others must not list row 0 either, or its value would still enter their lags.
      if (neighbor != 0) kept.push_back(neighbor);
    }
    element = GalElement(kept);
  }
  Owned<LisaCoordinator> lisa = Run(Columns(*project, {{"POLYID", 0}}), LisaType::univariate,
                                    std::make_shared<GalWeight>("w.gal", gal));
  EXPECT_EQ(lisa->lag_by_period[0][0], 0);
  EXPECT_EQ(lisa->moran_by_period[0][0], 0);
  EXPECT_EQ(lisa->cluster_by_period[0][0], neighborless);
  // The p-value below would pass for significant on its own; this category and the cluster code
  // set the isolate apart.
  EXPECT_EQ(lisa->sig_cat_by_period[0][0], 5);
  EXPECT_DOUBLE_EQ(lisa->pseudo_p_by_period[0][0], 0.01);
  EXPECT_TRUE(lisa->GetHasIsolates(0));
}

TEST_F(LisaCoordinatorTest, ALayerOfOneRecordHasOneIsolate) {
  project = GridProject(folder, 1, 1, {{"V", {{4}}}});
  // The bivariate and rate types take two columns, the univariate type one.
  for (const auto& [columns, type] :
       {std::pair{std::vector<std::pair<const char*, int>>{{"V", 0}}, LisaType::univariate},
        std::pair{std::vector<std::pair<const char*, int>>{{"V", 0}, {"POLYID", 0}},
                  LisaType::bivariate},
        std::pair{std::vector<std::pair<const char*, int>>{{"V", 0}, {"POLYID", 0}},
                  LisaType::eb_rate}}) {
    Owned<LisaCoordinator> lisa = Run(Columns(*project, columns), type, RookWeights(1, 1));
    EXPECT_EQ(lisa->moran_by_period[0][0], 0);
    EXPECT_EQ(lisa->cluster_by_period[0][0], neighborless);
    // A single record has no spread, so dividing by n - 1 = 0 must not reach the results.
    EXPECT_TRUE(std::isfinite(lisa->pseudo_p_by_period[0][0]));
  }
}

TEST_F(LisaCoordinatorTest, ABivariateRequestLagsTheSecondVariableInEachPeriod) {
  Request request = Columns(*project, {{"POLYID", 0}, {"TREND", 0}});
  Owned<LisaCoordinator> lisa = Run(request, LisaType::bivariate);
  // POLYID has one period and TREND two; the request takes the larger number.
  ASSERT_EQ(lisa->num_periods, 2);
  EXPECT_EQ(lisa->ref_var_index, 1);
  // The first variable stays; the second rises, then falls.
  EXPECT_THAT(lisa->values_by_period[1], ElementsAreArray(lisa->values_by_period[0]));
  EXPECT_THAT(lisa->lag_by_period[0][0], DoubleNear(-1.050210, 1e-6));
  // In the falling period the neighbours of row 0 hold 15 and 12, as far above the mean as 2 and 5
  // were below it.
  EXPECT_THAT(lisa->lag_by_period[1][0], DoubleNear(1.050210, 1e-6));
  EXPECT_EQ(lisa->cluster_by_period[1][0], low_high);

  // Without its synchronisation, the second variable stays in its period.
  lisa->var_info[1].sync_with_global_time = false;
  lisa->RefreshTimeVariantState();
  lisa->InitFromVarInfo();
  EXPECT_EQ(lisa->num_periods, 1);
  EXPECT_EQ(lisa->cluster_by_period[0][0], low_low);
}

TEST_F(LisaCoordinatorTest, OnlyARatePeriodWithoutBaseFails) {
  std::unique_ptr<Project> rates =
      GridProject(folder, 2, 2,
                  {{"EVENTS", {{1, 2, 3, 4}, {1, 2, 3, 4}, {4, 3, 2, 1}}},
                   {"BASE", {{10, 10, 20, 20}, {0, 0, 0, 0}, {20, 20, 10, 10}}}});
  const Request request = Columns(*rates, {{"EVENTS", 0}, {"BASE", 0}});
  // Built directly because Run reads the fixture's `project`, not `rates`.
  const LisaCoordinator lisa(RookWeights(2, 2), *rates->GetGridBase(), request.var_info,
                             request.col_ids, LisaType::eb_rate, true, kFixed);
  ASSERT_EQ(lisa.num_periods, 3);
  // The base of the second period is all zeros, so no rate exists there. The failure must not
  // spread to the period after it.
  EXPECT_THAT(lisa.period_valid, ElementsAre(true, false, true));
  EXPECT_EQ(lisa.period_error[1], "Emprical Bayes Rate Standardization failed.");
  EXPECT_EQ(lisa.period_error[2], "");
  // The first rate is 4/20 = 0.2 against 10/60 overall, so a computed value cannot be 0.
  EXPECT_NE(lisa.values_by_period[2][0], 0);
}

TEST_F(LisaCoordinatorTest, LeavesAFilterOutsideItsRangeAlone) {
  Owned<LisaCoordinator> lisa = Run(Columns(*project, {{"POLYID", 0}}));
  lisa->SetSignificanceFilter(3);
  // 0 and 5 lie just beyond the two ends of the range; both calls must leave the filter and its
  // cutoff as 3 set them.
  lisa->SetSignificanceFilter(0);
  lisa->SetSignificanceFilter(5);
  EXPECT_EQ(lisa->GetSignificanceFilter(), 3);
  EXPECT_EQ(lisa->significance_cutoff, 0.001);
}

}  // namespace
