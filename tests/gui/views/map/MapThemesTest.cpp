/*
 * Checks the themes of a map as a user meets them: dialogs are answered from a queue, a command
 * applies the theme, and the result is read from the title, the legend, the checked menu items and
 * the colours of cells. Custom classifications are states made by the project's manager, which a
 * map observes, so a test can edit one and see the map change. The last two tests put small
 * canvases of their own into frames, to reach what maps share with other views.
 */
#include <gmock/gmock.h>
#include <wx/xml/xml.h>

#include "gui/views/map/MapTest.h"
#include "support/Printers.h"
#include "support/Variables.h"
#include "views/framework/TemplateLegend.h"
#include "views/framework/ViewMenus.h"
#include "views/map/MapNewFrame.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class MapThemes : public MapTest {
 protected:
  void OpenQuantileMap() {
    OpenLayer(WriteGrid(folder, 2, 4));
    ExpectVariables(user, "Variable Settings", {"POLYID"});
    ExpectNumClasses("Quantile Map", 4);
    OpenMap("ID_OPEN_MAPANALYSIS_CHOROPLETH_QUANTILE");
  }

  // `def` is a copy, so the caller's own keeps its type and title and can be edited and applied
  // again later.
  static CatClassifState* AddCustom(CatClassifDef def, const wxString& title) {
    def.cat_classif_type = CatClassifType::custom;
    def.title = title;
    return OpenProject().GetCatClassifManager()->CreateNewClassifState(def);
  }
};

TEST_F(MapThemes, AQuantileMapIsTitledExplainedAndSaved) {
  OpenQuantileMap();
  EXPECT_EQ(Frame().GetTitle(), "Quantile: POLYID");
  EXPECT_THAT(Legend(), ElementsAre("[1:2] (2)", "[3:4] (2)", "[5:6] (2)", "[7:8] (2)"));
  // Cell 4 has POLYID 5, which falls in the third class, number 2 when counted from 0. The saved
  // categories below count from 1.
  EXPECT_EQ(ColourAt(PixelsOf(Map()), Middle(4)), Map().cat_data.GetCategoryColor(0, 2));

  ExpectSaveToTable(user, "Save Quantile Categories");
  Command("ID_SAVE_CATEGORIES");
  EXPECT_THAT(CellsOf("CATEGORIES"), ElementsAre(1, 1, 2, 2, 3, 3, 4, 4));
}

TEST_F(MapThemes, TheLegendAndTheBrushSelectInTheMapAndTheTable) {
  OpenQuantileMap();
  const PixelBuffer first = PixelsOf(Map());

  // This hits the second row of the legend, [3:4], which holds cells 2 and 3.
  Click(*Frame().GetTemplateLegend(), {20, 60});
  EXPECT_THAT(Selection(), ElementsAre(2, 3));
  EXPECT_TRUE(Table().IsSelected(2) && Table().IsSelected(3));
  EXPECT_FALSE(PixelsOf(Map()) == first);

  MoveMouse(Map(), Middle(5));
  WaitUntil([] { return Status() == "obs 6"; });
  // With Ctrl held, the drag leaves a brush that follows the mouse. Moving from x = 215 to 415
  // shifts it by two cells of 100 pixels, and the click further down lets go of it.
  Drag(Map(), {30, 30}, {215, 215}, wxMOD_CONTROL);
  EXPECT_THAT(Selection(), ElementsAre(0, 1, 4, 5));
  MoveMouse(Map(), {415, 215});
  WaitUntil([] { return Selection() == std::vector{2, 3, 6, 7}; });
  EXPECT_EQ(Status(), "#selected=4");
  Click(Map(), {415, 215});

  Command("ID_NEW_TABLE_CLEAR_SELECTION");
  EXPECT_TRUE(PixelsOf(Map()) == first);
}

TEST_F(MapThemes, AZoomedMapSelectsAndExportsWhatItShows) {
  OpenQuantileMap();
  Command("ID_ZOOM_MODE");
  // The rectangle lies within cell 6, which spans 225 to 325 by 125 to 225. Once zoomed, that cell
  // is found at (40, 40), where cell 0 was.
  Drag(Map(), {235, 155}, {315, 195});
  Command("ID_SELECTION_MODE");
  Click(Map(), {40, 40});
  EXPECT_THAT(Selection(), ElementsAre(6));

  constexpr int kPng = 1;
  user.ExpectFile("Save Image to File", folder.Path("map"), kPng);
  Command("ID_SAVE_CANVAS_IMAGE_AS");
  const wxImage png(folder.Path("map.png"), wxBITMAP_TYPE_PNG);
  EXPECT_EQ(png.GetSize(), Map().GetSize());
  EXPECT_TRUE(PixelsOf(png) == PixelsOf(Map()));

  // At full extent all four classes are in view again, so the colour of each must turn up in the
  // file.
  Command("ID_FIT_TO_WINDOW_MODE");
  user.ExpectFile("Save Image to File", folder.Path("map"));
  Command("ID_SAVE_CANVAS_IMAGE_AS");
  EXPECT_TRUE(wxXmlDocument(folder.Path("map.svg")).IsOk());
  for (int category = 0; category < 4; ++category) {
    const wxColour colour = Map().cat_data.GetCategoryColor(0, category);
    EXPECT_THAT(folder.Read("map.svg"),
                HasSubstr("fill:" + colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string()));
  }
}

TEST_F(MapThemes, EachThemeOpensAMapAndChangesOne) {
  OpenGrid(2, 4);
  EXPECT_EQ(Frame().GetTitle(), "Map");
  EXPECT_THAT(CheckedItems(), ElementsAre("Themeless"));
  EXPECT_EQ(ColourAt(PixelsOf(Map()), Middle(0)), wxColour(49, 163, 84));

  const struct {
    std::string command;
    const char* name;
    std::size_t num_categories;
    const char* question = nullptr;
  } cases[] = {
      {"CHOROPLETH_QUANTILE", "Quantile", 3, "Quantile Map"},
      {"CHOROPLETH_PERCENTILE", "Percentile", 6},
      {"HINGE_15", "Hinge=1.5", 6},
      {"HINGE_30", "Hinge=3.0", 6},
      {"CHOROPLETH_STDDEV", "Standard Deviation", 6},
      {"UNIQUE_VALUES", "Unique Values", 8},
      {"NATURAL_BREAKS", "Natural Breaks", 3, "Natural Breaks"},
      {"EQUAL_INTERVALS", "Equal Intervals", 3, "Equal Intervals"},
  };
  for (const auto& [command, name, num_categories, question] : cases) {
    for (const bool opens : {true, false}) {
      ExpectVariables(user, "Variable Settings", {"POLYID"});
      if (question) ExpectNumClasses(question, 3);
      opens ? OpenMap(("ID_OPEN_MAPANALYSIS_" + command).c_str())
            : Command(("ID_MAPANALYSIS_" + command).c_str());
      EXPECT_EQ(Frame().GetTitle(), wxString(name) + ": POLYID");
      EXPECT_EQ(Legend().size(), num_categories) << name;
      EXPECT_THAT(CheckedItems(), ElementsAre(name));
      // Without this, the command that changes a map would start from the very theme it is to
      // apply, and would pass even if it did nothing.
      Command("ID_MAPANALYSIS_THEMELESS");
    }
  }
}

TEST_F(MapThemes, CancellingLeavesAMapAsItWasAndANewOneThemeless) {
  OpenGrid(2, 4);
  ExpectCancel("Variable Settings");
  OpenMap("ID_OPEN_MAPANALYSIS_HINGE_15");
  ExpectCancel("Variable Settings");
  Command("ID_MAPANALYSIS_CHOROPLETH_QUANTILE");
  EXPECT_EQ(Frame().GetTitle(), "Map");
  EXPECT_THAT(CheckedItems(), ElementsAre("Themeless"));

  ExpectVariables(user, "Variable Settings", {"POLYID"});
  ExpectNumClasses("Quantile Map", std::nullopt);
  Command("ID_MAPANALYSIS_CHOROPLETH_QUANTILE");
  // The dialog had 2 typed into it before it was cancelled, yet the map gets four classes.
  EXPECT_EQ(Legend().size(), 4u);
}

TEST_F(MapThemes, FollowsACustomClassificationAlsoAfterACancelledChange) {
  OpenGrid(2, 4);
  CatClassifDef def;
  CatClassification::ChangeNumCats(2, def);
  // Of the values 1 to 8, two lie below the break and six above it.
  def.breaks = {2.5};
  def.names = {"few", "many"};
  def.colors = {*wxRED, *wxBLUE};
  AddCustom({}, "Other");
  // In a wxWidgets menu label a single & marks the shortcut letter, so this title also shows that
  // the character is kept.
  CatClassifState& state = *AddCustom(def, "R&D_1");
  Frame().UpdateView();
  // The items follow the order of creation, and "Other" came first.
  const int item = MenuIds::kCustomCatClassifA.first + 1;

  ExpectCancel("Variable Settings");
  ChooseItemOf(item);
  EXPECT_EQ(state.GetNumberObservers(), 0);
  ExpectVariables(user, "Variable Settings", {"POLYID"});
  ChooseItemOf(item);
  EXPECT_EQ(Frame().GetTitle(), "R&D_1: POLYID");
  EXPECT_THAT(Legend(), ElementsAre("few (2)", "many (6)"));
  EXPECT_THAT(CheckedItems(), IsEmpty());

  ExpectCancel("Raw Rate Smoothed Variable Settings");
  Command("ID_RATES_SMOOTH_RAWRATE");
  def.title = "Edited";
  // POLYID 5 of cell 4 now lies below the break and turns from blue to red. The map is thus still
  // tied to the state after the cancelled rates command.
  def.breaks = {5.5};
  state.SetCatClassif(def);
  state.notifyObservers();
  EXPECT_EQ(Frame().GetTitle(), "Edited: POLYID");
  EXPECT_EQ(ColourAt(PixelsOf(Map()), Middle(4)), *wxRED);

  Command("ID_MAPANALYSIS_HINGE_15");
  EXPECT_EQ(state.GetNumberObservers(), 0);
}

TEST_F(MapThemes, CreatesACustomClassificationFromWhatItShows) {
  OpenGrid(2, 2, {{"POP", {{1, 2, 3, 4}, {10, 20, 30, 40}}}, {"BASE", {{10, 10, 10, 10}}}});
  const auto decline = [](const CatClassifDef&, const wxString&, int) { return nullptr; };
  ExpectVariables(user, "Variable Settings", {"POP (2000)"});
  Map().NewCustomCatClassif(decline);
  // It has not kept that variable, and so asks again.
  ExpectVariables(user, "Variable Settings", {"POP (2000)"});
  Map().NewCustomCatClassif([](const CatClassifDef& def, const wxString& name, int) {
    EXPECT_EQ(def.num_cats, 1);
    return AddCustom(def, "All " + name);
  });
  EXPECT_EQ(Map().GetCanvasTitle(), "All POP: POP (2000)");

  ExpectVariables(user, "Raw Rate Smoothed Variable Settings", {"POP (2000)", "BASE"});
  ExpectNumClasses("Quantile Map", 2);
  Command("ID_RATES_SMOOTH_RAWRATE");
  OpenProject().StepTime(1);
  Map().NewCustomCatClassif([](const CatClassifDef& def, const wxString& name, int period) {
    // In 2001 the rates are 1, 2, 3 and 4, so two quantiles part at 2.5. The breaks of 2000, with
    // rates from 0.1 to 0.4, would not match.
    EXPECT_THAT(def.breaks, ElementsAre(2.5));
    EXPECT_EQ(period, 1);
    return AddCustom(def, name);
  });
  EXPECT_EQ(Map().GetCanvasTitle(), "POP: Raw Rate POP (2001) over BASE");
  EXPECT_THAT(Legend(), ElementsAre("[1:2] (2)", "[3:4] (2)"));

  // Choosing the same one again keeps the rates, and choosing another drops them.
  Frame().UpdateView();
  ChooseItemOf(MenuIds::kCustomCatClassifA.first + 1);
  EXPECT_THAT(CheckedItems(), testing::Contains("Raw Rate"));
  // The first item is "All POP", which was created before "POP".
  ChooseItemOf(MenuIds::kCustomCatClassifA.first);
  EXPECT_EQ(Frame().GetTitle(), "All POP: POP (2001)");
}

TEST_F(MapThemes, TheThemeCommandsReachAnyOtherViewWithATheme) {
  struct Canvas : ThemedCanvas {
    Canvas(TemplateFrame& frame, Project& project)
        : ThemedCanvas(frame, project, AspectRatio::free,
                       Choose(project, {{"AREA", 0}, {"POLYID", 0}})) {
      // Index 1 makes POLYID the variable of the theme instead of AREA, and must be set before
      // Rebuild. Rebuild is called from this constructor because overrides of this class are not
      // in effect while a base constructor runs.
      theme_var = 1;
      Rebuild();
    }
    void PopulateCanvas() override {}
  };
  struct View : TemplateFrame {
    explicit View(Project& project)
        : TemplateFrame(project, "View", {400, 300}, "ID_MAP_NEW_VIEW_MENU_OPTIONS") {
      ShowCanvasWithLegend(new Canvas(*this, project));
    }
  };
  OpenGrid(2, 4);
  Frame().Close();
  // The frame is not deleted here, since a wxWidgets frame destroys itself when it is closed.
  const TemplateCanvas& canvas = *(new View(OpenProject()))->GetTemplateCanvas();
  WaitUntil([] { return TemplateFrame::GetActiveFrame() != nullptr; });
  EXPECT_EQ(canvas.GetCategoriesTitle(), "Themeless");

  ExpectNumClasses("Equal Intervals", 2);
  Command("ID_MAPANALYSIS_EQUAL_INTERVALS");
  EXPECT_EQ(canvas.GetCategoriesTitle(), "Equal Intervals: POLYID");
  // Two equal intervals part the values 1 to 8 at 4.5, which leaves 5 to 8 in the second.
  EXPECT_EQ(canvas.cat_data.GetCatLblWithCnt(0, 1), "[4.5:8] (4)");
}

TEST_F(MapThemes, AMapOfAStatisticBringsItsOwnCategories) {
  struct Canvas : MapNewCanvas {
    Canvas(TemplateFrame& frame, Project& project)
        : MapNewCanvas(frame, project, ViewVariables(*project.GetGridBase())) {
      Rebuild();
    }
    // One red category holds every cell, so the colour of a single cell tells whether the map took
    // its categories from here or coloured itself as a plain map.
    void BuildCategories() override {
      CatClassifData categories;
      categories.CreateCategoriesAllCanvasTms(1, variables.NumSteps(), num_obs);
      categories.SetCategoryColor(0, 0, *wxRED);
      for (int id = 0; id < num_obs; ++id) categories.AppendIdToCategory(0, 0, id);
      theme.SetOwnCategories(CatClassifType::lisa_cluster, categories, {});
    }
  };
  struct View : MapNewFrame {
    explicit View(Project& project) : MapNewFrame(project, "View", "ID_DEFAULT_MENU_OPTIONS") {
      ShowCanvasWithLegend(new Canvas(*this, project));
    }
  };
  OpenGrid(2, 4);
  Frame().Close();
  new View(OpenProject());
  TakeUpMap();
  EXPECT_EQ(ColourAt(PixelsOf(Map()), Middle(7)), *wxRED);
}

}  // namespace
