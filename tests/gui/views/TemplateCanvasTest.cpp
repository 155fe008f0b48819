/*
 * Drives a canvas with simulated mouse input and menu commands, then checks the selection, the
 * status bar and the colours of single pixels. Positions follow from the layout of the test view:
 * eight squares of 100 pixels from (20, 20), four to a row, coloured by id % 3. Square 5, say, has
 * its middle at (170, 170) and colour 2. Where a view must return to its first state, a picture
 * taken at the start is the reference.
 */
#include <random>

#include <gmock/gmock.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include "drawing/MyPoint.h"
#include "drawing/MyPolygon.h"
#include "gui/views/TestView.h"
#include "support/gui/Answers.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class TemplateCanvasTest : public ViewTest {
 protected:
  static wxString Status(const TemplateCanvas& canvas) {
    return canvas.template_frame.GetStatusBar()->GetStatusText();
  }
};

TEST_F(TemplateCanvasTest, ClicksToggleDragsSelectAndTheBrushFollowsThePointer) {
  TestCanvas& canvas = Open();
  const PixelBuffer first = PixelsOf(canvas);
  EXPECT_EQ(ColourAt(first, Middle(5)), TestCanvas::kColours[2]);

  Click(canvas, {30, 30});
  Click(canvas, Middle(6), wxMOUSE_BTN_LEFT, wxMOD_SHIFT);
  EXPECT_THAT(Selection(), ElementsAre(0, 6));
  // Status texts count observations from 1, so id 6 is shown as 7.
  EXPECT_EQ(Status(canvas), "mouse position = (270,170), sel obs id: 7");
  EXPECT_EQ(canvas.ListHoveredObs([](int) { return " = (1)"; }), "obs 7 = (1)");
  // Square 0 is selected already, so a plain click on it clears the whole selection, square 6
  // included.
  Click(canvas, Middle(0));
  EXPECT_THAT(Selection(), IsEmpty());

  Drag(canvas, {30, 30}, {210, 210}, wxMOD_CONTROL);
  EXPECT_THAT(Selection(), ElementsAre(0, 1, 4, 5));
  EXPECT_FALSE(PixelsOf(canvas) == first);
  // The brush keeps its 180 by 180 pixels and hangs from the pointer: at (410, 110) it spans x 230
  // to 410 and y -70 to 110, which takes in squares 2 and 3 but nothing of the lower row.
  MoveMouse(canvas, {410, 110});
  WaitUntil([&] { return Selection() == std::vector{2, 3}; });
  EXPECT_EQ(Status(canvas), "#selected=2");

  // A click lets go of the brush and leaves the selection as it is.
  Click(canvas, {410, 110});
  EXPECT_THAT(Selection(), ElementsAre(2, 3));
  Command("ID_SELECT_WITH_CIRCLE");
  // The radius is 105. The middles of 0, 2 and 5 lie 100 pixels from the centre and are taken;
  // those of 4 and 6 lie about 141 away and are not, although the circle reaches into their
  // squares. Square 3 stays from before because of Shift.
  Drag(canvas, Middle(1), Middle(5) + wxPoint(0, 5), wxMOD_SHIFT);
  EXPECT_THAT(Selection(), ElementsAre(0, 1, 2, 3, 5));

  Click(canvas, {5, 5});
  EXPECT_TRUE(PixelsOf(canvas) == first);
}

TEST_F(TemplateCanvasTest, AChangeOfModeOrALostCaptureEndsTheGesture) {
  TestCanvas& canvas = Open();
  Drag(canvas, {30, 30}, {110, 110}, wxMOD_CONTROL);
  Command("ID_PAN_MODE");
  EXPECT_EQ(Status(canvas), "");
  // Panning by 100 pixels brings square 1 to where square 2 was.
  Drag(canvas, {100, 100}, {200, 100});
  EXPECT_EQ(ColourAt(PixelsOf(canvas), Middle(2)), TestCanvas::kColours[1]);

  Command("ID_FIT_TO_WINDOW_MODE");
  // The button is pressed by hand, not with Drag, so that the dialog can open in the middle of the
  // gesture.
  MoveMouse(canvas, {30, 30});
  wxUIActionSimulator().MouseDown();
  WaitUntil([&] { return canvas.HasCapture(); });
  MoveMouse(canvas, {210, 110});
  WaitUntil([&] { return Selection() == std::vector{0, 1}; });
  // A dialog that opens takes the pointer away.
  wxDialog dialog(&MainFrame(), wxID_ANY, "Interruption");
  // Queued beforehand, because ShowModal does not return until the dialog has been ended.
  user.ExpectDialog("Interruption", [](wxDialog& shown) { shown.EndModal(wxID_OK); });
  dialog.ShowModal();
  // If the gesture were still alive, its rectangle would now reach from (30, 30) to (410, 210) and
  // select all eight squares.
  MoveMouse(canvas, {410, 210});
  wxUIActionSimulator().MouseUp();
  WaitUntil([] { return !wxGetMouseState().LeftIsDown(); });
  Pump();
  EXPECT_THAT(Selection(), ElementsAre(0, 1));
}

TEST_F(TemplateCanvasTest, ZoomsScrollsAndReturnsToTheWholeLayer) {
  TestCanvas& canvas = Open();
  canvas.data_scale = {{10, 100}, {50, 300}};
  const PixelBuffer first = PixelsOf(canvas);
  Command("ID_ZOOM_MODE");
  // A rectangle without height gives no area to zoom to, so the picture and the mode must stay as
  // they are.
  Drag(canvas, {120, 60}, {320, 60});
  EXPECT_TRUE(PixelsOf(canvas) == first);
  EXPECT_THAT(CheckedItems(OptionsMenu()), Contains("fit to window mode"));

  // Squares 1 and 2 fill the room between the margins, whatever the scroll bars take.
  Drag(canvas, {120, 20}, {320, 120});
  EXPECT_THAT(CheckedItems(OptionsMenu()), Not(Contains("fit to window mode")));
  // The 200 pixels dragged now fill 400, a factor of 2, so the canvas's width of 440 becomes 880.
  EXPECT_EQ(canvas.GetScrollRange(wxHORIZONTAL), 880);
  EXPECT_EQ(ColourAt(PixelsOf(canvas), {218, 218}), TestCanvas::kColours[1]);
  EXPECT_EQ(ColourAt(PixelsOf(canvas), {222, 22}), TestCanvas::kColours[2]);
  EXPECT_EQ(canvas.ScreenToModel({120, 20}), Point(20, 300));
  Command("ID_SELECTION_MODE");
  Click(canvas, {400, 200});
  EXPECT_THAT(Selection(), ElementsAre(2));

  // The thumb, to the far left.
  Drag(canvas, {220, canvas.GetSize().y - 5}, {1, canvas.GetSize().y - 5});
  WaitUntil([&] { return canvas.GetScrollPos(wxHORIZONTAL) == 0; });
  Click(canvas, {230, 100});
  EXPECT_THAT(Selection(), ElementsAre(0));

  // Highlighted squares would make the picture differ from the first one.
  SetSelection({});
  Command("ID_FIT_TO_WINDOW_MODE");
  // The two sizes agree once the scroll bars are gone.
  WaitUntil([&] { return canvas.GetClientSize() == canvas.GetSize(); });
  EXPECT_TRUE(PixelsOf(canvas) == first);
}

// Compares the picture that the canvas updates after changes of the selection with one drawn from
// scratch. The fixed seed makes a failure repeatable.
TEST_F(TemplateCanvasTest, AfterAnyChangeThePictureIsAsIfDrawnAnew) {
  TestCanvas& canvas = Open();
  std::mt19937 random(1);
  const auto anywhere = [&] { return Point(random() % 400 / 100.0, random() % 200 / 100.0); };
  const auto polygon_of = [&](int corners) {
    std::vector<Point> ring;
    Point corner = anywhere();
    for (int i = 0; i < corners; ++i) {
      const Point step = anywhere();
      // Each offset is below 1 on both axes, so a ring stays within a unit box from its corner,
      // however many corners it has.
      ring.emplace_back(corner.x + step.x / 4, corner.y + step.y / 2);
    }
    return MyPolygon(ring);
  };

  const struct {
    ShpsType type;
    std::function<std::unique_ptr<MyShape>()> make;
    // The route that the canvas must pick for the shapes; of these kinds, just the polygons with
    // 3000 corners go the quick way.
    PaintRoute route = PaintRoute::smooth;
  } kinds[] = {
      {ShpsType::polygons, [&] { return polygon_of(4).clone(); }},
      {ShpsType::polygons, [&] { return polygon_of(3000).clone(); }, PaintRoute::quick},
      {ShpsType::points, [&] { return MyPoint(1 + random() % 9 / 100.0, 1).clone(); }},
      {ShpsType::polylines,
       [&] {
         return MyPolyLine({anywhere(), anywhere()}).clone();
       }},
      {ShpsType::circles, [&] { return MyCircle(anywhere(), 70).clone(); }},
  };
  ShapeList centres;
  for (int i = 0; i < 50; ++i) AddShape(centres, MyPoint(anywhere()));
  canvas.overlays.emplace_back(std::move(centres), ShapeStyle{.outline = *wxBLACK});
  // Pairs of an id and its category, as in 7 and 7 % 3 = 1, deliberately out of id order. They are
  // put to use for the circles alone.
  canvas.z_val_order = {{{3, 0}, {1, 1}, {7, 1}, {0, 0}, {2, 2}, {6, 0}, {5, 2}, {4, 1}}};

  HighlightState& state = *project.GetHighlightState();
  for (const auto& [type, make, route] : kinds) {
    for (auto& shape : canvas.selectable_shps) shape = make();
    canvas.selectable_shps_type = type;
    canvas.draw_sel_shps_by_z_val = type == ShpsType::circles;
    AddShape(canvas.foreground_shps, MyPolyLine(0, 0, 4, 2));
    // The new shapes have no place on the screen until this is called.
    canvas.ResizeSelectableShps();
    for (int step = 0; step < 48; ++step) {
      const PixelBuffer before = PixelsOf(canvas);
      ASSERT_EQ(canvas.GetPaintRoute(), route);
      // The first 24 steps run with the line in the foreground, the others without it.
      if (step == 24) canvas.foreground_shps.clear();
      // Changes pile up unseen, some on a layer that is out of date already.
      if (step % 4 == 3) state.Invert();
      for (int i = 0; i <= step % 3; ++i) {
        const int flipped = random() % 8;
        state.Select(SelectMode::toggle, [&](int id) { return id == flipped; });
      }
      const PixelBuffer updated = PixelsOf(canvas);
      // Discards what was kept, so that the next picture is a full redraw to compare with.
      canvas.InvalidateLayers();
      ASSERT_TRUE(updated == PixelsOf(canvas)) << "type " << int(type) << ", step " << step;
      // Step 0 flips exactly one id, which must show. Later steps may flip an id twice and so
      // change nothing.
      if (step == 0) {
        EXPECT_FALSE(updated == before) << "type " << int(type);
      }
    }
  }
}

TEST_F(TemplateCanvasTest, ShowsAndSelectsNothingWhileItHasNoShapes) {
  TestCanvas& canvas = Open();
  SetSelection({3});
  canvas.selectable_shps.clear();
  // The highlight state belongs to the project and still takes a selection when the canvas has no
  // shapes; the drag and the category must then leave it alone.
  SetSelection({3, 4});
  Drag(canvas, {30, 30}, {210, 210});
  canvas.SelectAllInCategory(0, SelectMode::replace);
  EXPECT_THAT(Selection(), ElementsAre(3, 4));
  EXPECT_TRUE(PixelsOf(canvas) == PixelBuffer(canvas.GetSize(), *wxWHITE));
}

TEST_F(TemplateCanvasTest, SavesTheCategoriesOfThePeriodOnShow) {
  TestCanvas& canvas = Open();
  // Period 1 goes from three categories to two, so ids 2 and 5, formerly in the third, have none.
  // The column numbers categories from 1 and writes 0 for none: id 4 gives 4 % 3 + 1 = 2, id 5
  // gives 0.
  canvas.cat_data.CreateCategoriesAtCanvasTm(2, 1);
  canvas.cat_data.SetCurrentCanvasTmStep(1);
  ExpectSaveToTable(user, "Save Zones");
  canvas.SaveCategories("Save Zones", "Zones", "CATEGORIES");

  const DbfGridTableBase& table = *project.GetGridBase();
  EXPECT_THAT(table.GetColDataForTime(table.FindColId("CATEGORIES"), 0),
              ElementsAre(1, 2, 0, 1, 2, 0, 1, 2));
}

TEST_F(TemplateCanvasTest, TakesTheColoursThatTheUserChooses) {
  TestCanvas& canvas = Open();
  SetSelection({0});
  const wxPoint edge_of_selected(20, 70);
  // The right edge of square 3, at 20 + 4 * 100; its category is 3 % 3 = 0.
  const wxPoint edge_of_other(420, 70);
  EXPECT_EQ(ColourAt(PixelsOf(canvas), edge_of_other),
            canvas.cat_data.GetCategoryPen(0, 0).GetColour());

  user.ExpectColour("Highlight Color", *wxCYAN);
  Command("ID_HIGHLIGHT_COLOR");
  // The second dialog yields no colour, and the cyan chosen before must survive it.
  user.ExpectColour("Highlight Color", std::nullopt);
  Command("ID_HIGHLIGHT_COLOR");
  EXPECT_EQ(ColourAt(PixelsOf(canvas), edge_of_selected), *wxCYAN);

  user.ExpectColour("Background Color", *wxBLUE);
  Command("ID_CANVAS_BACKGROUND_COLOR");
  // Turns the outlines off, so the background shows where the edge was.
  Command("ID_SELECTABLE_OUTLINE_VISIBLE");
  EXPECT_EQ(ColourAt(PixelsOf(canvas), edge_of_other), *wxBLUE);
}

}  // namespace
