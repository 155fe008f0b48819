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
  ConditionalMapCanvas& OpenConditionalMap() {
    return OpenView<ConditionalMapCanvas>("ID_SHOW_CONDITIONAL_MAP_VIEW",
                                          "Conditional Map Variables",
                                          {"COLNUM", "ROWNUM", "POLYID"}, {450, 450});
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

TEST_F(ConditionalMap, AZoomedAndScrolledMapSelectsTheShapeUnderThePointer) {
  ConditionalMapCanvas& map = OpenConditionalMap();
  Command("ID_ZOOM_MODE");
  Drag(map, {100, 100}, {250, 250});
  Command("ID_SELECTION_MODE");
  ASSERT_GT(map.GetScrollRange(wxHORIZONTAL), 0);
  // Squares in two cells, and one that is cut by the edge of the window.
  for (const wxPoint at : {wxPoint{420, 60}, wxPoint{360, 280}, wxPoint{10, 110}}) {
    Click(map, at);
    ASSERT_EQ(Selection().size(), 1u);
    // The highlight is blended into the shape's colour.
    const wxColour shown = ColourAt(PixelsOf(map), at);
    EXPECT_TRUE(shown.Red() > 240 && shown.Green() > 240 && shown.Blue() < 40)
        << shown.GetAsString();
  }
}

}  // namespace
