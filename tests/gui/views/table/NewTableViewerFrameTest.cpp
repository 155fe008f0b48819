/*
 * Checks the table window from the opening of a file to the bytes written back: column widths,
 * drawn digits, sorting, selection, editing and periods. Tests write a small file into a temporary
 * folder, open it and get the grid from ShowTable(). They then act on the grid with pointer and
 * keys, or on the table behind it, and compare the two. Rows on screen follow the sort order while
 * selections and column data are numbered by record, so many checks turn on keeping these apart.
 * Work that finishes in the event loop is awaited before it is checked.
 */
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "project/ProjectLoading.h"
#include "support/FileBytes.h"
#include "support/Selection.h"
#include "support/TableAsGdalReads.h"
#include "support/TableBytes.h"
#include "support/gui/GridCells.h"
#include "support/gui/ProgramTest.h"
#include "views/table/NewTableViewerFrame.h"

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

// Opens the sample tables and turns cells into pointer positions, edits and expectations about
// what is painted.
class TableView : public ProgramTest {
 protected:
  // By POP the records run 2, 1, 3 (5, 20, 100) and by NAME 3, 1, 2, so either sort differs from
  // the file's order and from its reverse. The blank RATE of Dale is a missing number.
  wxGrid& OpenTowns() {
    OpenDbf(folder.Write(
        "towns.dbf",
        DbfBytes(
            {{"POP", 'N', 5}, {"NAME", 'C', 8}, {"RATE", 'N', 8, 3}},
            {{"20", "Bree    ", "0.125"}, {"5", "Dale    ", ""}, {"100", "Amon    ", "2.500"}})));
    return ShowTable();
  }

  wxGrid& OpenPeriods() {
    MainFrame().SetProjectOpen(
        LoadSpaceTimeProject(
            {folder.Write("a.dbf", SpaceBytes()), folder.Write("a_time.dbf", TimeBytes()), 1, 2, 0})
            .project);
    return ShowTable();
  }

  /// The record numbers from the top row down.
  static wxString RowOrder(const wxGrid& grid) {
    // The labels are joined without a separator, so the result is clear for up to nine rows.
    wxString order;
    for (int row = 0; row < grid.GetNumberRows(); ++row) order += grid.GetRowLabelValue(row);
    return order;
  }

  // Counted from the top left of the whole grid, not of the visible part. Once the grid may be
  // scrolled, the result has to pass through CalcScrolledPosition() before it can be clicked.
  static wxPoint Middle(const wxGrid& grid, int row, int col) {
    const wxRect cell = grid.CellToRect(row, col);
    return cell.GetPosition() + cell.GetSize() / 2;
  }

  /// Real clicks in quick succession would count as triple ones. Column -1 is the corner.
  static void DoubleClickLabel(wxGrid& grid, int col) {
    // The event is handled before the call returns, so the new order can be checked at once
    // without waiting.
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetPosition({col < 0 ? 5 : Middle(grid, 0, col).x, 5});
    (col < 0 ? grid.GetGridCornerLabelWindow() : grid.GetGridColLabelWindow())
        ->HandleWindowEvent(click);
  }

  // The text is not owned, so it must outlive the check, as literals do.
  struct DrawnCell {
    int row;
    int col;
    const char* text;
  };

  /// Whether the cells of a table of eighteen significant digits, more than a double keeps, are
  /// drawn with the digits of their fields, and right-aligned.
  static void ExpectNumbersDrawnAsTheTableWritesThem(wxGrid& grid) {
    ExpectDrawn(grid, {{0, 0, "-12345678.0123456789"},
                       {1, 0, "1.5000000000"},
                       {2, 0, "99999999.9999999999"},
                       {1, 1, "-12"}});
  }

  // A mismatch does not end the test, so one run reports all the cells that differ.
  static void ExpectDrawn(wxGrid& grid, const std::vector<DrawnCell>& cells) {
    for (const auto& [row, col, text] : cells) {
      EXPECT_TRUE(IsDrawnAs(grid, row, col, text))
          << "the cell of " << grid.GetCellValue(row, col) << " is not drawn as " << text;
    }
  }

  // A double would lose these digits: near 100 million its neighbours are about 1.5e-8 apart, so
  // 99999999.9999999999 would turn into 100000000.
  static std::string EighteenDigits() {
    return DbfBytes({{"R", 'N', 20, 10}, {"N", 'N', 4}},
                    {{"-12345678.0123456789", "7"}, {"1.5", "-12"}, {"99999999.9999999999", "0"}});
  }

  /// A double click on the cell, and Return with nothing typed.
  static void EditWithoutTyping(wxGrid& grid, int row, int col) {
    // A cell out of sight cannot be clicked, so it is scrolled into view before its position is
    // taken.
    grid.MakeCellVisible(row, col);
    const wxPoint middle = grid.CalcScrolledPosition(Middle(grid, row, col));
    Click(*grid.GetGridWindow(), middle);
    Click(*grid.GetGridWindow(), middle);
    WaitUntil("the editor of the cell", [&] { return grid.IsCellEditControlEnabled(); });
    PressKey(WXK_RETURN);
    WaitUntil("the editor to close", [&] { return !grid.IsCellEditControlEnabled(); });
  }

  /// Leaves the editor open, with `keys` typed behind its text.
  static void TypeInto(wxGrid& grid, int row, int col, const char* keys) {
    grid.SetGridCursor(row, col);
    grid.EnableCellEditControl();
    // GetCellEditor() hands over a reference that must be released, which the smart pointer does.
    // The cast throws if the editor is not a text field.
    const wxGridCellEditorPtr editor(grid.GetCellEditor(row, col));
    dynamic_cast<wxTextEntry&>(*editor->GetWindow()).AppendText(keys);
  }
};

TEST_F(TableView, ColumnsOpenWideEnoughForTheirNumbersAndLabels) {
  // Ids of five digits, and a date under a short name, only beyond the first ten rows, which are
  // all that the widths are taken from.
  std::vector<RowBytes> rows;
  for (int row = 1; row <= 14; ++row) {
    // Gives 1 to 10, then 18011, 18012, 18013 and 14, so the long ids are in neither the first ten
    // rows nor the last one.
    const std::string id = std::to_string(row <= 10 || row == 14 ? row : 18000 + row);
    rows.push_back({id, "0.5", "-1234567.123456", row <= 10 ? "" : "20241231"});
  }
  OpenDbf(folder.Write(
      "ids.dbf",
      DbfBytes({{"ID", 'N', 6}, {"LONGER_NAME", 'N', 3, 1}, {"X", 'N', 15, 6}, {"D", 'D', 8}},
               rows)));
  wxGrid& grid = ShowTable();
  // The column goes in once the grid is shown, and its values follow later still, so its width
  // cannot come from them. It must already have room for 15 characters.
  ASSERT_TRUE(Table().InsertCol(1, {.name = "ERR_RESIDU", .field_len = 20, .decimals = 9}));
  const int inserted = 1;
  for (int row = 0; row < grid.GetNumberRows(); ++row) {
    grid.SetCellValue(row, inserted, "-1234.123456789");
  }

  // The grid cuts a text that leaves less than a pixel on either side, with an ellipsis.
  const auto width = [&](const wxString& text, const wxFont& font) {
    int x = 0;
    int y = 0;
    grid.GetTextExtent(text, &x, &y, nullptr, nullptr, &font);
    return x + 2;
  };
  for (int col = 0; col < grid.GetNumberCols(); ++col) {
    const wxString label = grid.GetColLabelValue(col);
    EXPECT_LE(width(label, grid.GetLabelFont()), grid.GetColSize(col)) << label;
    for (int row = 0; row < grid.GetNumberRows(); ++row) {
      const wxString text = grid.GetCellValue(row, col);
      EXPECT_LE(width(text, grid.GetDefaultCellFont()), grid.GetColSize(col)) << text;
    }
  }
}

TEST_F(TableView, DrawsTheTextOfATableOpenedAloneRightAligned) {
  OpenDbf(folder.Write("alone.dbf", EighteenDigits()));
  ExpectNumbersDrawnAsTheTableWritesThem(ShowTable());
}

TEST_F(TableView, DrawsANewColumnWithTheDecimalsThatItShows) {
  OpenDbf(folder.Write("alone.dbf", EighteenDigits()));
  wxGrid& grid = ShowTable();
  // Four decimals are kept and two shown, so 1.2345 is drawn as 1.23 and -0.5 is filled up to
  // -0.50.
  ASSERT_TRUE(Table().InsertCol(
      2, {.name = "NEW", .field_len = 10, .decimals = 4, .displayed_decimals = 2}));
  Table().SetValue(0, 2, "1.2345");
  Table().SetValue(1, 2, "-0.5");
  ExpectDrawn(grid, {{0, 2, "1.23"}, {1, 2, "-0.50"}});
}

TEST_F(TableView, DrawsAFieldsDigitsRoundedToTheDecimalsThatItsColumnShows) {
  // The double nearest 2.675 is a little less, and -12345678.0123456789 has more digits than one.
  OpenDbf(folder.Write("fewer.dbf", DbfBytes({{"A", 'N', 20, 10}, {"B", 'N', 20, 10}},
                                             {{"2.675", "-12345678.0123456789"}})));
  wxGrid& grid = ShowTable();
  // Formatting the double would give 2.67, where the digits of the field give 2.68. In B the tenth
  // decimal, a 9, rounds the ninth up from 8 to 9.
  for (const auto& [name, shown] : {std::pair{"A", 2}, std::pair{"B", 9}}) {
    const int col = Table().FindColId(name);
    ASSERT_TRUE(Table().Column(col).ChangeProperties(name, 20, 10, shown));
    // Changing the column's properties is followed by this call, which brings the grid's format
    // for the column into line.
    Table().FormatViewCol(col);
  }
  ExpectDrawn(grid, {{0, 0, "2.68"}, {0, 1, "-12345678.012345679"}});
}

TEST_F(TableView, RoundsAComputedNumberToTheDecimalsShownAsAFilesNumber) {
  // Halves that the doubles hold exactly, or nearly, and a negative number that rounds to zero:
  // the digits of their fields round them half away from zero, as they would after a save.
  const std::vector<std::pair<const char*, const char*>> shown_to_two = {
      {"2.675", "2.68"}, {"0.125", "0.13"}, {"-0.125", "-0.13"}, {"-0.004", "0.00"}};
  const std::vector<std::pair<const char*, const char*>> shown_to_none = {
      {"-0.5", "-1"}, {"2.5", "3"}, {"0.5", "1"}, {"-2.5", "-3"}};
  std::vector<RowBytes> rows;
  for (std::size_t row = 0; row < shown_to_two.size(); ++row) {
    rows.push_back({shown_to_two[row].first, shown_to_none[row].first});
  }
  OpenDbf(folder.Write("halves.dbf", DbfBytes({{"A", 'N', 10, 3}, {"C", 'N', 10, 1}}, rows)));
  wxGrid& grid = ShowTable();
  // Each column again, with the same numbers computed.
  for (const auto& [from, name, shown] : {std::tuple{"A", "B", 2}, std::tuple{"C", "D", 0}}) {
    // The computed column takes the width and stored decimals of the file's column, so the two
    // differ in nothing but where their numbers come from.
    const ColProperties file = Table().Column(Table().FindColId(from)).Properties();
    ASSERT_TRUE(
        Table().InsertCol(Table().GetNumberCols(),
                          {.name = name, .field_len = file.field_len, .decimals = file.decimals}));
    std::vector<double> numbers;
    // Compared as a std::string, because two const char* would be compared by address.
    for (const auto& cells : from == std::string("A") ? shown_to_two : shown_to_none) {
      numbers.push_back(std::stod(cells.first));
    }
    Table().Column(Table().FindColId(name)).SetFromDoubleVec(numbers);
    for (const char* column : {from, name}) {
      const int col = Table().FindColId(column);
      ASSERT_TRUE(
          Table().Column(col).ChangeProperties(column, file.field_len, file.decimals, shown));
      Table().FormatViewCol(col);
    }
  }
  std::vector<DrawnCell> cells;
  for (int row = 0; row < std::ssize(rows); ++row) {
    // The computed columns were appended, so the order is A, C, B, D: 0 and 2 hold the first list
    // of numbers, 1 and 3 the second.
    for (const int col : {0, 2}) cells.push_back({row, col, shown_to_two[row].second});
    for (const int col : {1, 3}) cells.push_back({row, col, shown_to_none[row].second});
  }
  ExpectDrawn(grid, cells);
}

TEST_F(TableView, DrawsTheTextOfALayersTableRightAligned) {
  // Three points, one for each record of the table.
  OpenShapefile(
      LayerBytes(1, {PointBytes({0, 0}), PointBytes({1, 1}), PointBytes({2, 2})}, EighteenDigits())
          .WriteTo(folder, "l"));
  ExpectNumbersDrawnAsTheTableWritesThem(ShowTable());
}

TEST_F(TableView, DoubleClicksOnLabelsGoRoundTheOrders) {
  wxGrid& grid = OpenTowns();
  // The steps build on one another. A column goes from ascending to descending to the file's
  // order, and the corner reverses the file's order or drops a sort. The label checked is that of
  // POP, so sorting by NAME leaves it without a mark.
  const struct {
    int col;
    const char* order;
    const char* label;
  } steps[] = {
      {0, "213", "POP >"}, {0, "312", "POP <"}, {0, "123", "POP"},   {-1, "321", "POP"},
      {-1, "123", "POP"},  {1, "312", "POP"},   {0, "213", "POP >"}, {-1, "123", "POP"},
  };
  for (const auto& [col, order, label] : steps) {
    DoubleClickLabel(grid, col);
    EXPECT_EQ(RowOrder(grid), order);
    EXPECT_EQ(grid.GetColLabelValue(0), label);
  }
}

TEST_F(TableView, RowLabelsSelectTheirObservations) {
  wxGrid& grid = OpenTowns();
  // Sorted by POP, the rows show observations 1, 0 and 2, so a row taken for its record number
  // would fail below.
  DoubleClickLabel(grid, 0);
  const auto click = [&](int row, int modifiers) {
    Click(*grid.GetGridRowLabelWindow(), {10, Middle(grid, row, 0).y}, wxMOUSE_BTN_LEFT, modifiers);
    return Selected(*OpenProject().GetHighlightState());
  };
  EXPECT_THAT(click(0, wxMOD_NONE), ElementsAre(1));
  // Shift toggles the clicked row alone: observation 0 in the row between stays out, and a second
  // such click takes observation 1 away again. A plain click replaces the whole selection.
  EXPECT_THAT(click(2, wxMOD_SHIFT), ElementsAre(1, 2));
  EXPECT_THAT(click(0, wxMOD_SHIFT), ElementsAre(2));
  EXPECT_THAT(click(1, wxMOD_NONE), ElementsAre(0));
  EXPECT_EQ(grid.GetCellBackgroundColour(1, 2), wxColour(230, 220, 40));
}

TEST_F(TableView, RepaintsTheRowsThatFlipWhereverTheyAreShown) {
  OpenDbf(folder.Write("zones.dbf", SquaresLayer(10, 10).dbf));
  wxGrid& grid = ShowTable();
  Table().SortByDefaultAscending();
  grid.MakeCellVisible(99, 0);
  const wxPoint last_row = grid.CalcScrolledPosition(Middle(grid, 99, 0));

  bool is_repainted = false;
  wxWindow& cells = *grid.GetGridWindow();
  // IsExposed() has meaning only while a paint event is handled. Skipping the event lets the grid
  // paint as usual.
  const auto note = [&](wxPaintEvent& event) {
    is_repainted |= cells.IsExposed(last_row);
    event.Skip();
  };
  cells.Bind(wxEVT_PAINT, note);
  grid.Refresh();
  // The full repaint has to be over first, or it could be taken for the answer to the first delta.
  WaitUntil([&] { return is_repainted; });
  // Both deltas flip observation 0, first on and then off, and each must bring a paint of the
  // bottom row.
  for (const auto& [on, off] : {std::pair{0, 1}, {1, 0}}) {
    is_repainted = false;
    OpenProject().GetHighlightState()->SendDelta({on}, {off});
    WaitUntil([&] { return is_repainted; });
  }
  // The handler refers to local variables, so it must be gone before they are.
  cells.Unbind(wxEVT_PAINT, note);
}

TEST_F(TableView, AnEditThatChangesNothingLeavesEveryDigitOfItsCell) {
  // As GDAL writes them: reals of more digits than a double holds, whole numbers at the ends of 64
  // bits, a date and a text.
  const std::vector<FieldBytes> fields = {
      {"R", 'N', 20, 10}, {"W", 'N', 30, 10}, {"N", 'N', 20}, {"D", 'D', 8}, {"T", 'C', 6}};
  // The whole numbers in N are the least and the greatest of a signed 64-bit integer. As doubles,
  // the greatest would turn into 9223372036854775808.
  std::vector<RowBytes> rows = {
      {"99999999.9999999999", "9999999999999999999.9999999999", "-9223372036854775808", "20200131",
       "Bree  "},
      {"-12345678.0123456789", "1.5000000000", "9223372036854775807", "19991231", "Dale  "}};
  OpenDbf(folder.Write("digits.dbf", DbfBytes(fields, rows)));
  wxGrid& grid = ShowTable();
  for (int row = 0; row < grid.GetNumberRows(); ++row) {
    for (int col = 0; col < grid.GetNumberCols(); ++col) EditWithoutTyping(grid, row, col);
  }
  EXPECT_FALSE(Table().ChangedSinceLastSave());

  // What is typed keeps as many digits as its field holds, which are then the cell's: the save
  // loses none, and says nothing.
  TypeOver(grid, 1, 1, "1234567890123456789.0123456789");
  // Twenty decimals are typed for a field of ten, so 0.1234567890 is kept and saved.
  TypeOver(grid, 1, 0, "0.12345678901234567890");
  rows[1][1] = "1234567890123456789.0123456789";
  rows[1][0] = "0.1234567890";
  Command("ID_SAVE_PROJECT");
  // A dBase header carries the date of the last update, so both sides pass through Undated()
  // before their bytes are compared.
  EXPECT_EQ(Undated(folder.Read("digits.dbf")), Undated(DbfBytes(fields, rows)));
  ExpectGdalReadsAsShown(Table(), folder.Path("digits.dbf"), {.wide_integers = {"N"}});
}

TEST_F(TableView, WhatIsTypedReachesTheCellThatWasOpened) {
  wxGrid& grid = OpenTowns();
  // Opening a second editor and then sorting both end an edit with nothing typed, which must not
  // count as a change.
  TypeInto(grid, 0, 1, "");
  TypeInto(grid, 1, 2, "");
  DoubleClickLabel(grid, -1);
  EXPECT_FALSE(IsCommandEnabled("ID_SAVE_PROJECT"));

  // The corner has reversed the rows, so the top one is now Amon. The next double click restores
  // the file's order while the editor is open, and the text must reach Amon and not Bree, who
  // takes over that row.
  TypeInto(grid, 0, 1, " Sul");
  DoubleClickLabel(grid, -1);
  EXPECT_THAT(Table().Column(1).GetTrimmedTexts(), ElementsAre("Bree", "Dale", "Amon Sul"));
  EXPECT_TRUE(IsCommandEnabled("ID_SAVE_PROJECT"));

  TypeInto(grid, 1, 2, "1.5");
  // Raising another window takes the focus from the editor, which must store its text and not drop
  // it. Dale had no RATE, so the typed text is the whole value.
  MainFrame().Raise();
  WaitUntil([&] { return !grid.IsCellEditControlEnabled(); });
  EXPECT_THAT(Table().GetColDataForTime(2, 0), ElementsAre(0.125, 1.5, 2.5));
}

TEST_F(TableView, AWholeNumberBeyond64BitsIsRefusedOnceTheEditEnds) {
  OpenDbf(folder.Write("big.dbf", DbfBytes({{"BIG", 'N', 20}}, {{"7"}, {"8"}})));
  wxGrid& grid = ShowTable();
  // The text goes behind the 7 in the cell. The 20 digits fit the field, but the number is above
  // 9223372036854775807.
  TypeInto(grid, 0, 0, "2345678901234567890");
  user.ExpectMessage("Error", testing::HasSubstr("72345678901234567890 is beyond what 64 bits"));
  grid.DisableCellEditControl();
  // The message comes after the call that ends the edit, so it has to be awaited before the cell
  // is read.
  WaitUntil([&] { return !user.HasExpectations(); });
  EXPECT_EQ(grid.GetCellValue(0, 0), "7");

  // The grid still takes the next edit.
  TypeInto(grid, 1, 0, "1");
  grid.DisableCellEditControl();
  EXPECT_EQ(grid.GetCellValue(1, 0), "81");
}

TEST_F(TableView, ATextThatIsNoNumberOrDateKeepsTheCellAndIsToldOnceTheEditHasEnded) {
  OpenDbf(folder.Write(
      "days.dbf", DbfBytes({{"RATE", 'N', 8, 3}, {"DAY", 'D', 8}}, {{"   0.125", "20200131"}})));
  wxGrid& grid = ShowTable();
  // The grid tells that it has changed a cell once it is done with the edit.
  int ended = 0;
  grid.Bind(wxEVT_GRID_CELL_CHANGED, [&](wxGridEvent& event) {
    ++ended;
    event.Skip();
  });
  const struct {
    int col;
    const char* typed;
    const char* why;
  } cases[] = {
      {0, "12..5", "is no number"},
      {0, "-", "is no number"},
      {1, "20201305", "is no day of the calendar"},
      {1, "2021-02-29", "is no day of the calendar"},
  };
  for (const auto& [col, typed, why] : cases) {
    // Taken before the edit so that the check inside the box can tell whether the grid had already
    // announced this very edit.
    const int before = ended;
    user.ExpectShownMessage(
        "Error",
        AllOf(testing::HasSubstr(std::string("\"") + typed + "\" typed into"),
              testing::HasSubstr(why), testing::EndsWith("so the cell keeps its value.")),
        [&](wxDialog&) { EXPECT_EQ(ended, before + 1) << "the box opened inside the edit"; });
    TypeOver(grid, 0, col, typed);
    WaitUntil("the box to close", [&] { return !user.HasExpectations(); });
  }
  EXPECT_EQ(grid.GetCellValue(0, 0), "0.125");
  EXPECT_EQ(grid.GetCellValue(0, 1), "2020 01 31");
  EXPECT_FALSE(IsCommandEnabled("ID_SAVE_PROJECT"));

  // Each form of a date that a CSV file may hold, and a real rounded by its digits, as saved.
  TypeOver(grid, 0, 1, "2024-02-29");
  EXPECT_EQ(grid.GetCellValue(0, 1), "2024 02 29");
  TypeOver(grid, 0, 1, "2020/01/05");
  EXPECT_EQ(grid.GetCellValue(0, 1), "2020 01 05");
  TypeOver(grid, 0, 0, "2.6785");
  EXPECT_EQ(grid.GetCellValue(0, 0), "2.679");
  Command("ID_SAVE_PROJECT");
  EXPECT_EQ(Undated(folder.Read("days.dbf")),
            Undated(DbfBytes({{"RATE", 'N', 8, 3}, {"DAY", 'D', 8}}, {{"   2.679", "20200105"}})));
  ExpectGdalReadsAsShown(Table(), folder.Path("days.dbf"), {});
}

TEST_F(TableView, AnEmptiedNumberIsMissingAndEscapeKeepsTheOldOne) {
  wxGrid& grid = OpenTowns();
  const auto clear_and_leave = [&](int row, int key) {
    grid.SetGridCursor(row, 0);
    grid.SetFocus();
    // F2 opens the editor, Backspace empties it and the last key leaves it. The wait after a key
    // expects an open editor, except after the last, so no key is sent too early.
    for (const int pressed : {int{WXK_F2}, int{WXK_BACK}, key}) {
      PressKey(pressed);
      WaitUntil([&] { return grid.IsCellEditControlEnabled() == (pressed != key); });
    }
  };
  clear_and_leave(0, WXK_RETURN);
  clear_and_leave(2, WXK_ESCAPE);
  // Return stores the empty text as a missing number, not as zero, while Escape leaves 100 in the
  // third row.
  EXPECT_THAT(Table().GetColUndefined(0, 0), ElementsAre(true, false, false));
  EXPECT_EQ(grid.GetCellValue(2, 0), "100");
}

TEST_F(TableView, TheLastOfAMillionRowsCanBeSelected) {
  constexpr int kRows = 1'000'000;
  OpenDbf(folder.Write("long.dbf", DbfBytes({{"V", 'N', 1}}, std::vector<RowBytes>(kRows, {"7"}))));
  wxGrid& grid = ShowTable();
  grid.GoToCell(kRows - 1, 0);
  // The row lies millions of pixels down the grid, so the scrolled position must come out exact
  // for the click to hit it.
  const int y = grid.CalcScrolledPosition(Middle(grid, kRows - 1, 0)).y;
  Click(*grid.GetGridRowLabelWindow(), {10, y});
  EXPECT_THAT(Selected(*OpenProject().GetHighlightState()), ElementsAre(kRows - 1));
}

TEST_F(TableView, ClosingOnlyHidesIt) {
  wxGrid& grid = OpenTowns();
  DoubleClickLabel(grid, 0);
  // False means that the close was vetoed: the frame is hidden but lives on, which is why the same
  // grid returns below with its sort.
  EXPECT_FALSE(NewTableViewerFrame::Of(OpenProject())->Close());
  EXPECT_FALSE(grid.IsShownOnScreen());
  EXPECT_EQ(MainFrame().GetTitle(), "Plexa");

  EXPECT_EQ(&ShowTable(), &grid);
  EXPECT_EQ(RowOrder(grid), "213");
}

TEST_F(TableView, ADraggedColumnIsAnnouncedInItsNewPlace) {
  struct Listener : TableStateObserver {
    // Reads the order during the notification, so the table must already have moved the column by
    // the time it tells its observers.
    void update(TableState*) override { order = Table().FillColIdMap(); }
    std::vector<int> order;
  } listener;
  wxGrid& grid = OpenTowns();
  OpenProject().GetTableState()->registerObserver(&listener);

  // Starts 8 pixels inside the right border, because a drag from the border itself would resize
  // the column.
  Drag(*grid.GetGridColLabelWindow(), {grid.CellToRect(0, 1).GetRight() - 8, 10}, {8, 10});
  WaitUntil([&] { return !listener.order.empty(); });
  EXPECT_THAT(listener.order, ElementsAre(1, 0, 2));
  // The listener is a local variable and the project outlives it, so it has to be removed before
  // the test returns.
  OpenProject().GetTableState()->removeObserver(&listener);
}

TEST_F(TableView, FollowsThePeriodsOfASpaceTimeTable) {
  wxGrid& grid = OpenPeriods();
  EXPECT_EQ(grid.GetColLabelValue(2), "POP (2001)");
  TypeInto(grid, 0, 2, "0");
  // The period changes with the editor still open. The 0 typed behind the 1 must be stored as 10
  // in 2001, where it was typed, and leave the 2 of 2002 alone.
  PressKey(WXK_RIGHT, wxMOD_CONTROL);
  WaitUntil([&] { return grid.GetColLabelValue(2) == "POP (2002)"; });
  EXPECT_THAT(Table().GetColData(2), ElementsAre(ElementsAre(10, 3), ElementsAre(2, 4)));

  OpenProject().GetHighlightState()->SendDelta({1}, {});
  // The function stands in for the user: it looks at the menu and returns the id of the item to
  // choose. That item moves the selected second record to the top, hence 21.
  user.ExpectPopupMenu([](const wxMenu& menu) {
    EXPECT_THAT(EnabledItems(menu),
                AllOf(Contains("Time Control"), Contains("Space-Time Variable Creation Tool"),
                      Not(Contains("Merge Table Data"))));
    return XRCID("ID_NEW_TABLE_MOVE_SELECTED_TO_TOP");
  });
  Click(*grid.GetGridWindow(), Middle(grid, 1, 0), wxMOUSE_BTN_RIGHT);
  WaitUntil([&] { return RowOrder(grid) == "21"; });
}

}  // namespace
