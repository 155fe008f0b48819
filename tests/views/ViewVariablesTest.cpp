/*
 * Follows a set of variables as the project's global time moves. Variables that take part in it
 * move together and keep the distance between their periods, which limits the number of steps; one
 * taken out stays in its period. The tests set the period in the table first and then let the
 * variables follow, and finally check that the values survive edits and deletion of their column.
 */
#include <gmock/gmock.h>

#include "support/GridProject.h"
#include "support/Variables.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

/// Two observations and five periods. In the first observation, A is ten times the period.
class ViewVariablesTest : public testing::Test {
 protected:
  // Sets the global period and returns whether the variables moved to another step because of it.
  bool GoTo(int period) {
    project->GetGridBase()->curr_time_step = period;
    return variables.FollowGlobalTime();
  }

  std::string Names() const {
    return (variables.GetNameWithTime(0) + ", " + variables.GetNameWithTime(1) + ", " +
            variables.GetNameWithTime(2))
        .utf8_string();
  }

  TempFolder folder;
  std::unique_ptr<Project> project =
      GridProject(folder, 1, 2, {{"A", {{0, 25}, {10, 25}, {20, 25}, {30, 25}, {40, 25}}}});
  // POLYID has no periods. The two uses of A are two periods apart, so only 5 - 2 = 3 steps fit
  // into the table.
  ViewVariables variables = Choose(*project, {{"POLYID", 0}, {"A", 2}, {"A", 0}});
};

TEST_F(ViewVariablesTest, KeepTheirDistanceAndStopAtTheEndsOfTheTable) {
  EXPECT_EQ(variables.NumSteps(), 3);
  const struct {
    int period;
    bool moves;
    int step;
    const char* names;
  } cases[] = {
      {0, false, 0, "POLYID, A (2002), A (2000)"}, {3, true, 1, "POLYID, A (2003), A (2001)"},
      {3, false, 1, "POLYID, A (2003), A (2001)"}, {4, true, 2, "POLYID, A (2004), A (2002)"},
      {1, true, 0, "POLYID, A (2002), A (2000)"},
  };
  // The step is the period less the 2 that the first A starts at, held within 0 to 2: period 4
  // gives 2, while period 1 would give -1 and stops at 0. The cases build on each other, as a move
  // depends on the step before.
  for (const auto& [period, moves, step, names] : cases) {
    EXPECT_EQ(GoTo(period), moves) << names;
    EXPECT_EQ(variables.Step(), step);
    EXPECT_EQ(Names(), names);
    EXPECT_THAT(variables.Values(0), ElementsAre(1, 2));
    EXPECT_THAT(variables.Values(2), ElementsAre(10 * step, 25));
  }
}

TEST_F(ViewVariablesTest, OneThatLeavesTheGlobalTimeStaysAndFreesTheOthers) {
  GoTo(3);
  variables.ToggleSync(1);
  // With the first A fixed in 2003, the other can go through all five periods. It was in 2001 and
  // keeps that as step 1.
  EXPECT_EQ(variables.NumSteps(), 5);
  EXPECT_EQ(variables.Step(), 1);
  GoTo(4);
  EXPECT_EQ(Names(), "POLYID, A (2003), A (2004)");
  // A fixed variable has the same sample at each step, that of 2003.
  EXPECT_THAT(
      variables.SortedSamples(1),
      testing::AllOf(testing::SizeIs(5), testing::Each(ElementsAre(Pair(25, 1), Pair(30, 0)))));
  EXPECT_THAT(variables.SortedSamples(2)[1], ElementsAre(Pair(10, 0), Pair(25, 1)));

  // Neither has periods to follow.
  variables.ToggleSync(0);
  variables.ToggleSync(3);
  // Drops the last variable, the only one that still followed the time. One step is left, and the
  // name of the missing variable reads as empty.
  variables.Truncate(2);
  EXPECT_EQ(variables.NumSteps(), 1);
  EXPECT_FALSE(GoTo(0));
  EXPECT_EQ(Names(), "POLYID, A (2003), ");
}

TEST_F(ViewVariablesTest, OutliveEditsOfTheirColumns) {
  DbfGridTableBase& table = *project->GetGridBase();
  table.Column(table.FindColId("A")).SetFromDoubleVec(std::vector{7.0, 7.0}, 2);
  // The table now holds 7 for this period, but the variables go on with the values they had when
  // chosen.
  EXPECT_THAT(variables.Values(1), ElementsAre(20, 25));
  ASSERT_TRUE(table.DeleteCol(table.FindColId("A")));
  // Even with the column gone, a period not shown before can be reached, so the values of the
  // other periods are held too.
  EXPECT_TRUE(GoTo(4));
  EXPECT_THAT(variables.Values(1), ElementsAre(40, 25));
}

}  // namespace
