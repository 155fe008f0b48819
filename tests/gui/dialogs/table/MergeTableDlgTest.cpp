/*
 * Merges small DBF files, written on the spot, into an open table through the merge dialog. The
 * fixture supplies the file for the open button and answers the prompts that ask for a new field
 * name. Those answers are registered before the button that brings them up is pressed, and their
 * order is the order in which the prompts must come. The tests cover a file with the wrong number
 * of records, a merge with clashing names, and a merge given up at a prompt.
 */
#include "dialogs/table/MergeTableDlg.h"
#include "gui/dialogs/DialogTest.h"
#include "support/gui/BoxWatcher.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class MergeTable : public DialogTest {
 protected:
  void OpenFile(wxDialog& dialog, const std::vector<FieldBytes>& fields,
                const std::vector<RowBytes>& rows) {
    user.ExpectFile("DBF File To Merge", folder.Write("other.dbf", DbfBytes(fields, rows)));
    PressButton(dialog, "ID_OPEN_BUTTON");
  }

  /// Answers the rename prompt with `entry`, and expects it to name the field `shown`.
  void ExpectRename(const wxString& shown, const wxString& entry) {
    // The lambda runs later, when the prompt opens, so it copies both strings instead of referring
    // to parameters that are gone by then.
    user.ExpectDialog("Rename Field", [=](wxDialog& prompt) {
      EXPECT_THAT(TextOfPrompt(prompt), HasSubstr("Field name \"" + shown.utf8_string() + "\""));
      FindText(prompt)->SetValue(entry);
      PressButton(prompt, "wxID_OK");
    });
  }

  // Searches depth first and returns the first text control, or null if there is none.
  // ExpectRename uses the result unchecked, so the prompt has to contain one.
  static wxTextCtrl* FindText(wxWindow& window) {
    for (wxWindow* child : window.GetChildren()) {
      if (auto* text = dynamic_cast<wxTextCtrl*>(child)) return text;
      if (wxTextCtrl* text = FindText(*child)) return text;
    }
    return nullptr;
  }

  // Joins the labels of the static texts at any depth, one per line, so that a check need not know
  // which control carries the field name.
  static std::string TextOfPrompt(wxWindow& window) {
    std::string texts;
    for (wxWindow* child : window.GetChildren()) {
      if (dynamic_cast<wxStaticText*>(child)) texts += child->GetLabel().utf8_string() + "\n";
      texts += TextOfPrompt(*child);
    }
    return texts;
  }
};

TEST_F(MergeTable, RefusesAFileOfAnotherSize) {
  OpenTable();
  Run(MergeTableDlg(&MainFrame(), Table()), [&](wxDialog& dialog) {
    // The file has two records against three in the table. The file choice and the error both come
    // up during the single press below.
    user.ExpectFile("DBF File To Merge",
                    folder.Write("other.dbf", DbfBytes({{"X", 'N', 2}}, {{"1"}, {"2"}})));
    user.ExpectMessage("Error",
                       "The selected DBF file contains 2 while the current Table contains 3 "
                       "records. Please choose a DBF file with 3 records.");
    PressButton(dialog, "ID_OPEN_BUTTON");
    EXPECT_THAT(ItemsOf(dialog, "ID_EXCLUDE_LIST"), ElementsAre());
    EXPECT_FALSE(IsEnabled(dialog, "wxID_OK"));
    PressButton(dialog, "wxID_CLOSE");
  });
}

TEST_F(MergeTable, RenamesClashingFieldsAndMergesByRecordOrder) {
  OpenTable();  // ID, NAME, RATE and AREA.
  // Has to exist before the dialog runs, because the checks at the end read what it saw of the
  // success box.
  const BoxWatcher box;
  EXPECT_EQ(Run(MergeTableDlg(&MainFrame(), Table()),
                [&](wxDialog& dialog) {
                  OpenFile(dialog,
                           {{"id", 'N', 2}, {"ID", 'N', 2}, {"x", 'N', 2}, {"AREA", 'C', 2}},
                           {{"1", "4", "7", "a"}, {"2", "5", "8", "b"}, {"3", "6", "9", "c"}});
                  // "id" and "ID" are the same name in upper case, so they are numbered to stay
                  // distinguishable. AREA clashes with the table alone and keeps its plain name at
                  // this stage.
                  EXPECT_THAT(ItemsOf(dialog, "ID_EXCLUDE_LIST"),
                              ElementsAre("ID (1)", "ID (2)", "X", "AREA"));
                  PressButton(dialog, "ID_INC_ALL_BUTTON");
                  // One of the twins goes back, which leaves ID (1), X and AREA to be merged.
                  ChooseItem(dialog, "ID_INCLUDE_LIST", "ID (2)");
                  PressButton(dialog, "ID_EXCL_ONE_BUTTON");
                  Tick(dialog, "ID_REC_ORDER_RB");

                  // A name of the table, then one of an earlier field, is refused in turn.
                  ExpectRename("ID (1)", "name");
                  ExpectRename("NAME", "first");
                  ExpectRename("AREA", "x");
                  // AREA is taken in the table and X by the field before it, so the third name,
                  // AREA2, is the one that holds.
                  ExpectRename("X", "AREA2");
                  user.ExpectMessage("Success", "File merged into Table successfully.");
                  PressButton(dialog, "wxID_OK");
                }),
            wxID_OK);
  EXPECT_THAT(ColumnNames(), ElementsAre("ID", "NAME", "RATE", "AREA", "FIRST", "X", "AREA2"));
  // The third value of each record, in file order, shows that the rows were matched by position.
  EXPECT_EQ(CellsOf("X"), (Cells{7, 8, 9}));
  // The box of the success has no icon.
  EXPECT_EQ(box.title, "Success");
  EXPECT_FALSE(box.has_icon);
}

TEST_F(MergeTable, CancellingARenameMergesNothing) {
  OpenTable();
  Run(MergeTableDlg(&MainFrame(), Table()), [&](wxDialog& dialog) {
    OpenFile(dialog, {{"AREA", 'N', 2}}, {{"1"}, {"2"}, {"3"}});
    PressButton(dialog, "ID_INC_ALL_BUTTON");
    Tick(dialog, "ID_REC_ORDER_RB");
    user.ExpectDialog("Rename Field", [](wxDialog& prompt) { prompt.EndModal(wxID_CANCEL); });
    // Cancelling the prompt returns to the merge dialog, which still has to be closed.
    PressButton(dialog, "wxID_OK");
    PressButton(dialog, "wxID_CLOSE");
  });
  EXPECT_THAT(ColumnNames(), ElementsAre("ID", "NAME", "RATE", "AREA"));
  EXPECT_FALSE(Table().ChangedSinceLastSave());
}

}  // namespace
