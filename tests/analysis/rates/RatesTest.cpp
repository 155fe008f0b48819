/*
 * Checks raw, excess-risk, smoothed and spatial rates computed from a base and a count of events
 * for each record. The cases go from ordinary data to a base of zero, a single record, no events
 * and no neighbours, where a fixed value and the undefined flag replace a division by zero.
 */
#include <gmock/gmock.h>

#include "analysis/rates/Rates.h"

using testing::DoubleNear;
using testing::Each;
using testing::ElementsAre;
using testing::Pointwise;

namespace {

using Values = std::vector<double>;

// The expected values are written to six decimals, hence the tolerance.
auto Near(const Values& expected) { return Pointwise(DoubleNear(1e-6), expected); }

TEST(Rates, ShrinkTowardsTheOverallRate) {
  const Values base = {100, 200, 300, 400};
  // The overall rate is 100 / 1000 = 0.1 and the prior variance 0.0045 - 0.1 / 250 = 0.0041. The
  // second record, with a raw rate of 0.05, keeps 0.0041 / (0.0041 + 0.1 / 200) = 0.891 of its
  // distance from 0.1, which gives 0.055435.
  EXPECT_THAT(CalculateEmpiricalBayes(base, Values{10, 10, 60, 20}).values,
              Near({0.1, 0.055435, 0.192481, 0.052874}));
  // Less spread than chance alone would give: the estimate of the variance is negative.
  EXPECT_THAT(CalculateEmpiricalBayes(base, Values{11, 19, 30, 40}).values,
              Near({0.1, 0.1, 0.1, 0.1}));
}

TEST(Rates, GiveFixedValuesWhereThereIsNoBase) {
  const Values base = {10, 20, 0};
  const Values events = {1, 4, 0};
  EXPECT_FALSE(AreAllPositive(base));
  EXPECT_THAT(CalculateRawRate(base, events).values, Near({0.1, 0.2, 0}));
  EXPECT_EQ(RateStandardizeEB(base, events).value().values[2], 0);

  const Rates risk = CalculateExcessRisk(base, events);
  // Expected events use the overall rate 5 / 30, so the first risk is 0.1 * 6 = 0.6. The -1 stands
  // with an undefined flag and is no risk.
  EXPECT_THAT(risk.values, Near({0.6, 1.2, -1}));
  EXPECT_THAT(risk.undefined, ElementsAre(false, false, true));

  const GalArray ring = {GalElement({1}), GalElement({2}), GalElement({0})};
  EXPECT_THAT(CalculateSpatialRate(ring, Values(3), events).values, Each(-9999));
  EXPECT_FALSE(RateStandardizeEB(Values(3), events));
  EXPECT_FALSE(RateStandardizeEB({}, {}));
}

TEST(Rates, OfASingleRecordAreItsOwn) {
  // The overall rate is the record's rate, and no spread is left for a prior.
  const Values base = {100};
  const Values events = {10};
  EXPECT_THAT(CalculateEmpiricalBayes(base, events).values, Near({0.1}));
  EXPECT_THAT(RateStandardizeEB(base, events).value().values, Near({0}));
  EXPECT_THAT(CalculateExcessRisk(base, events).values, Near({1}));
  const GalArray alone = {GalElement()};
  EXPECT_THAT(CalculateSpatialRate(alone, base, events).undefined, ElementsAre(true));
  EXPECT_THAT(CalculateSpatialEmpiricalBayes(alone, base, events).undefined, ElementsAre(true));
}

TEST(Rates, AreZeroWithoutAnyEvents) {
  const Values base = {10, 20};
  const Values events = {0, 0};
  EXPECT_THAT(CalculateEmpiricalBayes(base, events).values, Each(0));
  EXPECT_THAT(RateStandardizeEB(base, events).value().values, Each(0));
  // No events means none expected either, and 0 / 0 has no value.
  EXPECT_THAT(CalculateExcessRisk(base, events).undefined, Each(true));
}

TEST(Rates, AreUndefinedWithoutNeighboursWhenSpatial) {
  const GalArray weights = {GalElement({2}), GalElement(), GalElement({0})};
  const Values base = {100, 50, 100};
  const Values events = {10, 5, 30};

  const Rates pooled = CalculateSpatialRate(weights, base, events);
  // A record is pooled with its neighbours: (10 + 30) / (100 + 100) = 0.2.
  EXPECT_THAT(pooled.values, Near({0.2, 0, 0.2}));
  EXPECT_THAT(pooled.undefined, ElementsAre(false, true, false));

  // The prior variance is 0.01 - 0.002, so each raw rate has a weight of 0.8.
  const Rates shrunk = CalculateSpatialEmpiricalBayes(weights, base, events);
  // The first is 0.2 + 0.8 * (0.1 - 0.2) = 0.12.
  EXPECT_THAT(shrunk.values, Near({0.12, 0, 0.28}));
  EXPECT_EQ(shrunk.undefined, pooled.undefined);
  EXPECT_TRUE(shrunk.HasUndefined());
  EXPECT_FALSE(CalculateEmpiricalBayes(base, events).HasUndefined());
}

}  // namespace
