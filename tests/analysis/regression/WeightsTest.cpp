/*
 * Takes Weights through its dense, pairs and indices modes and checks that the neighbours survive,
 * then that SymmetricScale gives the same matrix for dense rows and for pairs. The scaling works
 * in place on what dense() and pairs() return.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis/regression/Weights.h"
#include "support/Gal.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;

// Row 0 is given as 2, 1 and comes back as 1, 2, so the order of the input is not kept.
// Observation 3 has no neighbour and must keep an empty row.
TEST(Weights, ConvertBetweenModesAndBack) {
  const GalArray gal = Gal({{2, 1}, {0}, {0}, {}});
  Weights weights(gal, 4);
  weights.convert(Weights::Mode::dense);
  EXPECT_THAT(weights.dense()[0], ElementsAre(0, 1, 1, 0));
  weights.convert(Weights::Mode::pairs);
  // Converting to the current mode again must lose nothing.
  weights.convert(Weights::Mode::pairs);
  weights.convert(Weights::Mode::indices);
  EXPECT_THAT(weights.indices(),
              ElementsAre(ElementsAre(1, 2), ElementsAre(0), ElementsAre(0), ElementsAre()));
}

TEST(Weights, SymmetricFormScalesAnObservationThatListsItself) {
  // C = [1 1; 1 0] has row sums 2 and 1, so S = [1/2 1/sqrt 2; 1/sqrt 2 0]: the eigenvalues of
  // the row-standardised W = [1/2 1/2; 1 0], which are 1 and -1/2.
  const GalArray gal = Gal({{0, 1}, {0}});
  Weights dense(gal, 2), pairs(gal, 2);
  dense.convert(Weights::Mode::dense);
  pairs.convert(Weights::Mode::pairs);
  SymmetricScale(dense.dense());
  SymmetricScale(pairs.pairs());
  const double r = 1 / std::sqrt(2.0);
  EXPECT_THAT(dense.dense(), ElementsAre(ElementsAre(DoubleNear(0.5, 1e-15), DoubleNear(r, 1e-15)),
                                         ElementsAre(DoubleNear(r, 1e-15), 0)));
  EXPECT_DOUBLE_EQ(pairs.pairs()[0][0].weight, 0.5);
  EXPECT_DOUBLE_EQ(pairs.pairs()[0][1].weight, r);
}

}  // namespace
