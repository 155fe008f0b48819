/*
 * Checks the joining of several plain columns into one time-variant column, with one source column
 * for each period. The fixture makes a project of two periods and appends columns whose types and
 * decimals differ, each filled with its own index so that values can be traced back to their
 * source. `IsGroupable` answers for one column at a time, while `GroupIntoTimeVariant` does the
 * whole change and returns an empty text or the reason for refusing. A refusal has to leave the
 * columns as they were.
 */
#include <gmock/gmock.h>

#include "support/GridProject.h"
#include "table/TimeVariantGrouping.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class TimeVariantGrouping : public testing::Test {
 protected:
  // The project starts with four columns, so A is column 4 and is filled with 4.0, B with 5.0, and
  // so on. The four values in each are one for every cell of the 2 by 2 grid.
  TimeVariantGrouping() {
    for (const auto& [name, type, length, decimals] : kColumns) {
      const int col = table.GetNumberCols();
      EXPECT_TRUE(table.InsertCol(col, {name, type, length, decimals, decimals}));
      table.Column(col).SetFromDoubleVec(std::vector<double>(4, col));
    }
  }

  std::vector<wxString> Names() const {
    std::vector<wxString> names;
    for (int col = 0; col < table.GetNumberCols(); ++col) names.push_back(table.GetColName(col));
    return names;
  }

  struct Column {
    const char* name;
    ColType type;
    int length;
    int decimals;
  };
  static constexpr Column kColumns[] = {{"A", ColType::real, 20, 4},
                                        {"B", ColType::real, 20, 4},
                                        {"C", ColType::real, 20, 2},
                                        {"I", ColType::integer, 20, 0},
                                        {"J", ColType::integer, 20, 3}};

  // Declared before `project` and `table`, since members are made in this order and destroyed in
  // reverse: the folder has to outlive the project made in it.
  const TempFolder folder;
  // POLYID, AREA, PERIMETER and POP, of two periods from 2000 in the field YEAR.
  const std::unique_ptr<Project> project =
      GridProject(folder, 2, 2, {{"POP", {{1, 2, 3, 4}, {5, 6, 7, 8}}}});
  DbfGridTableBase& table = *project->GetGridBase();
};

TEST_F(TimeVariantGrouping, MakesOneColumnOfPeriodsInTheListedOrder) {
  // Adding the fixture's columns may have marked the table as changed; clearing that here leaves
  // the grouping as the only cause of the mark checked below.
  table.SetChangedSinceLastSave(false);
  // The name is trimmed and put in capitals, so "  pop2 " becomes POP2. The list gives the
  // periods: B fills period 0 and A period 1, although A stands first in the table.
  EXPECT_EQ(GroupIntoTimeVariant(table, {"B", "A"}, "  pop2 "), "");
  EXPECT_THAT(Names(), ElementsAre("POLYID", "AREA", "PERIMETER", "POP", "C", "I", "J", "POP2"));
  const int col = table.FindColId("POP2");
  EXPECT_TRUE(table.IsColTimeVariant(col));
  EXPECT_EQ(table.GetColDecimals(col), 4);
  // B was the fifth column and A the fourth when they were made.
  EXPECT_THAT(table.GetColDataForTime(col, 0), testing::Each(5.0));
  EXPECT_THAT(table.GetColDataForTime(col, 1), testing::Each(4.0));
  EXPECT_TRUE(table.ChangedSinceLastSave());

  // Integers have no decimals, whatever they claim.
  EXPECT_EQ(GroupIntoTimeVariant(table, {"I", "J"}, "N"), "");
  EXPECT_EQ(table.GetColDecimals(table.FindColId("N")), 0);
}

TEST_F(TimeVariantGrouping, TakesOnlyColumnsThatAgree) {
  const int a = table.FindColId("A");
  EXPECT_TRUE(IsGroupable(table, table.FindColId("B"), a));
  EXPECT_FALSE(IsGroupable(table, table.FindColId("C"), a));
  EXPECT_FALSE(IsGroupable(table, table.FindColId("I"), a));
  EXPECT_TRUE(IsGroupable(table, table.FindColId("J"), table.FindColId("I")));
  EXPECT_FALSE(IsGroupable(table, table.FindColId("POLYID"), DbfGridTableBase::kNoColumn));
  // With `kNoColumn` there is nothing to agree with, so POP is refused for itself: it already
  // varies over time.
  EXPECT_FALSE(IsGroupable(table, table.FindColId("POP"), DbfGridTableBase::kNoColumn));
}

TEST_F(TimeVariantGrouping, RefusesAndLeavesTheTableAsItWas) {
  const std::vector<wxString> before = Names();
  const struct {
    std::vector<wxString> columns;
    const char* name;
    const char* error;
  } cases[] = {
      {{"A", "B"}, "2POP", "\"2POP\" is an invalid field name."},
      {{"A", "B"}, "c", "C already exists in the Table."},
      // The time table's own fields are hidden, but taken.
      {{"A", "B"}, "year", "YEAR already exists in the Table."},
      {{"A", "C"}, "X", "An error occurred while copying"},
      {{"POLYID", "I"}, "X", "An error occurred while copying"},
      {{"A"}, "X", "An error occurred while copying"},
  };
  for (const auto& [columns, name, error] : cases) {
    EXPECT_THAT(GroupIntoTimeVariant(table, columns, name).utf8_string(), HasSubstr(error)) << name;
    EXPECT_EQ(Names(), before) << name;
  }
}

}  // namespace
