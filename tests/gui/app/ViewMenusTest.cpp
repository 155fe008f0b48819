/*
 * Loads the views' option menus straight from the program's resources, with no view open, and
 * checks the state they start in. Loaded fetches a menu by name, and Gather flattens it and its
 * submenus into the labels of the items that pass a test such as IsTicked or IsOff. The labels are
 * compared as complete, ordered lists, so an extra, missing or moved item fails as well.
 */
#include <gmock/gmock.h>
#include <wx/xrc/xmlres.h>

#include "support/gui/GuiTest.h"

using testing::ElementsAreArray;

namespace {

using ViewMenus = GuiTest;

// The labels of the items that pass `keep`, depth first in menu order.
void Gather(const wxMenu& menu, bool (*keep)(const wxMenuItem&), std::vector<std::string>& labels) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    // The items of a submenu are listed before the submenu's own label, should that pass too.
    if (item->IsSubMenu()) Gather(*item->GetSubMenu(), keep, labels);
    if (keep(*item)) labels.push_back(item->GetItemLabelText().utf8_string());
  }
}

std::vector<std::string> Loaded(const char* name, bool (*keep)(const wxMenuItem&)) {
  // No menu bar takes this menu over, so the caller has to delete it.
  std::unique_ptr<wxMenu> menu(wxXmlResource::Get()->LoadMenu(name));
  // ASSERT_TRUE cannot be used in a function that returns a value. The failure is recorded here,
  // so a menu that did not load cannot pass as one with no ticks, as the 3D plot's list is empty.
  EXPECT_TRUE(menu) << name;
  std::vector<std::string> labels;
  if (menu) Gather(*menu, keep, labels);
  return labels;
}

// Whether an item can be ticked is asked first, as IsChecked has a meaning only for such items.
bool IsTicked(const wxMenuItem& item) { return item.IsCheckable() && item.IsChecked(); }
bool IsOff(const wxMenuItem& item) { return !item.IsEnabled(); }

// Ticks inside submenus count as well: "Rectangle" is an entry of "Selection Shape".
TEST_F(ViewMenus, LoadWithTheirOwnTicksBeforeAViewSetsAny) {
  const struct {
    const char* menu;
    std::vector<std::string> ticked;
  } cases[] = {
      {"ID_MAP_NEW_VIEW_MENU_OPTIONS", {"Outlines Visible", "Show Status Bar"}},
      {"ID_CARTOGRAM_NEW_VIEW_MENU_OPTIONS", {"Outlines Visible", "Show Status Bar"}},
      {"ID_LISA_SCATTER_PLOT_VIEW_MENU_OPTIONS",
       {"Rectangle", "Show Axes Through Origin", "Show Status Bar"}},
      {"ID_SCATTER_NEW_PLOT_VIEW_MENU_OPTIONS",
       {"Rectangle", "View Original Data", "Show Axes Through Origin", "Show Status Bar"}},
      {"ID_BUBBLE_CHART_VIEW_MENU_OPTIONS",
       {"Rectangle", "View Original Data", "Show Axes Through Origin", "Outlines Visible",
        "Show Status Bar"}},
      {"ID_HISTOGRAM_NEW_VIEW_MENU_OPTIONS", {"Show Axes", "Show Status Bar"}},
      {"ID_BOX_NEW_PLOT_VIEW_MENU_OPTIONS", {"Show Vertical Axis", "Show Status Bar"}},
      {"ID_PCP_NEW_PLOT_VIEW_MENU_OPTIONS", {"View Original Data", "Show Status Bar"}},
      {"ID_COND_SCATTER_PLOT_VIEW_MENU_OPTIONS", {"Display Axes Scale Values", "Show Status Bar"}},
      {"ID_3D_PLOT_VIEW_MENU_OPTIONS", {}},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(Loaded(c.menu, IsTicked), ElementsAreArray(c.ticked)) << c.menu;
  }
}

TEST_F(ViewMenus, ATickedRectangleLeavesTheSelectionShapesAsTheyWere) {
  for (const char* name :
       {"ID_LISA_SCATTER_PLOT_VIEW_MENU_OPTIONS", "ID_SCATTER_NEW_PLOT_VIEW_MENU_OPTIONS",
        "ID_BUBBLE_CHART_VIEW_MENU_OPTIONS"}) {
    std::unique_ptr<wxMenu> menu(wxXmlResource::Get()->LoadMenu(name));
    // A menu that did not load and one without this submenu both end as wxNOT_FOUND, which stops
    // the test before the item is dereferenced.
    const int id = menu ? menu->FindItem("Selection Shape") : wxNOT_FOUND;
    ASSERT_NE(id, wxNOT_FOUND) << name;
    std::vector<std::string> labels;
    // The filter lets everything through, so ticked or not, the three shapes must be the whole
    // submenu.
    Gather(
        *menu->FindItem(id)->GetSubMenu(), [](const wxMenuItem&) { return true; }, labels);
    EXPECT_THAT(labels, ElementsAreArray<std::string>({"Rectangle", "Circle", "Line"})) << name;
  }
}

TEST_F(ViewMenus, AMapMenuLoadsWithTheCentresAndThiessenPolygonsOff) {
  EXPECT_THAT(
      Loaded("ID_MAP_NEW_VIEW_MENU_OPTIONS", IsOff),
      ElementsAreArray<std::string>(
          {"Display Mean Centers", "Display Centroids", "Display Thiessen Polygons",
           "Save Thiessen Polygons to Shapefile", "Save Duplicate Thiessen Polygons to Table"}));
}

}  // namespace
