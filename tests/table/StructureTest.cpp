/*
 * Checks inserting, deleting and copying columns, and what must follow such a change: the sort
 * mark, the changed flag and the notice to observers. A change that is refused returns false and
 * leaves the table as it was. Positions shift with every insertion and deletion, so the column
 * numbers in a test hold only after the steps before them.
 */
#include <cmath>

#include "table/TableTest.h"

namespace {

using testing::ElementsAre;

class Structure : public TableTest, TableStateObserver {
 protected:
  Structure() { state->registerObserver(this); }
  // The state belongs to the base class and outlives this part of the object, so it must not keep
  // a pointer to it.
  ~Structure() override { state->removeObserver(this); }

  void update(TableState*) override { ++notifications; }

  int notifications = 0;
};

TEST_F(Structure, NewColumnsHoldZerosEmptyTextsAndUndefinedDates) {
  OpenColumn({"A", 'N', 1}, {"7"});
  // With one column, only positions 0 and 1 can take a new one.
  EXPECT_FALSE(table->InsertCol(2, {"FAR", ColType::integer, 3}));
  EXPECT_FALSE(table->InsertCol(0, {"PERIODS", ColType::integer, 3, 0, 0, 2}));
  EXPECT_FALSE(table->DeleteCol(1));
  table->notifyColMove();
  EXPECT_FALSE(table->ChangedSinceLastSave());

  EXPECT_TRUE(table->InsertCol(0, {"X", ColType::real, 6, 3, 1}));
  EXPECT_TRUE(table->InsertCol(2, {"DAY", ColType::date, 8}));
  EXPECT_TRUE(table->InsertCol(2, {"a", ColType::string, 2}));
  EXPECT_TRUE(table->InsertCol(4, {"N", ColType::integer, 2, /*decimals=*/3}));
  // One from notifyColMove and one for each of the four insertions; the refused calls send none.
  EXPECT_EQ(notifications, 5);
  EXPECT_TRUE(table->ChangedSinceLastSave());
  EXPECT_EQ(
      Written(),
      DbfBytes({{"X", 'N', 6, 3}, {"A", 'N', 1}, {"a", 'C', 2}, {"DAY", 'D', 8}, {"N", 'N', 2}},
               {{"0.000", "7", "", "", "0"}}));
  EXPECT_THAT(table->FillNumericNameList(), ElementsAre("X", "A", "N"));
  EXPECT_THAT(table->FillIntegerColIdMap(), ElementsAre(1, 4));
  // The search ignores case and outer blanks, and finds A at 1 before a at 2.
  EXPECT_EQ(table->FindColId(" a "), 1);
  EXPECT_EQ(table->FindDuplicateColName(), "A");
}

TEST_F(Structure, TheSortMarkFollowsItsColumn) {
  OpenDbf(SpaceBytes());
  table->SortByCol(1, true);
  table->InsertCol(1, {"NEW", ColType::integer, 3});
  // ID moves from 1 to 2 and back to 1, and the mark must move with it.
  table->DeleteCol(0);
  EXPECT_THAT(Labels(), ElementsAre("NEW", "ID >"));

  table->DeleteCol(1);
  EXPECT_EQ(table->GetSortingCol(), DbfGridTableBase::kNoColumn);
  // Deleting the sorted column drops the mark but does not put the rows back in record order.
  EXPECT_EQ(table->GetRowLabelValue(0), "2");
  EXPECT_EQ(notifications, 3);
}

TEST_F(Structure, TheIdFieldsOfAPairRefuseEveryChangeAndKeepTheirNames) {
  ASSERT_EQ(OpenPair(), "");
  table->InsertCol(0, {"FIRST", ColType::integer, 3});
  table->InsertCol(0, {"GONE", ColType::integer, 3});
  // Removes GONE again, so FIRST stays and the ID fields are no longer where they were on opening.
  table->DeleteCol(0);
  // From here on only refused changes follow, so the flag must stay false.
  table->SetChangedSinceLastSave(false);

  DbfColContainer& id = table->Column(2);
  table->SetValue(0, 2, "5");
  id.SetFromDoubleVec(std::vector<double>{1, 2});
  id.SetUndefined({true, true});
  EXPECT_FALSE(id.ChangeProperties("KEY", 3, 0, 0));
  EXPECT_FALSE(table->CopyColRawData(0, 2, 0));
  EXPECT_FALSE(table->DeleteCol(2));
  EXPECT_FALSE(table->InsertCol(0, {"year", ColType::integer, 3}));
  EXPECT_FALSE(table->Column(0).ChangeProperties("YEAR", 3, 0, 0));

  EXPECT_THAT(Shown(2), ElementsAre("20", "10"));
  EXPECT_FALSE(table->ChangedSinceLastSave());
}

TEST_F(Structure, ACopyIntoAPeriodBringsValuesAndFlags) {
  ASSERT_EQ(OpenPair(DbfBytes({{"DAY", 'D', 8}, {"ID", 'N', 3}, {"X", 'N', 8, 2}},
                              {{"20240305", "20", ""}, {"", "10", ""}})),
            "");
  // NAN makes the cell undefined, a flag the copy has to bring along.
  table->Column(2).SetFromDoubleVec(std::vector<double>{NAN, 1.5});
  table->InsertCol(4, {"DAYS", ColType::date, 8, 0, 0, 2});
  table->InsertCol(5, {"XS", ColType::real, 8, 2, 2, 2});
  table->InsertCol(6, {"FINER", ColType::real, 8, 3, 3, 2});
  table->InsertCol(7, {"WIDER", ColType::real, 9, 2, 2, 2});
  // Column 4 differs in type, 6 in decimals and 7 in width; a raw copy needs all three alike.
  for (const int unlike : {4, 6, 7}) EXPECT_FALSE(table->CopyColRawData(2, unlike, 1));

  ASSERT_TRUE(table->CopyColRawData(0, 4, 1));
  ASSERT_TRUE(table->CopyColRawData(2, 5, 1));
  // The copy went to the second period, so the first keeps its zeros.
  EXPECT_THAT(Shown(5), ElementsAre("0.00", "0.00"));
  table->curr_time_step = 1;
  EXPECT_THAT(Shown(4), ElementsAre("2024 03 05", ""));
  EXPECT_THAT(Shown(5), ElementsAre("", "1.50"));
}

}  // namespace
