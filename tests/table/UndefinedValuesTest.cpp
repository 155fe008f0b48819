/*
 * Checks the message that warns of undefined values in chosen variables before they would be
 * computed as 0. One overload takes a single column and period; the other takes the variables with
 * their time settings, which decide what periods are searched. No message, `std::nullopt`, means
 * that nothing undefined would be used.
 */
#include "table/ColumnVarInfo.h"
#include "table/TableTest.h"
#include "table/UndefinedValues.h"

namespace {

using testing::Eq;
using testing::Optional;

class UndefinedValues : public TableTest {};

TEST_F(UndefinedValues, NameTheVariableAndTheirCount) {
  // A cell of one space counts as undefined just like an empty one, which makes two here.
  OpenColumn({"LIFEEXP", 'N', 5, 1}, {"71.5", "", "64", " "});
  EXPECT_THAT(UndefinedValuesError(*table, 0, 0),
              Optional(Eq("LIFEEXP has 2 undefined values, which would count as 0. Fill them in, "
                          "for example with Table > Variable Calculation, or choose another "
                          "variable.")));
}

TEST_F(UndefinedValues, CountInEveryPeriodThatTheVariableUses) {
  // POP is undefined for the first observation in 2002 alone.
  ASSERT_EQ(OpenPair(SpaceBytes(), TimeBytes({{"2002", "4", "10"},
                                              {"2001", "1", "20"},
                                              {"2002", "", "20"},
                                              {"2001", "3", "10"}})),
            "");
  const int pop = table->FindColId("POP");
  const int id = table->FindColId("ID");
  const auto error = [&](std::vector<Plexa::VarInfo> var_info, std::vector<int> col_ids) {
    return UndefinedValuesError(*table, var_info, col_ids);
  };
  // Periods are numbered in ascending order whatever the order of the rows, so 0 is 2001 and 1 is
  // 2002.
  Plexa::VarInfo pop_2001 = VarInfoOfColumn(*table, pop, 0);
  const Plexa::VarInfo id_info = VarInfoOfColumn(*table, id, 0);

  // Following the time, a view computes 2002 too.
  EXPECT_THAT(error({id_info, pop_2001}, {id, pop}),
              Optional(Eq("POP has 1 undefined value in 2002, which would count as 0. Fill it in, "
                          "for example with Table > Variable Calculation, or choose another "
                          "variable.")));
  // Held at its own period, the variable uses 2001 alone, where POP is 1 and 3. The gap in 2002
  // then no longer matters.
  pop_2001.sync_with_global_time = false;
  EXPECT_EQ(error({id_info, pop_2001}, {id, pop}), std::nullopt);
  EXPECT_NE(error({VarInfoOfColumn(*table, pop, 1)}, {pop}), std::nullopt);
}

}  // namespace
