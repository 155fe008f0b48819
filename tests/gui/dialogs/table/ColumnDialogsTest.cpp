/*
 * Tests the table viewer's dialogs for deleting a variable, setting a column's width and editing
 * field properties. The tests work the controls inside Run, then look at the table or the dialog's
 * result to see what was kept. The properties tests type into a real grid cell editor, so that a
 * value passes through the grid's own edit events before the dialog accepts or refuses it.
 */
#include <wx/grid.h>

#include "dialogs/table/DataViewerDeleteColDlg.h"
#include "dialogs/table/DataViewerEditFieldPropertiesDlg.h"
#include "dialogs/table/DataViewerResizeColDlg.h"
#include "gui/dialogs/DialogTest.h"

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

namespace {

using DeleteVariable = DialogTest;

TEST_F(DeleteVariable, DeletesOneColumnAtATimeButNoIdField) {
  OpenSpaceTime();
  Run(DataViewerDeleteColDlg(&MainFrame(), Table()), [&](wxDialog& dialog) {
    EXPECT_THAT(ItemsOf(dialog, "ID_FIELD_CHOICE"), ElementsAre("ID", "AREA", "POP"));
    EXPECT_FALSE(IsEnabled(dialog, "ID_DELETE_BUTTON"));
    ChooseItem(dialog, "ID_FIELD_CHOICE", "ID");
    // A choice alone does not enable the button: ID ties the space and time tables together and
    // may not be deleted.
    EXPECT_FALSE(IsEnabled(dialog, "ID_DELETE_BUTTON"));
    ChooseItem(dialog, "ID_FIELD_CHOICE", "POP");
    EXPECT_EQ(AccessibleName(dialog, "ID_FIELD_CHOICE"), "POP");
    PressButton(dialog, "ID_DELETE_BUTTON");
    EXPECT_EQ(TextOf(dialog, "ID_TEXT_MSG"), "Deleted POP");
    EXPECT_THAT(ItemsOf(dialog, "ID_FIELD_CHOICE"), ElementsAre("ID", "AREA"));
    // The deleted name is shown no more, nor told to a screen reader.
    EXPECT_EQ(TextOf(dialog, "ID_FIELD_CHOICE"), "");
    EXPECT_EQ(AccessibleName(dialog, "ID_FIELD_CHOICE"), "");
    EXPECT_FALSE(IsEnabled(dialog, "ID_DELETE_BUTTON"));
    ChooseItem(dialog, "ID_FIELD_CHOICE", "AREA");
    EXPECT_EQ(TextOf(dialog, "ID_TEXT_MSG"), "");
    // Cancel only closes the dialog here. The delete took effect when its button was pressed, so
    // POP stays gone below.
    PressButton(dialog, "wxID_CANCEL");
  });
  EXPECT_THAT(ColumnNames(), ElementsAre("ID", "AREA"));
  EXPECT_TRUE(Table().ChangedSinceLastSave());
}

using ResizeColumn = DialogTest;

TEST_F(ResizeColumn, ChecksTheColumnAndBoundsTheWidth) {
  OpenTable();
  wxGrid grid(&MainFrame(), wxID_ANY);
  // Two columns, numbered 0 and 1, so the 2 typed below is the first number out of range.
  grid.CreateGrid(1, 2);
  // Widths of 1000 and -2 both come out as 20, not as the nearest bound. -1 passes unchanged,
  // since wxGrid gives it a meaning of its own. An empty column number is accepted, unlike a wrong
  // one.
  const struct {
    const char* col;
    const char* width;
    int expected;
  } cases[] = {{"", "1000", 20}, {"1", "-2", 20}, {"1", "-1", -1}, {"0", "55", 55}};
  for (const auto& [col, width, expected] : cases) {
    DataViewerResizeColDlg resize(&MainFrame(), grid);
    EXPECT_EQ(Run(resize,
                  [&](wxDialog& dialog) {
                    // The refused column leaves the dialog open, so the same run can go on to
                    // correct it and end with wxID_OK.
                    TypeText(dialog, "ID_TEXT_COL_NUMBER", "2");
                    user.ExpectMessage("Error", "Error: Col ID not specified or out-of-range.");
                    PressButton(dialog, "wxID_OK");
                    TypeText(dialog, "ID_TEXT_COL_NUMBER", col);
                    TypeText(dialog, "ID_TEXT_COL_WIDTH", width);
                    PressButton(dialog, "wxID_OK");
                  }),
              wxID_OK);
    EXPECT_EQ(resize.GetWidth(), expected) << width;
  }
}

class VariableProperties : public DialogTest {
 protected:
  /// Types `text` into a cell of the dialog's grid, as a user would.
  static void Edit(wxDialog& dialog, int row, int col, const wxString& text) {
    auto& grid = *dynamic_cast<wxGrid*>(dialog.FindWindow("grid"));
    grid.SetGridCursor(row, col);
    // Opening the editor first makes sure that its text control exists.
    grid.EnableCellEditControl();
    wxGridCellEditor* editor = grid.GetCellEditor(row, col);
    dynamic_cast<wxTextCtrl&>(*editor->GetControl()).SetValue(text);
    // GetCellEditor hands out a counted reference, which must be given back or the editor leaks.
    editor->DecRef();
    // Closing the editor is what commits the text and sends the grid's change events; SetValue
    // alone would leave the cell as it was.
    grid.DisableCellEditControl();
    Pump();
  }

  static std::string Cell(wxDialog& dialog, int row, int col) {
    return dynamic_cast<wxGrid*>(dialog.FindWindow("grid"))->GetCellValue(row, col).utf8_string();
  }
};

TEST_F(VariableProperties, KeepsEveryRowAValidField) {
  OpenTable();  // ID, NAME, RATE (6, 2) and AREA.
  Run(DataViewerEditFieldPropertiesDlg(&MainFrame(), Table()), [&](wxDialog& dialog) {
    EXPECT_FALSE(IsEnabled(dialog, "wxID_APPLY"));
    user.ExpectMessage("Error", HasSubstr("\"AREA\" is a duplicate variable name"));
    // Names are compared in capitals, so area clashes with AREA, and the cell goes back to RATE.
    Edit(dialog, 2, 0, "area");
    EXPECT_EQ(Cell(dialog, 2, 0), "RATE");
    user.ExpectMessage("Error", HasSubstr("\"1X\" is an invalid variable name."));
    Edit(dialog, 2, 0, "1x");
    user.ExpectMessage("Error", HasSubstr("length of a non-integral numeric field must be at "
                                          "least 2 and at most 20"));
    Edit(dialog, 2, 2, "25");
    EXPECT_FALSE(IsEnabled(dialog, "wxID_APPLY"));

    // The decimals of a real field need room: 6 digits with 5 decimals would not hold the point.
    Edit(dialog, 2, 3, "5");
    // The dialog widens the field itself: 5 decimals, the point and one digit before it need 7
    // places, where RATE had 6.
    EXPECT_EQ(Cell(dialog, 2, 2), "7");
    EXPECT_EQ(Cell(dialog, 2, 3), "5");
    Edit(dialog, 2, 0, "Share");
    Edit(dialog, 0, 2, "3");
    EXPECT_TRUE(IsEnabled(dialog, "wxID_APPLY"));
    PressButton(dialog, "wxID_APPLY");
    PressButton(dialog, "wxID_CLOSE");
  });
  EXPECT_THAT(ColumnNames(), ElementsAre("ID", "NAME", "SHARE", "AREA"));
  // The new name is stored in capitals, with the length of 7 that the dialog worked out.
  EXPECT_THAT(Table().Column(2).Properties(), FieldsAre("SHARE", ColType::real, 7, 5, 2, 1));
  EXPECT_EQ(Table().GetColLength(0), 3);
  // Renaming and resizing keep the values, and the blank in the second record stays blank, not 0.
  EXPECT_EQ(CellsOf("SHARE"), (Cells{0.5, std::nullopt, 2.5}));
}

TEST_F(VariableProperties, RefusesTheNamesOfTheIdFieldsAndAsksBeforeLosingEdits) {
  OpenSpaceTime();  // ID, AREA and POP, with YEAR as the time field.
  Run(DataViewerEditFieldPropertiesDlg(&MainFrame(), Table()), [&](wxDialog& dialog) {
    EXPECT_EQ(Cell(dialog, 1, 5), "yes");
    EXPECT_EQ(Cell(dialog, 2, 5), "no");
    user.ExpectMessage("Error", HasSubstr("\"YEAR\" is an invalid variable name."));
    // YEAR is not among the table's columns, but the time file uses it as its period field, so the
    // name is reserved in any case.
    Edit(dialog, 1, 0, "year");
    // A valid edit left unapplied, which makes closing ask. No keeps the dialog open for the
    // second press; Yes drops SIZE and leaves the table unmarked as changed.
    Edit(dialog, 1, 0, "SIZE");
    user.ExpectMessage("Unsaved Changes", "Ok to close dialog without applying changes?", wxID_NO);
    PressButton(dialog, "wxID_CLOSE");
    user.ExpectMessage("Unsaved Changes", "Ok to close dialog without applying changes?", wxID_YES);
    PressButton(dialog, "wxID_CLOSE");
  });
  EXPECT_THAT(ColumnNames(), ElementsAre("ID", "AREA", "POP"));
  EXPECT_FALSE(Table().ChangedSinceLastSave());
}

}  // namespace
