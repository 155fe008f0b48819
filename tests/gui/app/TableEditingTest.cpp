/*
 * Runs table commands of the whole program against small files that each test writes, then
 * compares the cells with values worked out by hand. Every answer to a dialog, file prompt or
 * message is queued first, and the command or button that opens it comes after, so the queueing
 * code often stands above the step it answers. Dialogs opened from within a dialog are queued
 * inside the outer dialog's callback in the same way. Results are read back through CellsOf, as
 * values in record order, or through Shown, as text in the order of the grid's rows.
 */
#include <gmock/gmock.h>
#include <wx/notebook.h>

#include "support/FileBytes.h"
#include "support/GridProject.h"
#include "support/TableCells.h"
#include "support/gui/Forms.h"
#include "support/gui/Input.h"
#include "support/gui/ProgramTest.h"
#include "ui/Controls.h"
#include "views/framework/TemplateFrame.h"

using std::nullopt;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using Cells = TableCells;

class TableEditing : public ProgramTest {
 protected:
  // The cells come in record order, even after rows were moved in the grid; an undefined cell is
  // nullopt.
  static Cells CellsOf(const wxString& column, int period = 0) {
    return CellsOfColumn(Table(), column, period);
  }

  /// The column's cells as the grid shows them, from the top row down.
  static std::vector<std::string> Shown(const wxString& column) {
    const int col = Table().FindColId(column);
    std::vector<std::string> texts;
    for (int row = 0; row < Table().GetNumberRows(); ++row) {
      texts.push_back(Table().GetValue(row, col).utf8_string());
    }
    return texts;
  }

  // Only queues the answers, so it must run before the press that opens "Add Variable". An empty
  // type or position leaves the dialog's own choice as it is.
  static void AddVariable(const wxString& name, const wxString& type = {},
                          const wxString& before = {}) {
    // The callback runs after this function has returned, so it holds copies of the three strings.
    ScriptedUser::Get().ExpectDialog("Add Variable", [=](wxDialog& dialog) {
      TypeText(dialog, "ID_TEXT_NEW_NAME", name);
      if (!type.empty()) ChooseItem(dialog, "ID_CHOICE_TYPE", type);
      if (!before.empty()) ChooseItem(dialog, "ID_CHOICE_INSERT_POS", before);
      PressButton(dialog, "wxID_OK");
    });
  }

  /// Every page has a button "Add Variable" of the same name.
  static void AddResult(wxDialog& dialog, const wxString& name) {
    AddVariable(name);
    PressButton(*FindControl<wxNotebook>(dialog, "ID_NOTEBOOK").GetCurrentPage(), "ID_ADD_COLUMN");
  }

  // In the calculation dialog, page 1 holds the unary operators, page 2 the binary ones and page 3
  // the lag.
  static void ShowPage(wxDialog& dialog, int page) {
    FindControl<wxNotebook>(dialog, "ID_NOTEBOOK").SetSelection(page);
  }

  /// The other file of a merge: ID as given, X ten times that, and DAY in January 2001.
  wxString OtherTable(const std::vector<int>& ids) {
    std::vector<RowBytes> rows;
    for (const int id : ids) {
      // Id 3 becomes the row 3, 30, 20010103. Ids must have one digit, or the date would outgrow
      // its eight characters.
      rows.push_back({std::to_string(id), std::to_string(id * 10), "2001010" + std::to_string(id)});
    }
    return folder.Write("other.dbf",
                        DbfBytes({{"ID", 'N', 3}, {"X", 'N', 4}, {"DAY", 'D', 8}}, rows));
  }

  // Merges X and DAY by ID. `button` is the one that ends the dialog: "wxID_OK" if the merge
  // succeeds, another if the dialog stays open after an error.
  void Merge(const wxString& path, const std::function<void()>& expect_outcome,
             const char* button) {
    user.ExpectDialog("Merge - zones", [=, this](wxDialog& dialog) {
      EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
      user.ExpectFile("DBF File To Merge", path);
      PressButton(dialog, "ID_OPEN_BUTTON");
      ChooseItem(dialog, "ID_CURRENT_KEY_CHOICE", "ID");
      ChooseItem(dialog, "ID_IMPORT_KEY_CHOICE", "ID");
      for (const char* field : {"X", "DAY"}) {
        ChooseItem(dialog, "ID_EXCLUDE_LIST", field);
        PressButton(dialog, "ID_INC_ONE_BUTTON");
      }
      // The message appears while OK is being handled, so it has to be expected before the press.
      expect_outcome();
      PressButton(dialog, "wxID_OK");
      // After a successful merge OK has already closed the dialog, and a second press would find
      // nothing to act on.
      if (wxString(button) != "wxID_OK") PressButton(dialog, button);
    });
    Command("ID_NEW_TABLE_MERGE_TABLE_DATA");
  }
};

TEST_F(TableEditing, SelectsARangeAndSavesTheSelectionIntoTheRightColumn) {
  OpenDbf(folder.Write("values.dbf",
                       DbfBytes({{"NAME", 'C', 2}, {"V", 'N', 3}},
                                {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", ""}})));
  user.ExpectDialog("Selection Dialog", [](wxDialog& dialog) {
    EXPECT_FALSE(IsEnabled(dialog, "ID_SEL_RANGE_BUTTON"));
    ChooseItem(dialog, "ID_FIELD_CHOICE", "V");
    EXPECT_EQ(TextOf(dialog, "ID_FIELD_STATIC_TXT"), "V");
    // Of 1, 2, 3, 4 and an undefined value, only 2 and 3 lie between 1.5 and 3.7, so records b and
    // c are selected.
    TypeText(dialog, "ID_MIN_TEXT", "1.5");
    TypeText(dialog, "ID_MAX_TEXT", "3.7");
    PressButton(dialog, "ID_SEL_RANGE_BUTTON");
    PressButton(dialog, "wxID_CLOSE");
  });
  Command("ID_NEW_TABLE_RANGE_SELECTION");
  EXPECT_THAT(OpenProject().GetHighlightState()->GetHighlight(),
              ElementsAre(false, true, true, false, false));

  const wxGrid& grid = ShowTable();
  Command("ID_NEW_TABLE_MOVE_SELECTED_TO_TOP");
  std::vector<std::string> rows;
  for (int row = 0; row < grid.GetNumberRows(); ++row) {
    rows.push_back(grid.GetRowLabelValue(row).utf8_string());
  }
  // Row labels keep the record numbers: the selected 2 and 3 come first, and the others follow in
  // their old order.
  EXPECT_THAT(rows, ElementsAre("2", "3", "1", "4", "5"));

  user.ExpectDialog("Save Selection", [](wxDialog& dialog) {
    ChooseItem(dialog, "ID_SAVE_FIELD_CHOICE", "V");
    // S goes in before V and shifts V's position by one. The target must still be V afterwards, or
    // the selection would be written into the new column.
    AddVariable("S", "string (eg New York)", "V");
    PressButton(dialog, "ID_ADD_FIELD");
    EXPECT_EQ(TextOf(dialog, "ID_SAVE_FIELD_CHOICE"), "V");
    ScriptedUser::Get().ExpectMessage("Success", "Values assigned to target field successfully.");
    PressButton(dialog, "ID_APPLY_SAVE_BUTTON");
  });
  Command("ID_SAVE_SELECTED_TO_COLUMN");
  // V now holds 1 for the selected records and 0 for the rest, including the one that was
  // undefined. The moved rows do not disturb this: b and c are still records 2 and 3.
  EXPECT_EQ(CellsOf("V"), (Cells{0, 1, 1, 0, 0}));
  EXPECT_THAT(Shown("S"), ElementsAre("", "", "", "", ""));
  EXPECT_THAT(Shown("NAME"), ElementsAre(" b", " c", " a", " d", " e"));
}

TEST_F(TableEditing, MergesByKeyIntoAPlottedLayer) {
  LayerBytes layer = SquaresLayer(1, 3);
  // The ids are out of order, so that a merge by position would give other results than one by
  // key.
  layer.dbf = DbfBytes({{"ID", 'N', 3}}, {{"3"}, {"1"}, {"2"}});
  OpenShapefile(layer.WriteTo(folder, "zones"));
  ASSERT_EQ(wxTopLevelWindows.size(), 3u) << "the main window, the table and a map";

  // Id 4 stands where the table has 3, so the merge is refused, and the table must keep its single
  // column and count as unchanged.
  Merge(
      OtherTable({1, 2, 4}),
      [this] { user.ExpectMessage("Error", HasSubstr("do not match exactly")); }, "wxID_CLOSE");
  EXPECT_THAT(Shown("ID"), ElementsAre("3", "1", "2"));
  EXPECT_EQ(Table().GetNumberCols(), 1);
  EXPECT_FALSE(Table().ChangedSinceLastSave());

  Merge(
      OtherTable({1, 2, 3}),
      [this] { user.ExpectMessage("Success", "File merged into Table successfully."); }, "wxID_OK");
  // Record 1 has ID 3 and so gets 30; matching by position would have given 10, 20, 30.
  EXPECT_EQ(CellsOf("X"), (Cells{30, 10, 20}));
  EXPECT_THAT(Shown("DAY"), ElementsAre("2001 01 03", "2001 01 01", "2001 01 02"));
  EXPECT_TRUE(IsCommandEnabled("ID_SAVE_PROJECT"));
}

TEST_F(TableEditing, CalculatesLagsAndUndefinedValuesThatSurviveSaving) {
  const wxString grid = WriteGrid(folder, 3, 3);
  OpenShapefile(grid);
  // Each pair of lines gives an id with its number of neighbours, then the neighbours: cell 4 has
  // the three neighbours 1, 5 and 7.
  const wxString rook = folder.Write(
      "rook.gal",
      "0 9 grid POLYID\n1 2\n2 4\n2 3\n1 3 5\n3 2\n2 6\n4 3\n1 5 7\n5 4\n2 4 6 8\n6 3\n3 5 9\n"
      "7 2\n4 8\n8 3\n5 7 9\n9 2\n6 8\n");

  user.ExpectDialog("Variable Calculation", [&](wxDialog& dialog) {
    ShowPage(dialog, 3);
    user.ExpectDialog("Select Weights", [&](wxDialog& select) {
      Tick(select, "IDC_RADIO_OPENWEIGHT2");
      user.ExpectFile("Input Weights File", rook);
      PressButton(select, "IDC_OPEN_FILEWEIGHT");
      PressButton(select, "wxID_OK");
    });
    PressButton(dialog, "ID_OPEN_WEIGHT");
    AddResult(dialog, "LAG");
    ChooseItem(dialog, "IDC_LAG_OPERAND", "POLYID");
    EXPECT_EQ(TextOf(dialog, "IDC_EDIT6"), "rook.gal is W matrix ==> LAG = W * POLYID");
    PressButton(dialog, "ID_APPLY");

    ShowPage(dialog, 2);
    AddResult(dialog, "D");
    ChooseItem(dialog, "IDC_BINARY_OPERAND1", "POLYID");
    ChooseItem(dialog, "IDC_BINARY_OPERATOR", "SUBTRACT");
    // The blanks round the number are dropped, as the formula below shows. D runs from -4 to 4 and
    // is 0 for cell 5.
    TypeText(dialog, "IDC_BINARY_OPERAND2", " 5 ");
    EXPECT_EQ(TextOf(dialog, "IDC_EDIT5"), "D = POLYID - 5");
    PressButton(dialog, "ID_APPLY");
    AddResult(dialog, "HUGE");
    // 10 to the power of 400 is beyond the range of a double, so every cell of HUGE ends up
    // undefined.
    TypeText(dialog, "IDC_BINARY_OPERAND1", "10");
    ChooseItem(dialog, "IDC_BINARY_OPERATOR", "POWER");
    TypeText(dialog, "IDC_BINARY_OPERAND2", "400");
    PressButton(dialog, "ID_APPLY");

    ShowPage(dialog, 1);
    AddResult(dialog, "INV");
    ChooseItem(dialog, "IDC_UNARY_OPERATOR", "INVERT");
    // The name is typed in lower case and still finds column D. For cell 5 the inverse would be
    // 1/0, which leaves it undefined.
    TypeText(dialog, "IDC_UNARY_OPERAND", "d");
    EXPECT_EQ(TextOf(dialog, "IDC_EDIT1"), "INV = 1/D");
    PressButton(dialog, "ID_APPLY");

    ShowPage(dialog, 3);
    AddResult(dialog, "INV_LAG");
    ChooseItem(dialog, "IDC_LAG_OPERAND", "INV");
    PressButton(dialog, "ID_APPLY");
    PressButton(dialog, "wxID_CANCEL");
  });
  Command("ID_NEW_TABLE_FIELD_CALCULATION");

  // New real columns get fields that hold the digits of their first results.
  const auto expect_near = [](const Cells& actual, const Cells& expected) {
    // A failed ASSERT leaves only this lambda, not the test; it keeps the loop from reading past
    // the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      ASSERT_EQ(actual[i].has_value(), expected[i].has_value()) << i;
      EXPECT_NEAR(actual[i].value_or(0), expected[i].value_or(0), 1e-7) << i;
    }
  };
  // Called before saving and again after reopening, so both states are held to the same numbers.
  const auto expect_results = [&] {
    // A lag is the mean over the neighbours: for cell 4 it is (1 + 5 + 7) / 3 = 13/3.
    expect_near(CellsOf("LAG"), {3, 3, 4, 13.0 / 3, 5, 17.0 / 3, 6, 7, 7});
    expect_near(CellsOf("INV"), {-0.25, 1 / -3.0, -0.5, -1, nullopt, 1, 0.5, 1 / 3.0, 0.25});
    const Cells inv_lag = CellsOf("INV_LAG");
    // The neighbours of odd cells are all even, and INV is defined for each of those.
    for (const int id : {1, 3, 5, 7, 9}) EXPECT_TRUE(inv_lag[id - 1]) << id;
    // Each even cell has cell 5 as a neighbour, and one undefined neighbour makes the whole lag
    // undefined.
    for (const int id : {2, 4, 6, 8}) EXPECT_FALSE(inv_lag[id - 1]) << id;
    EXPECT_EQ(CellsOf("HUGE"), Cells(9, nullopt));
  };
  expect_results();

  // What rounding leaves of a sum that would be 0, 1.4e-17, has more decimals than any field holds.
  user.ExpectMessage("Message",
                     HasSubstr("no field would hold more of them: a real field has at most 20 "
                               "characters and 15 decimals:\nINV_LAG: 1 cell"));
  Command("ID_SAVE_PROJECT");
  // Closing the project first makes the second check read the saved file and not the table in
  // memory.
  Command("ID_CLOSE_ALL");
  OpenShapefile(grid);
  expect_results();
}

}  // namespace
