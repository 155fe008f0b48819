/*
 * Runs the menu helpers against the main frame's real menu bar. Besides the change itself, the
 * tests check the returned flag, which is false when there is no bar, no such menu or no item that
 * can be checked.
 */
#include <gmock/gmock.h>
#include <wx/xrc/xmlres.h>

#include "support/gui/GuiTest.h"
#include "ui/GeneralWxUtils.h"

using namespace GeneralWxUtils;
using testing::ElementsAre;

namespace {

using MenuHelpers = GuiTest;

std::unique_ptr<wxMenu> MenuOf(const wxString& label) {
  auto menu = std::make_unique<wxMenu>();
  menu->Append(wxID_ANY, label);
  return menu;
}

TEST_F(MenuHelpers, ReplaceAMenuWhereItStands) {
  wxMenuBar* bar = MainFrame().GetMenuBar();
  const int position = bar->FindMenu("Options");

  EXPECT_TRUE(ReplaceMenu(bar, "Options", MenuOf("Intervals")));
  EXPECT_FALSE(ReplaceMenu(bar, "No Such Menu", MenuOf("Lost")));
  EXPECT_FALSE(ReplaceMenu(nullptr, "Options", MenuOf("Lost")));

  // The count and the label at the old position show that the menu was swapped in place, not
  // appended, and that it kept its title.
  EXPECT_EQ(bar->GetMenuCount(), 9u);
  EXPECT_EQ(bar->GetMenuLabelText(position), "Options");
  EXPECT_THAT(EnabledItems(*bar->GetMenu(position)), ElementsAre("Intervals"));
}

TEST_F(MenuHelpers, KeepASubmenuEnabledWhileAnyOfItsItemsIs) {
  wxMenuBar* bar = MainFrame().GetMenuBar();
  // "Shape" holds a separator, which must not count as an enabled item.
  const wxMenuItem* shape = FindMenu(bar, "Tools")->FindItemByPosition(1);
  const struct {
    const char* item;
    bool enable;
    bool submenu_enabled;
  } steps[] = {
      {"ID_SHAPE_POLYGONS_FROM_GRID", false, true},
      {"ID_SHAPE_POLYGONS_FROM_BOUNDARY", false, true},
      {"ID_SHAPE_TO_BOUNDARY", false, false},
      {"ID_POINTS_FROM_TABLE", true, true},
  };
  // The steps build on each other: the submenu stays enabled through two disabled items, goes grey
  // with the third, and comes back once another item is enabled.
  for (const auto& [item, enable, submenu_enabled] : steps) {
    EXPECT_TRUE(EnableMenuItemByTitle(bar, "Tools", XRCID(item), enable));
    EXPECT_EQ(shape->IsEnabled(), submenu_enabled) << item;
  }
}

TEST_F(MenuHelpers, CheckOnlyWhatCanBeChecked) {
  wxMenuBar* bar = MainFrame().GetMenuBar();
  const int raw_rate = XRCID("ID_OPEN_RATES_SMOOTH_RAWRATE");
  EXPECT_TRUE(CheckMenuItem(bar, raw_rate, true));
  EXPECT_TRUE(bar->IsChecked(raw_rate));
  EXPECT_FALSE(CheckMenuItem(bar, wxID_EXIT, true));
  // The item was found through the whole bar above, but a search limited to the File menu must
  // miss it.
  EXPECT_FALSE(CheckMenuItemInMenu(FindMenu(bar, "File"), raw_rate, false));
}

}  // namespace
