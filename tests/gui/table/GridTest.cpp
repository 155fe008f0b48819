/*
 * Attaches a wxGrid to a table of two rows and four numeric columns, and checks that both agree on
 * columns, colours and edits. The fixture opens the DBF before it hands the table to the grid.
 * Changes then go through either side, and the results are read back from the table, the grid or
 * the files written.
 */
#include <wx/frame.h>
#include <wx/grid.h>

#include "table/CsvExport.h"
#include "table/TableTest.h"

namespace {

using testing::ElementsAre;

/// What the table does with a grid attached.
class Grid : public TableTest {
 protected:
  Grid() {
    OpenDbf(DbfBytes({{"A", 'N', 1}, {"B", 'N', 1}, {"C", 'N', 1}, {"D", 'N', 1}},
                     {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}}));
    // SetTable does not take ownership by default. The frame, and the grid with it, is destroyed
    // before the members of the base class, so the grid never outlives its table.
    grid->SetTable(table.get());
  }

  wxFrame frame{nullptr, wxID_ANY, ""};
  wxGrid* const grid = new wxGrid(&frame, wxID_ANY);
};

TEST_F(Grid, ColumnsKeepTheUsersOrderThroughChangesAndIntoFiles) {
  grid->SetColPos(3, 0);
  EXPECT_THAT(table->FillNumericNameList(), ElementsAre("D", "A", "B", "C"));
  // The argument is the column's own index, not its place on screen: D is shown first, yet A goes.
  // InsertCol below counts places as shown, so 1 puts N right after D.
  table->DeleteCol(0);
  EXPECT_THAT(table->FillNumericNameList(), ElementsAre("D", "B", "C"));
  table->InsertCol(1, {"N", ColType::integer, 1});
  EXPECT_THAT(table->FillNumericNameList(), ElementsAre("D", "N", "B", "C"));

  EXPECT_EQ(Written(), DbfBytes({{"D", 'N', 1}, {"N", 'N', 1}, {"B", 'N', 1}, {"C", 'N', 1}},
                                {{"4", "0", "2", "3"}, {"8", "0", "6", "7"}}));
  EXPECT_EQ(ExportTableToCsv(*table, folder.Path("t.csv"), true), "");
  EXPECT_EQ(folder.Read("t.csv"), "D,N,B,C\n4,0,2,3\n8,0,6,7\n");

  while (table->DeleteCol(0)) continue;
  // A table emptied of its columns must still accept a new one.
  EXPECT_TRUE(table->InsertCol(0, {"ONLY", ColType::integer, 1}));
  EXPECT_THAT(table->FillColIdMap(), ElementsAre(0));
}

TEST_F(Grid, AColumnWithAFormatIsColouredRowByRow) {
  table->InsertCol(0, {"X", ColType::real, 8, 4, 2});
  table->Select(1);
  EXPECT_EQ(grid->GetCellBackgroundColour(1, 0), wxColour(230, 220, 40));
  EXPECT_EQ(grid->GetCellBackgroundColour(0, 0), *wxWHITE);

  // Drawn from the table's text, right-aligned: the toolkit's float renderer would write the double
  // again.
  const wxGridCellRendererPtr renderer(grid->GetCellRenderer(1, 0));
  EXPECT_EQ(dynamic_cast<wxGridCellFloatRenderer*>(renderer.get()), nullptr);
  int horizontal = 0;
  int vertical = 0;
  grid->GetCellAlignment(1, 0, &horizontal, &vertical);
  EXPECT_EQ(horizontal, wxALIGN_RIGHT);
}

TEST_F(Grid, AnEditInProgressLandsInItsOwnColumn) {
  frame.Show();
  grid->SetGridCursor(0, 1);
  grid->EnableCellEditControl();
  const wxGridCellEditorPtr editor(grid->GetCellEditor(0, 1));
  dynamic_cast<wxTextCtrl&>(*editor->GetWindow()).SetValue("9");

  // B moves from index 1 to 0 while its editor is open. The 9 must follow it into row 0, giving 9
  // and 6, and leave C, now at index 1, with 3 and 7.
  table->DeleteCol(0);
  grid->DisableCellEditControl();
  EXPECT_THAT(Shown(0), ElementsAre("9", "6"));
  EXPECT_THAT(Shown(1), ElementsAre("3", "7"));
}

}  // namespace
