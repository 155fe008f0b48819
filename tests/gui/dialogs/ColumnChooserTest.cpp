/*
 * Binds a ColumnChooser to bare list controls in a frame and checks which column it reports while
 * the table changes or the user types. A project must be open before MakeChooser is called, since
 * the chooser works on that project's table.
 */
#include <wx/combobox.h>
#include <wx/grid.h>

#include "dialogs/ColumnChooser.h"
#include "gui/dialogs/DialogTest.h"

using testing::ElementsAre;

namespace {

class ColumnChoosing : public DialogTest {
 protected:
  // wxChoice only lets the user pick an item; pass wxComboBox for tests that type text.
  template <class List = wxChoice>
  ColumnChooser MakeChooser(const ColumnChooserOptions& options = {}) {
    frame = new wxFrame(nullptr, wxID_ANY, "Chooser");
    auto* list = new List(frame, XRCID("LIST"));
    auto* periods = new wxChoice(frame, XRCID("PERIODS"));
    frame->Show();
    return ColumnChooser(*project, *list, *periods, options);
  }

  wxFrame* frame = nullptr;
};

TEST_F(ColumnChoosing, KeepsToItsColumnWhileTheTableChanges) {
  // Two columns share a name, so the chooser cannot rely on the name to find its column again.
  Open({{"A", 'N', 2}, {"TWIN", 'N', 2}, {"TWIN", 'N', 2}}, {{"1", "2", "3"}});
  ColumnChooser chooser = MakeChooser({.no_column_item = "nothing"});
  EXPECT_EQ(TextOf(*frame, "LIST"), "nothing");
  EXPECT_FALSE(IsShown(*frame, "PERIODS"));
  chooser.Choose(2);

  // The new column takes id 0 and pushes the chosen one from 2 to 3. Being text, it is not offered
  // in the list.
  Table().InsertCol(0, {.name = "TEXT", .type = ColType::string, .field_len = 4});
  EXPECT_EQ(chooser.Column(), 3);

  auto* grid = new wxGrid(frame, wxID_ANY);
  grid->SetTable(&Table());
  // Column 1, which is A, moves to the last position. This changes the order of the list but no
  // column's id.
  grid->SetColPos(1, 3);
  Table().notifyColMove();
  EXPECT_THAT(ItemsOf(*frame, "LIST"), ElementsAre("nothing", "TWIN", "TWIN", "A"));
  EXPECT_EQ(chooser.Column(), 3);
  // The grid does not own the table, which lives on without it.
  delete grid;

  Table().DeleteCol(3);
  EXPECT_EQ(chooser.Column(), std::nullopt);
  EXPECT_EQ(TextOf(*frame, "LIST"), "nothing");
}

TEST_F(ColumnChoosing, TakesATypedNameAndLeavesOtherTextAlone) {
  OpenSpaceTime();
  ColumnChooser chooser = MakeChooser<wxComboBox>({.all_times = true});
  EXPECT_THAT(ItemsOf(*frame, "LIST"), ElementsAre("ID", "AREA", "POP (all times)"));

  // Case and outer blanks do not matter when a typed name is matched.
  TypeText(*frame, "LIST", " pop (all times) ");
  EXPECT_EQ(chooser.Column(), Table().FindColId("POP"));
  EXPECT_TRUE(chooser.IsAllTimes());

  ChooseItem(*frame, "PERIODS", "2002");
  EXPECT_EQ(TextOf(*frame, "LIST"), "POP (2002)");
  // Periods count from 0, so 2002, the second year, is 1.
  EXPECT_EQ(chooser.Period(), 1);
  EXPECT_FALSE(chooser.IsAllTimes());

  TypeText(*frame, "LIST", "2.5");
  // The insertion changes the list's items, and the typed number, which names no column, must
  // survive that.
  Table().InsertCol(0, {.name = "NEW", .field_len = 8, .decimals = 2});
  EXPECT_EQ(chooser.Column(), std::nullopt);
  EXPECT_EQ(TextOf(*frame, "LIST"), "2.5");
  EXPECT_FALSE(IsEnabled(*frame, "PERIODS"));
}

}  // namespace
