/*
 * Checks sorting of the rows, and that edits and selections made by row reach the right
 * observation. Sorting changes only which observation a row shows: the data stay in record order
 * and the table does not count as changed. Row labels keep the record numbers, so the tests read
 * the order from them, while column labels carry the mark of the sort.
 */
#include <algorithm>
#include <numeric>

#include "support/Selection.h"
#include "table/TableTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Rows : public TableTest {
 protected:
  /// The labels, which count the observations from 1.
  std::vector<int> Order() const {
    std::vector<int> order;
    for (int row = 0; row < table->GetNumberRows(); ++row) {
      order.push_back(std::stoi(table->GetRowLabelValue(row).utf8_string()));
    }
    return order;
  }
};

TEST_F(Rows, SortByEveryTypeOfColumn) {
  // 9.5x is no number and sorts between -1.5 and 9.0. The two large integers would be equal as
  // doubles. A missing date comes before the others, and the blanks before b do not count, so it
  // follows aa.
  const struct {
    FieldBytes field;
    Texts cells;
    std::vector<int> ascending;
  } cases[] = {
      {{"A", 'N', 4, 1}, {"10.0", "9.5x", "-1.5", "9.0"}, {3, 2, 4, 1}},
      {{"A", 'N', 16}, {"9007199254740993", "9007199254740992", "-3"}, {3, 2, 1}},
      {{"A", 'D', 8}, {"20010101", "", "19991231"}, {2, 3, 1}},
      {{"A", 'C', 3}, {"\xC3\xA9 ", "  b", "aa ", "Z  "}, {4, 3, 2, 1}},
  };
  // Taken by value, since the order is reversed below.
  for (auto [field, cells, order] : cases) {
    SCOPED_TRACE(cells[0]);
    OpenColumn(field, cells);
    table->SortByCol(0, true);
    EXPECT_EQ(Order(), order);
    EXPECT_THAT(Labels(), ElementsAre("A >"));

    table->SortByCol(0, false);
    // An exact reversal holds only because no case has equal values.
    std::ranges::reverse(order);
    EXPECT_EQ(Order(), order);
    EXPECT_THAT(Labels(), ElementsAre("A <"));
    EXPECT_FALSE(table->ChangedSinceLastSave());
  }
}

TEST_F(Rows, TextsSortByTheCodesOfTheCharactersShownWhateverTheirFileHoldsThemIn) {
  // By their codes: \u0410, \u0411 (typed, so in UTF-8), \u044F, \u0451; CP1251 has the last
  // before the others, and UTF-8 bytes sort differently from those of any other code page.
  folder.Write("t.cpg", "1251");
  OpenColumn({"A", 'C', 4}, {"\xB8\xE6", "\xFF\xEC\xE0", "", "\xC0\xE8\xF1\xF2"});
  table->SetValue(2, 0, wxString::FromUTF8("\xD0\x91"));
  table->SortByCol(0, true);
  EXPECT_EQ(Order(), (std::vector{4, 3, 2, 1}));
  table->SortByCol(0, false);
  EXPECT_EQ(Order(), (std::vector{1, 2, 3, 4}));
}

TEST_F(Rows, EqualValuesStayInRecordOrder) {
  Texts cells(50, "1");
  cells.resize(100, "0");
  OpenColumn({"A", 'N', 1}, cells);
  std::vector<int> order(100);
  std::iota(order.begin(), order.end(), 1);

  table->SortByCol(0, false);
  EXPECT_EQ(Order(), order);
  table->SortByCol(0, true);
  // The zeros are records 51 to 100, so these come first, each half still in record order.
  std::ranges::rotate(order, order.begin() + 50);
  EXPECT_EQ(Order(), order);
}

TEST_F(Rows, SortByTheFirstPeriodWhicheverIsShown) {
  ASSERT_EQ(OpenPair(), "");
  table->curr_time_step = 1;
  table->SetValue(0, 2, "9");
  table->SortByCol(2, false);
  // By the period shown, 9 would be on top in descending order.
  EXPECT_THAT(Shown(2), ElementsAre("4", "9"));
  EXPECT_EQ(Labels()[2], "POP (2002) <");
}

TEST_F(Rows, EditsAndSelectionsReachTheObservationInTheRow) {
  OpenColumn({"A", 'N', 1}, {"0", "1", "2", "3", "4", "5"});
  table->SortByDefaultAscending();
  // Row 0 now shows the last record, so the 9 goes to observation 5. Row 6 does not exist, and
  // writing to it changes nothing.
  table->SetValue(0, 0, "9");
  table->SetValue(6, 0, "8");
  EXPECT_THAT(table->GetColDataForTime(0, 0), ElementsAre(0, 1, 2, 3, 4, 9));

  for (const int row : {0, 1, 3}) table->Select(row);
  table->Deselect(1);
  // Rows 0, 1 and 3 are observations 5, 4 and 2, and row 1 is deselected again.
  EXPECT_THAT(Selected(*selection), ElementsAre(2, 5));

  table->SortByCol(0, false);
  table->MoveSelectedToTop();
  // The selected observations 2 and 5 come first, the others follow in record order, and the sort
  // mark is gone.
  EXPECT_THAT(Order(), ElementsAre(3, 6, 1, 2, 4, 5));
  EXPECT_THAT(Labels(), ElementsAre("A"));

  table->SelectOnlyRow(3);
  EXPECT_THAT(Selected(*selection), ElementsAre(1));
  for (const int row : {1, 3}) {
    // The pointer releases the reference that GetAttr hands over.
    const wxGridCellAttrPtr attr(table->GetAttr(row, 0, wxGridCellAttr::Any));
    EXPECT_EQ(attr->GetBackgroundColour(),
              row == 3 ? wxColour(230, 220, 40) : wxColour(255, 255, 255));
  }
  table->ClearSelection();
  EXPECT_THAT(Selected(*selection), IsEmpty());
}

}  // namespace
