#include <numeric>

#include <gmock/gmock.h>
#include <wx/textdlg.h>

#include "gui/views/conditional/ConditionalTest.h"
#include "support/gui/Input.h"
#include "views/conditional/ConditionalMapCanvas.h"
#include "views/framework/ViewMenus.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Optional;

class ConditionalMap : public ConditionalTest {
 protected:
  ConditionalMapCanvas& OpenConditionalMap(const wxSize& size = {450, 450}) {
    return OpenView<ConditionalMapCanvas>("ID_SHOW_CONDITIONAL_MAP_VIEW",
                                          "Conditional Map Variables",
                                          {"COLNUM", "ROWNUM", "POLYID"}, size);
  }

  /// The top left corner of the map in each cell, row by row from the bottom.
  static std::vector<wxPoint> Corners(const ConditionalMapCanvas& map) {
    std::vector<wxPoint> corners;
    for (const wxRect& cell : map.CellRects()) corners.push_back(cell.GetTopLeft());
    return corners;
  }

  static std::vector<int> CellSizes() {
    std::vector<int> ids(36);
    std::iota(ids.begin(), ids.end(), 0);
    std::vector<int> sizes;
    for (const auto& members : Active<ConditionalMapCanvas>()->grid().Members(ids))
      sizes.push_back(members.size());
    return sizes;
  }

  static CatClassifState& AddCustom(const std::vector<double>& breaks, const wxString& title) {
    CatClassifDef def;
    CatClassification::ChangeNumCats(static_cast<int>(breaks.size()) + 1, def);
    def.breaks = breaks;
    def.title = title;
    return *OpenProject().GetCatClassifManager()->CreateNewClassifState(def);
  }
};

TEST_F(ConditionalMap, SplitsTheLayerByTwoVariables) {
  ConditionalMapCanvas& map = OpenConditionalMap();
  EXPECT_EQ(Frame().GetTitle(), "Conditional Map - x: COLNUM, y: ROWNUM, Hinge=1.5: POLYID");
  EXPECT_EQ(map.grid().num_rows, 3);
  EXPECT_EQ(map.grid().num_cols, 3);
  EXPECT_THAT(CellSizes(), ElementsAre(4, 4, 4, 4, 4, 4, 4, 4, 4));
  EXPECT_THAT(map.BreakLabels(Side::vert), ElementsAre(Optional(2.5), Optional(4.5)));
  EXPECT_THAT(map.BreakLabels(Side::horiz), ElementsAre(Optional(2.5), Optional(4.5)));
  EXPECT_EQ(map.GetSideTitle(Side::vert), "Quantile: ROWNUM");

  // The map's own quantiles keep its six categories, and ask for none.
  Command("ID_MAPANALYSIS_CHOROPLETH_QUANTILE");
  EXPECT_EQ(map.cat_data.GetNumCategories(0), 6);
  EXPECT_EQ(map.cat_data.GetNumObsInCategory(0, 0), 6);

  // A theme of the rows leaves the columns as they were.
  Command("ID_COND_VERT_THEMELESS");
  EXPECT_EQ(map.grid().num_rows, 1);
  EXPECT_EQ(map.grid().num_cols, 3);
  EXPECT_THAT(map.BreakLabels(Side::vert), testing::IsEmpty());
  Command("ID_COND_VERT_CHOROPLETH_QUANTILE");
  // It keeps the count that the rows had, one, and asks for none.
  EXPECT_EQ(map.grid().num_rows, 1);
}

TEST_F(ConditionalMap, OneCustomClassificationServesTheRowsAndTheMap) {
  ConditionalMapCanvas& map = OpenConditionalMap();
  CatClassifState& state = AddCustom({3.5}, "Halves");
  Frame().UpdateView();
  ChooseItemOf(MenuIds::kCustomCatClassifB.first);
  ChooseItemOf(MenuIds::kCustomCatClassifA.first);
  EXPECT_EQ(map.grid().num_rows, 2);
  EXPECT_EQ(map.cat_data.GetNumCategories(0), 2);
  EXPECT_EQ(map.cat_data.GetNumObsInCategory(0, 0), 3);

  // Both follow an edit.
  CatClassifDef def = state.GetCatClassif();
  CatClassification::ChangeNumCats(3, def);
  def.breaks = {1.5, 2.5};
  state.SetCatClassif(def);
  state.notifyObservers();
  EXPECT_EQ(map.grid().num_rows, 3);
  EXPECT_EQ(map.cat_data.GetNumCategories(0), 3);
  EXPECT_THAT(map.BreakLabels(Side::vert), ElementsAre(Optional(1.5), Optional(2.5)));

  // The rows leave it, and the map still follows.
  Command("ID_COND_VERT_CHOROPLETH_QUANTILE");
  EXPECT_EQ(state.GetNumberObservers(), 1);
  def.breaks = {1.5, 30.5};
  state.SetCatClassif(def);
  state.notifyObservers();
  EXPECT_EQ(map.cat_data.GetNumObsInCategory(0, 2), 6);
  EXPECT_EQ(map.grid().num_rows, 3);
}

TEST_F(ConditionalMap, TheRowsTakeNewCustomCategoriesFromTheEditor) {
  ConditionalMapCanvas& map = OpenConditionalMap();
  user.ExpectDialog("New Categories Title", [](wxDialog& dialog) {
    EXPECT_EQ(dynamic_cast<wxTextEntryDialog&>(dialog).GetValue(), "Custom Breaks (ROWNUM)");
    dialog.EndModal(wxID_OK);
  });
  Command("ID_NEW_CUSTOM_CAT_CLASSIF_B");
  EXPECT_EQ(map.GetSideTitle(Side::vert), "Custom Breaks (ROWNUM): ROWNUM");
  // The quantiles on show become its breaks, and the columns keep theirs.
  EXPECT_THAT(map.BreakLabels(Side::vert),
              ElementsAre(Optional(DoubleNear(2.5, 1e-9)), Optional(DoubleNear(4.5, 1e-9))));
  EXPECT_EQ(map.GetSideTitle(Side::horiz), "Quantile: COLNUM");
}

TEST_F(ConditionalMap, EachCellFitsTheLayerApartFromTheOthers) {
  ConditionalMapCanvas& map = OpenConditionalMap({800, 600});
  // Gaps of 12 pixels leave cells of (800 - 24 - 75) / 3 by (600 - 24 - 75) / 3 = 167 pixels, in
  // which the square layer is centred across: from 50 + 33.3 + c * 245.7, cut to whole pixels.
  EXPECT_THAT(Corners(map), ElementsAre(wxPoint(83, 383), wxPoint(329, 383), wxPoint(574, 383),
                                        wxPoint(83, 204), wxPoint(329, 204), wxPoint(574, 204),
                                        wxPoint(83, 25), wxPoint(329, 25), wxPoint(574, 25)));
  for (const wxRect& cell : map.CellRects()) {
    EXPECT_EQ(cell.GetRight() - cell.GetLeft(), 167);
    EXPECT_EQ(cell.GetBottom() - cell.GetTop(), 167);
  }
  // Square 1 of the layer, its top left one, is drawn in the top left corner of the bottom left
  // cell.
  Click(map, {90, 390});
  EXPECT_THAT(Selection(), ElementsAre(0));
}

TEST_F(ConditionalMap, AClickZoomsInAndACtrlClickOut) {
  ConditionalMapCanvas& map = OpenConditionalMap({800, 600});
  const std::vector<wxPoint> fitted = Corners(map);
  Command("ID_ZOOM_MODE");
  Click(map, {400, 300});
  EXPECT_FALSE(map.GetFitToWindowMode());
  // The window less its margins, 725 by 525, is first narrowed to the square layer, 525 by 525.
  // Doubled, with the margins, the maps are drawn over 1125 by 1125 pixels: a gap of 22.5, and
  // square cells of 335 pixels, the top left one from the margins on.
  EXPECT_EQ(map.GetScrollRange(wxHORIZONTAL), 1125);
  EXPECT_EQ(map.GetScrollRange(wxVERTICAL), 1125);
  EXPECT_EQ(map.CellRects()[6].GetTopLeft(), wxPoint(50, 25));
  EXPECT_EQ(map.CellRects()[6].GetRight() - map.CellRects()[6].GetLeft(), 335);

  Click(map, {400, 300}, wxMOUSE_BTN_LEFT, wxMOD_CONTROL);
  EXPECT_EQ(Corners(map), fitted);

  // Doubling stops before the drawn area would pass 50,000,000 pixels: at 4200 by 4200.
  for (int i = 0; i < 5; ++i) Click(map, {400, 300});
  EXPECT_EQ(map.GetScrollRange(wxHORIZONTAL), 4275);
  EXPECT_EQ(map.GetScrollRange(wxVERTICAL), 4275);

  // Dragging in the panning mode scrolls.
  Command("ID_PAN_MODE");
  const wxPoint before = map.CellRects()[6].GetTopLeft();
  Drag(map, {400, 300}, {300, 250});
  EXPECT_EQ(map.CellRects()[6].GetTopLeft(), before - wxPoint(100, 50));

  // Fitting to the window again undoes the zoom.
  Command("ID_FIT_TO_WINDOW_MODE");
  EXPECT_EQ(Corners(map), fitted);
  EXPECT_EQ(map.GetMouseMode(), MouseMode::select);
}

TEST_F(ConditionalMap, AZoomedAndScrolledMapSelectsTheShapeUnderThePointer) {
  ConditionalMapCanvas& map = OpenConditionalMap();
  Command("ID_ZOOM_MODE");
  Click(map, {200, 200});
  Command("ID_PAN_MODE");
  Drag(map, {300, 300}, {200, 240});
  Command("ID_SELECTION_MODE");
  ASSERT_GT(map.GetScrollRange(wxHORIZONTAL), 0);
  // Cells of 239 pixels, 16.5 apart, of which the window shows from (100, 60) on.
  ASSERT_EQ(map.GetScrollPos(wxHORIZONTAL), 100);
  ASSERT_EQ(map.GetScrollPos(wxVERTICAL), 60);
  // Squares in two cells, and one that is cut by the edge of the window.
  for (const wxPoint at : {wxPoint{305, 145}, wxPoint{305, 320}, wxPoint{5, 320}}) {
    const PixelBuffer before = PixelsOf(map);
    Click(map, at);
    ASSERT_EQ(Selection().size(), 1u) << at.x << ", " << at.y;
    // The hatched highlight crosses the pixels about the pointer.
    const PixelBuffer after = PixelsOf(map);
    int changed = 0;
    for (int dx = -3; dx <= 3; ++dx) {
      for (int dy = -3; dy <= 3; ++dy) {
        const wxPoint pixel = at + wxPoint(dx, dy);
        if (pixel.x >= 0) changed += ColourAt(before, pixel) != ColourAt(after, pixel);
      }
    }
    EXPECT_GT(changed, 0) << at.x << ", " << at.y;
  }
}

}  // namespace
