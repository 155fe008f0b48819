/*
 * Checks the calculator's operators, its rates and the spatial lag against values worked out by
 * hand. Rows are written as optional numbers: ValuesOf turns them into CalcValues with a flag for
 * undefined rows, and CellsOf turns results back, so that ExpectCells can compare values and
 * undefined rows together. One table drives the unary and binary operators and the rates, each
 * through the call that suits its type. The other tests cover refusals, random draws, missing
 * neighbours and the marking of results that a double had to round.
 */
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <variant>

#include <gmock/gmock.h>

#include "analysis/calculator/CalculatorRates.h"
#include "analysis/calculator/Operators.h"
#include "analysis/calculator/SpatialLag.h"
#include "support/Gal.h"

using testing::DoubleNear;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::UnorderedElementsAreArray;

namespace {

/// A value of a row, or undefined.
using Cell = std::optional<double>;
using Cells = std::vector<Cell>;

CalcValues ValuesOf(const Cells& cells) {
  CalcValues x = CalcValues::Constant(static_cast<int>(cells.size()), 0);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    x.values[i] = cells[i].value_or(7);  // What an undefined cell happens to hold.
    x.undefined[i] = !cells[i];
  }
  return x;
}

/// An undefined result holds 0, unless it is an operand's undefined value kept as it was.
Cells CellsOf(const CalcValues& x, bool zero_when_undefined = true) {
  Cells cells;
  for (int i = 0; i < x.Size(); ++i) {
    if (x.undefined[i]) {
      EXPECT_TRUE(!zero_when_undefined || x.values[i] == 0) << "row " << i;
      cells.emplace_back();
    } else {
      cells.emplace_back(x.values[i]);
    }
  }
  return cells;
}

void ExpectCells(const Cells& actual, const Cells& expected, const std::string& what) {
  // A failed ASSERT leaves only this function, so the caller goes on to its next case. Here it
  // keeps the loop within both vectors, and the one below keeps an empty optional from being read.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(actual[i].has_value(), expected[i].has_value()) << what << ", row " << i;
    if (actual[i]) {
      EXPECT_NEAR(*actual[i], *expected[i], 1e-6) << what << ", row " << i;
    }
  }
}

constexpr Cell kUndefined = std::nullopt;
// Ten times this overflows to infinity, which counts as undefined.
const double kHuge = std::numeric_limits<double>::max();

TEST(Calculator, ComputesEveryOperatorAndRate) {
  using enum UnaryOperator;
  using enum BinaryOperator;
  using enum RateMethod;
  using Operator = std::variant<UnaryOperator, BinaryOperator, RateMethod>;
  // 0 and 2 each have 1 as their only neighbour. The spatial rate sums events and base over an
  // observation and its neighbours before dividing: (1 + 4) / (10 + 20) for 0 and 11 / 60 for 1.
  const GalArray ring = Gal({{1}, {0, 2}, {1}});
  // A result that is no finite number is undefined, such as 5 / 0, the log of 0 or -8 to the power
  // 1/3, while 0 to the power 0 is 1. Standardizing divides by the deviation with n - 1: for 1, 2,
  // 3 it is sqrt(2 / 2) = 1. Excess risk divides events by those expected at the overall rate: 1 /
  // (10 * 11 / 60) = 0.545.
  const struct {
    const char* name;
    Operator op;
    Cells a;  ///< The operand, or the events of a rate.
    Cells b;  ///< The second operand, or the base.
    Cells expected;
  } cases[] = {
      {"assign", assign, {2, kUndefined, -3}, {}, {2, kUndefined, -3}},
      {"negative", negative, {2, kUndefined, -3}, {}, {-2, kUndefined, 3}},
      {"invert", invert, {2, 0, kUndefined, -4}, {}, {0.5, kUndefined, kUndefined, -0.25}},
      {"square root", square_root, {4, 0, -1, kUndefined}, {}, {2, 0, kUndefined, kUndefined}},
      {"log10", log10, {1, 1000, 0, -1}, {}, {0, 3, kUndefined, kUndefined}},
      {"ln", ln, {1, std::exp(2.0), 0, -1}, {}, {0, 2, kUndefined, kUndefined}},
      {"deviation", deviation_from_mean, {1, 2, 6}, {}, {-2, -1, 3}},
      {"standardized", standardized, {1, 2, 3}, {}, {-1, 0, 1}},
      {"add", add, {1, 2, kUndefined}, {10, kUndefined, 1}, {11, kUndefined, kUndefined}},
      {"subtract", subtract, {1, 2}, {10, -1}, {-9, 3}},
      {"multiply", multiply, {3, -2}, {4, 0.5}, {12, -1}},
      {"divide",
       divide,
       {1, 5, 0, kUndefined},
       {4, 0, 0, 1},
       {0.25, kUndefined, kUndefined, kUndefined}},
      {"power",
       power,
       {-8, -2, -2, 0, 0, 2, 2, -2, kUndefined},
       {1.0 / 3, 3, -2, -1, 0, 0.5, 3, 1e10, 2},
       {kUndefined, -8, 0.25, kUndefined, 1, std::sqrt(2.0), 8, kUndefined, kUndefined}},
      {"overflow", multiply, {kHuge, 1}, {10, 1}, {kUndefined, 1}},
      {"10 power 400", power, {10, 10}, {400, 2}, {kUndefined, 100}},
      // Events over the base; the rates' own values are tested with the rates.
      {"raw rate", raw_rate, {1, 4, 6}, {10, 20, 30}, {0.1, 0.2, 0.2}},
      {"excess risk", excess_risk, {1, 4, 6}, {10, 20, 30}, {0.54545455, 1.09090909, 1.09090909}},
      {"excess risk of none", excess_risk, {0, 0}, {10, 20}, {kUndefined, kUndefined}},
      {"empirical bayes",
       empirical_bayes,
       {10, 10, 60, 20},
       {100, 200, 300, 400},
       {0.1, 0.055435, 0.192481, 0.052874}},
      {"spatial rate", spatial_rate, {1, 4, 6}, {10, 20, 30}, {5.0 / 30, 11.0 / 60, 0.2}},
      {"spatial empirical bayes",
       spatial_empirical_bayes,
       {2, 2, 2},
       {10, 10, 10},
       {0.2, 0.2, 0.2}},
      {"standardization", eb_standardization, {5, 5}, {10, 10}, {0, 0}},
  };
  CalcEngine engine(1);
  for (const auto& [name, op, a, b, expected] : cases) {
    Cells actual;
    if (const auto* unary = std::get_if<UnaryOperator>(&op)) {
      const UnaryResult result = ApplyUnary(*unary, ValuesOf(a), engine);
      EXPECT_EQ(result.error, "") << name;
      // assign and negative pass on what an undefined row holds, so the check for 0 is turned off
      // for them.
      actual = CellsOf(result.result, *unary != assign && *unary != negative);
    } else if (const auto* binary = std::get_if<BinaryOperator>(&op)) {
      actual = CellsOf(ApplyBinary(*binary, ValuesOf(a), ValuesOf(b)));
    } else {
      // Starts as true so that the check below fails if the call leaves the flag alone.
      bool has_isolates = true;
      // The base goes before the events here, the reverse of their order in the table.
      const CalcValues rates =
          CalculateRates(std::get<RateMethod>(op), ValuesOf(b), ValuesOf(a), &ring, has_isolates);
      EXPECT_FALSE(has_isolates) << name;
      actual = CellsOf(rates, false);
    }
    ExpectCells(actual, expected, name);
  }
}

// The messages number observations from 0. A single value counts as constant: its deviation is
// reported as 0, not as the 0 / 0 that n - 1 would give.
TEST(Calculator, RefusesToCentreUndefinedOrConstantValues) {
  CalcEngine engine(1);
  const struct {
    UnaryOperator op;
    Cells x;
    const char* error;
  } cases[] = {
      {UnaryOperator::deviation_from_mean,
       {1, kUndefined},
       "Observation 1 is undefined. "
       "Operation aborted."},
      {UnaryOperator::standardized,
       {kUndefined, 1},
       "Observation 0 is undefined. "
       "Operation aborted."},
      {UnaryOperator::standardized, {4, 4, 4}, "Standard deviation is 0, operation aborted."},
      {UnaryOperator::standardized, {4}, "Standard deviation is 0, operation aborted."},
  };
  for (const auto& [op, x, error] : cases) {
    EXPECT_EQ(ApplyUnary(op, ValuesOf(x), engine).error, error);
  }
}

TEST(Calculator, ShufflesValuesWithTheirFlagsAndWithoutBias) {
  CalcEngine engine(7);
  const Cells x = {1, 2, kUndefined, 4};
  // Had the values moved without their flags, the 7 behind the undefined row could come out as a
  // number and one of 1, 2 and 4 be lost.
  EXPECT_THAT(CellsOf(ApplyUnary(UnaryOperator::shuffle, ValuesOf(x), engine).result),
              UnorderedElementsAreArray(x));

  // Each of the 6 orders of three rows should come up a sixth of the time. The swap with any row
  // gives 27 equally likely paths to 6 orders, so some orders came up 5/27 of the time and others
  // 4/27: more than 1,500 off in 54,000 draws.
  constexpr int kDraws = 54000;
  std::map<Cells, int> counts;
  for (int draw = 0; draw < kDraws; ++draw) {
    ++counts[CellsOf(ApplyUnary(UnaryOperator::shuffle, ValuesOf({1, 2, 3}), engine).result)];
  }
  ASSERT_EQ(counts.size(), 6u);
  // An even share is 9,000 with a standard deviation of about 87, so 500 leaves ample room for
  // chance, while a share of 4/27 would give 8,000 and one of 5/27 10,000.
  for (const auto& [order, count] : counts) EXPECT_NEAR(count, kDraws / 6, 500);
}

TEST(Calculator, DrawsAndEnumerates) {
  CalcEngine engine(3);
  EXPECT_THAT(ApplySpecial(SpecialOperator::enumerate, 4, engine).values, ElementsAre(1, 2, 3, 4));
  for (const double u : ApplySpecial(SpecialOperator::uniform_random, 1000, engine).values) {
    ASSERT_TRUE(u >= 0 && u < 1);
  }
  const std::vector<double> normal =
      ApplySpecial(SpecialOperator::normal_random, 10000, engine, 5, 2).values;
  const double mean = std::accumulate(normal.begin(), normal.end(), 0.0) / normal.size();
  EXPECT_NEAR(mean, 5, 0.1);
}

TEST(SpatialLag, AveragesTheNeighboursAlone) {
  // The second observation has no neighbours and so no lag, though its own value is defined; the
  // first gets (2 + 5) / 2 = 3.5.
  const GalArray weights = Gal({{1, 2}, {}, {0, 3}, {1}, {0}});
  const CalcValues x = ValuesOf({kUndefined, 2, 5, kUndefined, 9});
  // Its own undefined value gives the first a lag; the third has an undefined neighbour.
  ExpectCells(CellsOf(SpatialLag(weights, x)), {3.5, kUndefined, kUndefined, 2, kUndefined}, "lag");
}

TEST(SpatialLag, IsRoundedWhereANeighbourIsAWholeNumberThatADoubleCannotHold) {
  // 9007199254740993 is 2^53 + 1, the first whole number that a double cannot hold. Observation 0
  // has it, but its lag takes only the 4 of its neighbour and stays exact.
  const GalArray weights = Gal({{1}, {0}, {0, 1}});
  const CalcValues lag =
      SpatialLag(weights, CalcValues::Whole({9007199254740993, 4, 0}, {false, false, false}));
  EXPECT_THAT(lag.rounded, ElementsAre(false, true, true));
}

TEST(CalculatorRates, AreRoundedWhereAWholeNumberThatADoubleCannotHoldWentIntoThem) {
  // 2's neighbour is 1 alone, whose is 0.
  const GalArray weights = Gal({{1}, {0}, {1}});
  const CalcValues events = CalcValues::Whole({9007199254740993, 4, 6}, {false, false, false});
  const CalcValues base = CalcValues::Whole({1, 2, 3}, {false, false, false});
  // A raw rate uses its own events alone, a spatial rate also those of its neighbours. Empirical
  // Bayes draws on the events of all rows, so one rounded count marks every rate.
  const struct {
    RateMethod method;
    std::vector<bool> rounded;
  } cases[] = {
      {RateMethod::raw_rate, {true, false, false}},
      {RateMethod::spatial_rate, {true, true, false}},
      {RateMethod::empirical_bayes, {true, true, true}},
  };
  for (const auto& [method, rounded] : cases) {
    bool has_isolates = false;
    EXPECT_EQ(CalculateRates(method, base, events, &weights, has_isolates).rounded, rounded)
        << static_cast<int>(method);
  }
}

TEST(SpatialLag, TellsOfObservationsWithoutNeighbours) {
  const GalArray weights = Gal({{1}, {0}, {}});
  bool has_isolates = false;
  const CalcValues rates = CalculateRates(RateMethod::spatial_rate, ValuesOf({10, 10, 10}),
                                          ValuesOf({1, 2, 3}), &weights, has_isolates);
  EXPECT_TRUE(has_isolates);
  // The third has events and a base of its own, but without neighbours its spatial rate is
  // undefined.
  EXPECT_THAT(rates.undefined, ElementsAre(false, false, true));
}

}  // namespace
