/*
 * Checks the local G and G* statistics of GStatCoordinator on a 4 by 4 grid with rook neighbours,
 * where the expected numbers can be worked out by hand. Run builds a coordinator from whatever
 * `project` holds at that moment, and Codes reads back its cluster codes for G or G*, with or
 * without permutations. POLYID runs from 1 to 16 in row order, so low values meet in one corner
 * and high values in the other. Tests that change the permutations or the time settings must
 * recalculate before they read results.
 */
#include <gmock/gmock.h>

#include "analysis/autocorrelation/GStatCoordinator.h"
#include "analysis/autocorrelation/Requests.h"
#include "support/Gal.h"
#include "support/GridProject.h"

namespace {

using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;

// A fixed seed and worker count keep the permutation draws from changing between runs or with the
// machine's number of cores.
constexpr PermutationOptions kFixed{.seed = 11, .workers = 3};

class GStatCoordinatorTest : public testing::Test {
 protected:
  // The default weights are built anew for each call and fit only a project of 16 records; another
  // grid needs its own.
  Owned<GStatCoordinator> Run(const char* column, bool row_standardize,
                              std::shared_ptr<GalWeight> weights = RookWeights(4, 4)) {
    const Request request = Columns(*project, {{column, 0}});
    return MakeOwned<GStatCoordinator>(weights, *project->GetGridBase(), request.var_info,
                                       request.col_ids, row_standardize, kFixed);
  }

  // `is_gi` chooses G over G*, and `is_perm` chooses the permutation p-values over those from the
  // z-scores.
  static std::vector<std::int64_t> Codes(const GStatCoordinator& g, int t, bool is_gi,
                                         bool is_perm) {
    std::vector<std::int64_t> codes;
    g.FillClusterCats(t, is_gi, is_perm, codes);
    return codes;
  }

  // Declared before `project`, whose initialiser uses it, and so destroyed after it.
  TempFolder folder;
  std::unique_ptr<Project> project =
      GridProject(folder, 4, 4,
                  {{"SPIKE", {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}}},
                   {"SWING",
                    {{1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1},
                     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}}});
};

TEST_F(GStatCoordinatorTest, ALayerOfOneRecordHasOneIsolate) {
  // The project must be replaced before Run reads it.
  project = GridProject(folder, 1, 1, {{"V", {{4}}}});
  for (const bool row_standardize : {true, false}) {
    Owned<GStatCoordinator> g = Run("V", row_standardize, RookWeights(1, 1));
    for (const bool is_gi : {true, false}) {
      for (const bool is_perm : {true, false}) {
        EXPECT_THAT(Codes(*g, 0, is_gi, is_perm), ElementsAre(g_neighborless));
      }
    }
  }
}

TEST_F(GStatCoordinatorTest, BothWeightingsHaveTheZScoresOfBinaryWeights) {
  for (const bool row_standardize : {true, false}) {
    SCOPED_TRACE(row_standardize);
    Owned<GStatCoordinator> g = Run("POLYID", row_standardize);
    // 2 + 5 over the 135 of the others; G* adds the observation's own value to 136.
    const double k = row_standardize ? 2 : 1;
    EXPECT_THAT(g->g_by_period[0][0], DoubleNear(7.0 / 135 / k, 1e-12));
    EXPECT_THAT(g->g_star_by_period[0][0],
                DoubleNear(8.0 / 136 / (row_standardize ? 3 : 1), 1e-12));
    // Row-standardizing divides G, its expected value and its deviation by the same k, so z stays
    // the same. For observation 0 the expected G is 2/15 = 0.1333, the observed one 7/135 = 0.0519
    // and the deviation 0.0436, which gives -1.868.
    EXPECT_THAT(g->z_by_period[0][0], DoubleNear(-1.868257, 1e-6));
    EXPECT_THAT(g->z_star_by_period[0][0], DoubleNear(-2.354355, 1e-6));
    for (const bool is_gi : {true, false}) {
      const std::vector<std::int64_t> codes = Codes(*g, 0, is_gi, false);
      // IdsWith counts from 1, so these are rows 0 to 2.
      EXPECT_THAT(IdsWith(codes, g_low), ElementsAre(1, 2, 3));
      EXPECT_THAT(IdsWith(codes, g_high), ElementsAre(14, 15, 16));
    }
  }
}

TEST_F(GStatCoordinatorTest, PseudoPValuesFollowTheStatistic) {
  Owned<GStatCoordinator> g = Run("POLYID", true);
  // Setting the count recalculates nothing by itself; CalcPseudoP has to follow.
  g->permutations = 9999;
  g->CalcPseudoP();
  // Of the 105 pairs drawn from 2 to 16, four sum to 7 or less, so p is near 0.038. The bound
  // leaves room for the draws.
  EXPECT_LT(g->pseudo_p_by_period[0][0], 0.1);
  EXPECT_LT(g->pseudo_p_star_by_period[0][15], 0.1);
  // Row 5 has neighbours 2, 5, 7 and 10. Their sum of 24 is not far below the 34.7 that four
  // random others average.
  EXPECT_GT(g->pseudo_p_by_period[0][5], 0.05);
}

TEST_F(GStatCoordinatorTest, AnObservationThatListsItselfIsOneOfItsGStarValues) {
  // Observation 0 lists itself: G* has two values, without counting it twice.
  const auto weights = std::make_shared<GalWeight>("w.gal", Gal({{0, 1},
                                                                 {0, 2},
                                                                 {1, 3},
                                                                 {2},
                                                                 {3, 5},
                                                                 {4, 6},
                                                                 {5, 7},
                                                                 {6, 8},
                                                                 {7, 9},
                                                                 {8, 10},
                                                                 {9, 11},
                                                                 {10, 12},
                                                                 {11, 13},
                                                                 {12, 14},
                                                                 {13, 15},
                                                                 {14}}));
  Owned<GStatCoordinator> g = Run("POLYID", false, weights);
  // G leaves out the observation's own value even when its list has it: only the 2 of row 1 is
  // left, over 136 - 1.
  EXPECT_DOUBLE_EQ(g->g_by_period[0][0], 2.0 / 135);
  EXPECT_DOUBLE_EQ(g->g_star_by_period[0][0], 3.0 / 136);
  // Row 3 does not list itself, so G* adds its own 4 to the 3 of its neighbour.
  EXPECT_DOUBLE_EQ(g->g_star_by_period[0][3], (3.0 + 4) / 136);
  // The permutations draw one other for it, as the observed G has one.
  g->permutations = 999;
  g->CalcPseudoP();
  // One draw from the 15 others matches the lowest value, 2, about once in 15, so p is near 0.067.
  EXPECT_LT(g->pseudo_p_by_period[0][0], 0.2);
}

TEST_F(GStatCoordinatorTest, UndefinedAndNeighborlessObservationsHaveCodesOfTheirOwn) {
  GalArray gal = RookWeights(4, 4)->gal;
  for (GalElement& element : gal) {
    std::vector<int> kept;
    for (const int neighbor : element.GetData()) {
      // Row 0 is also taken out of the other lists, so that it is isolated in both directions.
      if (neighbor != 0) kept.push_back(neighbor);
    }
    element = GalElement(kept);
  }
  gal[0] = GalElement();
  Owned<GStatCoordinator> g = Run("SPIKE", true, std::make_shared<GalWeight>("w.gal", gal));
  // Observation 15 holds the whole sum.
  EXPECT_FALSE(g->g_defined_by_period[0][15]);
  EXPECT_TRUE(g->GetHasUndefined(0) && g->GetHasIsolates(0));
  for (const bool is_gi : {true, false}) {
    for (const bool is_perm : {true, false}) {
      const std::vector<std::int64_t> codes = Codes(*g, 0, is_gi, is_perm);
      EXPECT_EQ(codes[0], g_neighborless);
      // The code is undefined for G* as well, while the p-value is defined in just one of the four
      // cases: G* without permutations.
      EXPECT_EQ(codes[15], g_undefined);
      // Its G* is a number, though the G* maps go by G.
      EXPECT_EQ(g->UndefinedPValues(0, is_gi, is_perm)[15], is_gi || is_perm);
    }
  }
  // G* of an observation without neighbours is its own share.
  EXPECT_EQ(g->g_star_by_period[0][0], 0);
  EXPECT_FALSE(g->UndefinedStatistic(0, false)[0]);
  // G has nothing to sum without neighbours, whereas G* above is 0/5.
  EXPECT_TRUE(g->UndefinedStatistic(0, true)[0]);
}

TEST_F(GStatCoordinatorTest, APeriodThatSumsToZeroIsUndefinedAndTheNextIsNot) {
  Owned<GStatCoordinator> g = Run("SWING", false);
  // The checks below index the second period, so the test must stop here if there is none.
  ASSERT_EQ(g->num_periods, 2);
  // The total decides for the whole period: without its own value each observation would still
  // have a sum of 1 or -1 to divide by.
  EXPECT_THAT(Codes(*g, 0, true, true), Each(g_undefined));
  EXPECT_THAT(Codes(*g, 0, false, false), Each(g_undefined));
  EXPECT_THAT(g->UndefinedStatistic(0, false), Each(true));
  EXPECT_THAT(g->z_by_period[1][0], DoubleNear(-1.868257, 1e-6));

  // Twice toggled, the sums start again from zero.
  const std::vector<double> before = g->z_star_by_period[1];
  for (int toggle = 0; toggle < 2; ++toggle) {
    // The first pass removes the variation over time and the second restores it.
    // RefreshTimeVariantState comes first in each, so that InitFromVarInfo works with the new
    // periods.
    g->var_info[0].sync_with_global_time = !g->var_info[0].sync_with_global_time;
    g->RefreshTimeVariantState();
    g->InitFromVarInfo();
  }
  EXPECT_THAT(g->z_star_by_period[1], ElementsAreArray(before));
  // 1 to 16 sum to 136; sums carried over from an earlier pass would make this larger.
  EXPECT_EQ(g->sum_x[1], 136);
}

}  // namespace
