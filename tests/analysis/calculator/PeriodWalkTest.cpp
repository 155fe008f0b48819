/*
 * Runs CalculateOverPeriods on small tables and checks what it writes, what it refuses and which
 * messages it gives. A calculation has a target column, operands that are columns or constants,
 * and a step that turns the operands' values into a result; a step that returns nothing ends the
 * walk. The first fixture adds over the two periods of a column. The second sends whole numbers
 * near and beyond the limits of 64 bits through a table opened anew for each case, and compares
 * the text of the written cells.
 */
#include <cstring>

#include "analysis/calculator/PeriodWalk.h"
#include "analysis/calculator/SpatialLag.h"
#include "support/Gal.h"
#include "support/RecordedMessages.h"
#include "table/TableTest.h"

namespace {

using testing::ElementsAre;

/// NAME, the id field ID, and POP: 1 and 3 in 2001, 2 and 4 in 2002.
class PeriodWalk : public TableTest {
 protected:
  PeriodWalk() { OpenPair(); }

  static constexpr int kId = 1;
  static constexpr int kPop = 2;

  // Adds two operands into the target. stop_at is the index, from 0, of the step that returns
  // nothing; the default of -1 matches no step.
  CalcOutcome Add(const CalcTarget& target, const CalcOperand& a, const CalcOperand& b,
                  int stop_at = -1) {
    const CalcOperand operands[] = {a, b};
    int steps = 0;
    return CalculateOverPeriods(*table, target, operands,
                                [&](std::span<const CalcValues> x) -> std::optional<CalcValues> {
                                  if (steps++ == stop_at) return std::nullopt;
                                  return ApplyBinary(BinaryOperator::add, x[0], x[1]);
                                });
  }

  std::vector<double> Pop(int period) const { return table->Column(kPop).GetDoubleVec(period); }
};

TEST_F(PeriodWalk, ReadsEachPeriodBeforeWritingIt) {
  // POP on all times, plus POP of 2002, into POP itself.
  EXPECT_EQ(Add({kPop, 0, true}, {kPop, 0, true}, {kPop, 1}), CalcOutcome::written);
  // 2001 gets 1 + 2 and 3 + 4. Were 2002 written first, 2001 would add its new 4 and 8 and become
  // 5 and 11.
  EXPECT_THAT(Pop(0), ElementsAre(3, 7));
  EXPECT_THAT(Pop(1), ElementsAre(4, 8));
}

TEST_F(PeriodWalk, WritesOnePeriodOrStopsWhereTold) {
  EXPECT_EQ(Add({kPop, 1}, {kPop, 0}, {.constant = 10}), CalcOutcome::written);
  EXPECT_THAT(Pop(0), ElementsAre(1, 3));
  EXPECT_THAT(Pop(1), ElementsAre(11, 13));

  EXPECT_EQ(Add({kPop, 0, true}, {.constant = 1}, {.constant = 1}, 1), CalcOutcome::stopped);
  // 2001 was written before the second step stopped the walk, and it is not undone; 2002 keeps the
  // 11 and 13 from before.
  EXPECT_THAT(Pop(0), ElementsAre(2, 2));
  EXPECT_THAT(Pop(1), ElementsAre(11, 13));
}

TEST_F(PeriodWalk, SaysHowManyResultsAnIntegerColumnCouldNotHold) {
  // POP is an integer field. 1e19 is beyond 64 bits, and so is every sum with it.
  RecordedMessages messages;
  EXPECT_EQ(Add({kPop, 0, true}, {kPop, 0, true}, {.constant = 1e19}), CalcOutcome::written);
  EXPECT_THAT(table->Column(kPop).GetUndefined(0), ElementsAre(true, true));
  EXPECT_THAT(table->Column(kPop).GetUndefined(1), ElementsAre(true, true));
  // Two rows over two periods make the 4 cells, told of in a single message.
  EXPECT_THAT(messages.Take(), ElementsAre(testing::HasSubstr("4 cells are left undefined")));

  EXPECT_EQ(Add({kPop, 1}, {.constant = 2}, {.constant = 3}), CalcOutcome::written);
  EXPECT_THAT(Pop(1), ElementsAre(5, 5));
  EXPECT_THAT(messages.Take(), testing::IsEmpty());
}

TEST_F(PeriodWalk, NeverWritesIntoAnIdField) {
  const std::vector<double> ids = table->Column(kId).GetDoubleVec();
  EXPECT_EQ(Add({kId}, {.constant = 1}, {.constant = 1}), CalcOutcome::refused);
  EXPECT_EQ(table->Column(kId).GetDoubleVec(), ids);
}

TEST_F(PeriodWalk, AsksForAllTimesOnlyOfAResultOnOnePeriod) {
  const CalcOperand all_times[] = {{kPop, 0, true}};
  // An operand on all times gives a result for each period, which a target on one period cannot
  // take. A constant has no periods and does not ask for more.
  EXPECT_TRUE(NeedsAllTimes({kPop, 0}, all_times));
  EXPECT_FALSE(NeedsAllTimes({kPop, 0, true}, all_times));
  const CalcOperand one_period[] = {{kPop, 1}, {.constant = 2}};
  EXPECT_FALSE(NeedsAllTimes({kPop, 0}, one_period));
}

/// The whole numbers of A, through the calculator into another column.
class WholeNumbers : public TableTest {
 protected:
  static constexpr int kA = 0;
  static constexpr int kInteger = 1;
  static constexpr int kReal = 2;

  void OpenWith(const std::string& a) {
    // Twenty characters hold the longest 64-bit integer, -9223372036854775808 with its sign. R has
    // two decimals and so takes reals.
    OpenDbf(DbfBytes({{"A", 'N', 20}, {"B", 'N', 20}, {"R", 'N', 20, 2}}, {{a, "", ""}}));
  }
};

TEST_F(WholeNumbers, AreCalculatedExactlyWhereAnIntegerOf64BitsHoldsThem) {
  const auto unary = [](UnaryOperator op) {
    // op is captured by value because the step runs after the outer call has returned.
    return [op](std::span<const CalcValues> x) {
      CalcEngine engine;
      return std::optional(ApplyUnary(op, x[0], engine).result);
    };
  };
  // Marks the cases that use the typed constant; no case needs -1 as an ordinary one.
  constexpr double kTypedWhole = -1;
  const auto binary = [](BinaryOperator op) {
    return
        [op](std::span<const CalcValues> x) { return std::optional(ApplyBinary(op, x[0], x[1])); };
  };
  // An empty `written` means a blank cell, an undefined result. Whole results are exact while they
  // fit: 3037000499 squared is 9223372030926249001, below 2^63, but 9223372036854775807 + 1 is not
  // and is left undefined. In a column of reals, a message follows only where a double loses
  // digits: 4611686018427387904 * 4 is 2^64, which it holds, but with one more in the operand the
  // product is 2^64 + 4, which it does not. Dividing 10 by 4 into an integer column drops the
  // fraction without a message.
  const struct {
    const char* a;
    CalcStep step;
    double constant;
    int target;
    const char* written;
    const char* message;
  } cases[] = {
      {"9007199254740993", unary(UnaryOperator::assign), 0, kInteger, "9007199254740993", ""},
      {"9223372036854775807", unary(UnaryOperator::assign), 0, kInteger, "9223372036854775807", ""},
      {"-9223372036854775808", unary(UnaryOperator::assign), 0, kInteger, "-9223372036854775808",
       ""},
      {"9007199254740993", unary(UnaryOperator::negative), 0, kInteger, "-9007199254740993", ""},
      {"-9223372036854775808", unary(UnaryOperator::negative), 0, kInteger, "",
       "1 cell is left undefined"},
      {"9007199254740993", unary(UnaryOperator::shuffle), 0, kInteger, "9007199254740993", ""},
      {"9223372036854775806", binary(BinaryOperator::add), 1, kInteger, "9223372036854775807", ""},
      {"9223372036854775807", binary(BinaryOperator::add), 1, kInteger, "",
       "1 cell is left undefined"},
      {"-9223372036854775807", binary(BinaryOperator::subtract), 1, kInteger,
       "-9223372036854775808", ""},
      {"3074457345618258602", binary(BinaryOperator::multiply), 3, kInteger, "9223372036854775806",
       ""},
      {"9007199254740994", binary(BinaryOperator::divide), 2, kInteger, "4503599627370497", ""},
      {"10", binary(BinaryOperator::divide), 4, kInteger, "2", ""},
      {"3037000499", binary(BinaryOperator::power), 2, kInteger, "9223372030926249001", ""},
      {"-2", binary(BinaryOperator::power), 63, kInteger, "-9223372036854775808", ""},
      {"9007199254740993", binary(BinaryOperator::add), 0.5, kInteger, "9007199254740992",
       "1 result is rounded"},
      {"9007199254740993", unary(UnaryOperator::assign), 0, kReal, "9007199254740992.00",
       "1 result is rounded"},
      // A real is saved as the table shows it: with zeros after the digits that read back as it.
      {"4611686018427387904", binary(BinaryOperator::multiply), 4, kReal, "18446744073709552000",
       ""},
      {"4611686018427387905", binary(BinaryOperator::multiply), 4, kReal, "18446744073709552000",
       "1 result is rounded"},
      {"9007199254740992", unary(UnaryOperator::assign), 0, kReal, "9007199254740992.00", ""},
      {"1", binary(BinaryOperator::add), kTypedWhole, kInteger, "9007199254740994", ""},
      // 3^40 is 12157665459056928801; 10^19 and 2^64 a double holds.
      {"3", binary(BinaryOperator::power), 40, kReal, "12157665459056929000",
       "1 result is rounded"},
      {"10", binary(BinaryOperator::power), 19, kReal, "10000000000000000000", ""},
      {"2", binary(BinaryOperator::power), 64, kReal, "18446744073709552000", ""},
      {"3", binary(BinaryOperator::power), 40, kInteger, "", "1 cell is left undefined"},
  };
  for (const auto& [a, step, constant, target, written, message] : cases) {
    SCOPED_TRACE(a);
    SCOPED_TRACE(written);
    OpenWith(a);
    RecordedMessages messages;
    // A constant typed as a whole number is that number, which a double cannot hold.
    const CalcOperand typed_whole = {.constant = 9007199254740992.0,
                                     .whole_constant = 9007199254740993};
    // Unary steps read x[0] alone, so the constant does not affect them. For the typed constant,
    // the double by itself would give 1 + 9007199254740992, one less than the expected sum.
    const CalcOperand operands[] = {
        {kA}, constant == kTypedWhole ? typed_whole : CalcOperand{.constant = constant}};
    EXPECT_EQ(CalculateOverPeriods(*table, {target}, operands, step), CalcOutcome::written);
    const std::string cell = WrittenCells(target)[0];
    // Numbers stand at the right of the field, so an undefined result is 20 spaces.
    EXPECT_EQ(cell, std::string(20 - std::strlen(written), ' ') + written);
    if (*message == '\0') {
      EXPECT_THAT(messages.Take(), testing::IsEmpty());
    } else {
      EXPECT_THAT(messages.Take(), ElementsAre(testing::HasSubstr(message)));
    }
  }
}

TEST_F(WholeNumbers, BeyondAnIntegerOf64BitsAreCopiedAsTheFileHoldsThemAndOtherwiseToldOf) {
  const auto unary = [](UnaryOperator op) -> CalcStep {
    return [op](std::span<const CalcValues> x) {
      CalcEngine engine;
      return std::optional(ApplyUnary(op, x[0], engine).result);
    };
  };
  const CalcStep add_one = [](std::span<const CalcValues> x) {
    return std::optional(
        ApplyBinary(BinaryOperator::add, x[0], CalcValues::Operand(x[0].Size(), 1)));
  };
  // The two rows are each other's only neighbour, so both lags depend on a number beyond 64 bits.
  const CalcStep lag = [](std::span<const CalcValues> x) {
    return std::optional(SpatialLag(Gal({{1}, {0}}), x[0]));
  };
  constexpr int kShort = 3;
  // This and the next take 20 characters, which fit A and B but not the 19 of S, and both lie
  // outside -2^63 to 2^63 - 1.
  const std::string big = "55555555555555555555";
  const std::string low = "-9999999999999999999";
  const std::string blank(20, ' ');
  // assign and shuffle carry such numbers into an integer column unchanged if it is wide enough,
  // whereas arithmetic on them, or a copy into reals, leaves the cells undefined.
  const struct {
    const char* command;
    CalcStep step;
    int target;
    std::vector<std::string> written;
    const char* message;
  } cases[] = {
      {"copy", unary(UnaryOperator::assign), kInteger, {big, low}, ""},
      {"copy into itself", unary(UnaryOperator::assign), kA, {big, low}, ""},
      {"shuffle", unary(UnaryOperator::shuffle), kInteger, {big, low}, ""},
      {"copy into a field too short",
       unary(UnaryOperator::assign),
       kShort,
       {std::string(19, ' '), std::string(19, ' ')},
       "2 cells are left undefined"},
      {"copy into reals",
       unary(UnaryOperator::assign),
       kReal,
       {blank, blank},
       "2 cells are left undefined"},
      {"negate",
       unary(UnaryOperator::negative),
       kInteger,
       {blank, blank},
       "2 cells are left undefined"},
      {"invert", unary(UnaryOperator::invert), kReal, {blank, blank}, "2 cells are left undefined"},
      {"add", add_one, kInteger, {blank, blank}, "2 cells are left undefined"},
      {"lag", lag, kReal, {blank, blank}, "2 cells are left undefined"},
  };
  for (const auto& [command, step, target, written, message] : cases) {
    SCOPED_TRACE(command);
    // B, R and S start out filled, so a blank result shows that the cell was cleared and not just
    // passed over.
    OpenDbf(DbfBytes({{"A", 'N', 20}, {"B", 'N', 20}, {"R", 'N', 20, 2}, {"S", 'N', 19}},
                     {{big, "1", "1", "1"}, {low, "2", "2", "2"}}));
    RecordedMessages messages;
    const CalcOperand operands[] = {{kA}};
    EXPECT_EQ(CalculateOverPeriods(*table, {target}, operands, step), CalcOutcome::written);
    // Sorting a shuffle in descending order puts big first, as `written` has it, since '5' comes
    // after '-' in ASCII.
    Texts cells = WrittenCells(target);
    // Whichever order a shuffle gives.
    if (std::string_view(command) == "shuffle") std::ranges::sort(cells, std::greater());
    EXPECT_EQ(cells, written);
    // The operand column keeps its digits in every case, even when it is the target itself.
    EXPECT_EQ(WrittenCells(kA), (Texts{big, low}));
    if (*message == '\0') {
      EXPECT_THAT(messages.Take(), testing::IsEmpty());
    } else {
      EXPECT_THAT(messages.Take(), ElementsAre(testing::HasSubstr(message)));
    }
  }
}

}  // namespace
