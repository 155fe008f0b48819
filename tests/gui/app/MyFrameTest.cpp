/*
 * Checks the main window's title, toolbar, menus, popups and message boxes without opening a
 * project. Several tests hand flags straight to ApplyCommandRules and then read back, through the
 * fixture's helpers, which tools and menu items are enabled. Where a command brings up a popup,
 * dialog or message, the answer is registered with user first, since it has to be there while the
 * command runs.
 */
#include <set>

#include <gmock/gmock.h>
#include <wx/file.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "app/CommandRules.h"
#include "app/MyFrame.h"
#include "support/TempFolder.h"
#include "support/gui/GuiTest.h"
#include "ui/GeneralWxUtils.h"
#include "util/UserMessages.h"

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

namespace {

class MainWindowTest : public GuiTest {
 protected:
  static std::vector<wxToolBarToolBase*> Tools() {
    std::vector<wxToolBarToolBase*> tools;
    wxToolBar& toolbar = *MainFrame().GetToolBar();
    for (int position = 0; position < static_cast<int>(toolbar.GetToolsCount()); ++position) {
      wxToolBarToolBase* tool = toolbar.GetToolByPos(position);
      // Separators count as tools too, so they are skipped. The list keeps toolbar order, which
      // the ElementsAre checks depend on.
      if (tool->IsButton()) tools.push_back(tool);
    }
    return tools;
  }

  static std::vector<std::string> ToolsThatAre(bool enabled) {
    std::vector<std::string> tips;
    for (const wxToolBarToolBase* tool : Tools()) {
      // Comparing with the flag lets one loop give either list. The short help text identifies a
      // tool in the expectations.
      if (tool->IsEnabled() == enabled) tips.push_back(tool->GetShortHelp().utf8_string());
    }
    return tips;
  }

  static std::vector<std::string> EnabledIn(const char* title) {
    return EnabledItems(*GeneralWxUtils::FindMenu(MainFrame().GetMenuBar(), title));
  }

  static void ExpectStartState() {
    EXPECT_EQ(MainFrame().GetTitle(), "Plexa");
    EXPECT_THAT(ToolsThatAre(true), ElementsAre("Open Project", "Regression"));
    EXPECT_THAT(EnabledIn("File"),
                ElementsAre("Open Shapefile", "Open Table Only", "Open Space-Time Shapefile",
                            "Open Space-Time Table Only", "Exit"));
    EXPECT_THAT(EnabledIn("Tools"),
                ElementsAre("Shape > Polygons from Grid", "Shape > Polygons from Boundary",
                            "Shape > To Boundary"));
    EXPECT_THAT(EnabledIn("Methods"), ElementsAre("Regression"));
    EXPECT_THAT(EnabledIn("Help"), ElementsAre("About Plexa"));
    for (const char* title : {"Table", "Map", "Explore", "Space", "Options"}) {
      EXPECT_THAT(EnabledIn(title), IsEmpty()) << title;
    }
  }
};

TEST_F(MainWindowTest, StartsWithoutAProjectAndReturnsToThatState) {
  ExpectStartState();

  // All four flags are set, so that UpdateToolbarAndMenus has rules, a title and a menu to put
  // back. An Intervals item left behind would break the check that Options has nothing enabled.
  ApplyCommandRules(MainFrame(), {true, true, true, true});
  MainFrame().SetTitle("Histogram");
  GeneralWxUtils::FindMenu(MainFrame().GetMenuBar(), "Options")->Append(wxID_ANY, "Intervals");
  MainFrame().UpdateToolbarAndMenus();
  ExpectStartState();
}

TEST_F(MainWindowTest, ShowsEveryToolWithAPictureOfItsOwn) {
  EXPECT_THAT(Tools(), SizeIs(23));
  const wxToolBar& toolbar = *MainFrame().GetToolBar();
  // A toolbar narrower than its best size would cut off tools at its end.
  EXPECT_GE(toolbar.GetSize().x, toolbar.GetBestSize().x);

  // Keyed by raw pixel bytes, so two equal pictures collapse into one entry and the count below
  // falls short of 46.
  std::set<std::string> pictures;
  for (const wxToolBarToolBase* tool : Tools()) {
    for (const wxBitmap& bitmap : {tool->GetNormalBitmap(), tool->GetDisabledBitmap()}) {
      // The byte range below takes the width to be 16, so another width must stop the test before
      // the data is read.
      ASSERT_EQ(bitmap.GetWidth(), 16) << tool->GetShortHelp();
      const wxImage image = bitmap.ConvertToImage();
      // An image holds three bytes per pixel: at a height of 16 that makes 3 * 16 * 16 = 768
      // bytes. Transparency is kept apart from these and is not compared.
      pictures.emplace(image.GetData(), image.GetData() + 3 * 16 * image.GetHeight());
    }
  }
  EXPECT_THAT(pictures, SizeIs(2 * 23));
}

TEST_F(MainWindowTest, ALayerEnablesAllButOpeningAndTime) {
  // Flags that are not named stay false, which is why Time Control is disabled and File offers no
  // Save.
  ApplyCommandRules(MainFrame(), {.is_open = true, .has_shapes = true});
  EXPECT_THAT(ToolsThatAre(false), ElementsAre("Open Project", "Time Control"));
  EXPECT_THAT(EnabledIn("File"), ElementsAre("Close All", "Save As...", "Exit"));
  EXPECT_THAT(EnabledIn("Tools"), AllOf(SizeIs(7), Not(Contains("Shape > Points from Table"))));
  EXPECT_THAT(EnabledIn("Table"), AllOf(SizeIs(13), Contains("Convert to Space-Time Project")));
  EXPECT_THAT(EnabledIn("Map"), SizeIs(16));
  EXPECT_THAT(EnabledIn("Explore"), SizeIs(9));
  EXPECT_THAT(EnabledIn("Space"), SizeIs(7));
}

TEST_F(MainWindowTest, ATableAloneEnablesNothingThatDrawsAMap) {
  ApplyCommandRules(MainFrame(), {.is_open = true, .is_space_time = true, .can_save = true});
  EXPECT_THAT(ToolsThatAre(false), ElementsAre("Open Project", "Maps and Rates", "Cartogram",
                                               "Local Moran's I Maps", "Local G Statistics Maps"));
  EXPECT_THAT(EnabledIn("File"), Contains("Save"));
  EXPECT_THAT(EnabledIn("Tools"), Contains("Shape > Points from Table"));
  EXPECT_THAT(EnabledIn("Table"),
              AllOf(Contains("Time Control"), Contains("Space-Time Variable Creation Tool")));
  EXPECT_THAT(EnabledIn("Map"), IsEmpty());
  // One fewer than the nine a layer enables, because the conditional map needs shapes.
  EXPECT_THAT(EnabledIn("Explore"), AllOf(SizeIs(8), Not(Contains("Conditional Plot > Map"))));
  EXPECT_THAT(EnabledIn("Space"),
              ElementsAre("Univariate Moran's I", "Bivariate Moran's I", "Moran's I with EB Rate"));

  // The handler runs while the menu is up. Returning wxID_NONE chooses nothing, so no view opens.
  user.ExpectPopupMenu([](const wxMenu& menu) {
    EXPECT_THAT(EnabledItems(menu), ElementsAre("Histogram", "Scatter Plot"));
    return wxID_NONE;
  });
  Command("ID_COND_PLOT_CHOICES");
}

TEST_F(MainWindowTest, ToolsWithChoicesPopUpTheirMenus) {
  ApplyCommandRules(MainFrame(), {.is_open = true, .has_shapes = true});
  // Only the first entry spells out std::pair; the braced entries after it take their type from
  // it.
  for (const auto& [tool, choices] : {std::pair{"ID_MAP_CHOICES", 14},
                                      {"ID_COND_PLOT_CHOICES", 3},
                                      {"ID_MORAN_MENU", 3},
                                      {"ID_LISA_MENU", 3}}) {
    SCOPED_TRACE(tool);
    user.ExpectPopupMenu([count = choices](const wxMenu& menu) {
      EXPECT_THAT(EnabledItems(menu), SizeIs(count));
      return wxID_NONE;
    });
    Command(tool);
  }
}

TEST_F(MainWindowTest, AClickOnTheFirstToolLeadsToAnOpenCommand) {
  bool chosen = false;
  const int id = XRCID("ID_OPEN_TABLE_ONLY");
  // Handlers bound later are tried first, and this one does not call Skip, so the program's own
  // handler for the command does not run and no file prompt appears.
  MainFrame().Bind(
      wxEVT_MENU, [&](wxCommandEvent&) { chosen = true; }, id);
  user.ExpectPopupMenu([&](const wxMenu&) { return id; });

  wxToolBar& toolbar = *MainFrame().GetToolBar();
  // Half the height serves for both coordinates: a bar 30 pixels high is clicked at (15, 15),
  // which lies in the first tool as long as that tool starts at the left edge and is about as wide
  // as it is high.
  const int middle = toolbar.GetSize().y / 2;
  Click(toolbar, {middle, middle});
  WaitUntil([&] { return chosen; });
}

TEST_F(MainWindowTest, ShowsTheAboutBoxAndExits) {
  user.ExpectDialog("About Plexa", [](wxDialog& dialog) { PressButton(dialog, "wxID_OK"); });
  Command("wxID_ABOUT");

  Command("wxID_EXIT");
  // A closed top-level window is destroyed later from the event loop, so the pointer has to be
  // waited for.
  WaitUntil([] { return MyFrame::theFrame == nullptr; });
}

TEST_F(MainWindowTest, ShowsMessagesOfLowerLayersInBoxes) {
  // The percent sign shows that the text is not used as a format: "% o" would be read as a
  // conversion.
  user.ExpectMessage("Error", "100% of a path");
  user.ExpectMessage("Message", "Wrong format!");
  UserMessages::Error("100% of a path");
  UserMessages::Notice("Wrong format!");
}

TEST_F(MainWindowTest, TheToolkitOpensPathsBeyondAscii) {
  const TempFolder folder;
  // The escapes are the two UTF-8 bytes of one letter, and the folder listing has to give back the
  // same name.
  EXPECT_TRUE(wxFile::Exists(folder.Write(wxString("Z\xC3\xBCrich.dbf"), "")));
  EXPECT_EQ(folder.Contents().begin()->first, "Z\xC3\xBCrich.dbf");
}

}  // namespace
