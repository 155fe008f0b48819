/*
 * Checks the legend beside a canvas: clicks on its boxes, its pop-up menu, its colours and its
 * width. Clicks are given in the legend's window, while colours are read from its whole picture,
 * so the two differ once it is scrolled. Changes of labels or title reach the legend through
 * UpdateView, and the tests let pending events run before they measure. The expected selections
 * rest on the categories by id % 3.
 */
#include <string>

#include <gmock/gmock.h>
#include <wx/xrc/xmlres.h>

#include "drawing/PlexaConst.h"
#include "gui/views/TestView.h"
#include "views/framework/TemplateLegend.h"

namespace {

using testing::ElementsAre;

using TemplateLegendTest = ViewTest;

TEST_F(TemplateLegendTest, AClickOnABoxSelectsItsCategoryAlsoWhenScrolled) {
  TestCanvas& canvas = Open();
  TemplateLegend& legend = *canvas.template_frame.GetTemplateLegend();
  EXPECT_EQ(legend.GetSize().x, 150);

  Click(legend, {20, 60});
  EXPECT_THAT(Selection(), ElementsAre(1, 4, 7));
  // Beside the box, on its label. This must change nothing, or the Shift click below would not add
  // to category 1.
  Click(legend, {40, 40});
  Click(legend, {20, 80}, wxMOUSE_BTN_LEFT, wxMOD_SHIFT);
  EXPECT_THAT(Selection(), ElementsAre(1, 2, 4, 5, 7));
  // The boxes follow each other every 20 pixels: 53 is still in the first, 60 already in the
  // second.
  Click(legend, {20, 53});
  EXPECT_THAT(Selection(), ElementsAre(0, 3, 6));

  canvas.template_frame.SetClientSize(600, 60);
  // Until the legend has shrunk there is nothing to scroll, and the next call would have no
  // effect.
  WaitUntil([&] { return legend.GetSize().y < 70; });
  legend.Scroll(0, 4);
  // At 40 in the window, but in the picture this is the third box, the one found at 80 below.
  Click(legend, {20, 40});
  EXPECT_THAT(Selection(), ElementsAre(2, 5));
  EXPECT_EQ(ColourAt(PixelsOf(legend.GetPicture().ConvertToImage()), {20, 80}),
            TestCanvas::kColours[2]);
}

TEST_F(TemplateLegendTest, TakesNoMoreThanHalfOfASmallFrame) {
  // What a splitter with a 3-D border keeps at its edge.
  constexpr int kSplitterBorder = 4;
  TestCanvas& canvas = Open();
  TemplateLegend& legend = *canvas.template_frame.GetTemplateLegend();
  for (const int width : {300, 200, 600}) {
    canvas.template_frame.SetClientSize(width, 200);
    // The splitter lays out its panes after it has taken the frame's new size.
    const wxWindow& splitter = *legend.GetParent();
    // The first function is the condition; the second tells the sizes reached if the wait fails.
    WaitUntil(
        "the legend and the canvas to fill a frame " + std::to_string(width) + " pixels wide",
        [&] {
          const int right = canvas.GetPosition().x + canvas.GetSize().x;
          return splitter.GetClientSize().x == width && right >= width - kSplitterBorder;
        },
        [&] {
          return "a legend " + std::to_string(legend.GetSize().x) + " and a canvas " +
                 std::to_string(canvas.GetSize().x) + " wide at " +
                 std::to_string(canvas.GetPosition().x);
        });
    EXPECT_LE(legend.GetSize().x, width / 2) << "in a frame " << width << " pixels wide";
    // The 10 pixels leave room for the sash and borders: in a frame of 300 the canvas must have at
    // least 140.
    EXPECT_GE(canvas.GetSize().x, width / 2 - 10) << "in a frame " << width << " pixels wide";
  }
}

TEST_F(TemplateLegendTest, RecoloursACategoryInThePeriodsThatHaveAsMany) {
  TestCanvas& canvas = Open();
  TemplateLegend& legend = *canvas.template_frame.GetTemplateLegend();
  // Period 1 now has four categories, while 0 and 2 keep three. A new colour chosen in period 0
  // must reach period 2 but not period 1.
  canvas.cat_data.CreateCategoriesAtCanvasTm(4, 1);
  canvas.cat_data.SetCategoryLabel(0, 1, "A&B");

  user.ExpectPopupMenu([](const wxMenu& menu) {
    EXPECT_THAT(EnabledItems(menu),
                ElementsAre("Color for Category: A&B", "Legend Background Color",
                            "Copy Legend To Clipboard"));
    return 6000;
  });
  user.ExpectColour("Choose Cateogry Color", *wxCYAN);
  Click(legend, {20, 60}, wxMOUSE_BTN_RIGHT);
  // Both the menu and the colour dialog must have been met before the colours are read.
  WaitUntil([&] { return !user.HasExpectations(); });
  EXPECT_EQ(ColourAt(PixelsOf(canvas), Middle(1)), *wxCYAN);
  EXPECT_EQ(canvas.cat_data.GetCategoryColor(1, 1), TestCanvas::kColours[1]);
  EXPECT_EQ(canvas.cat_data.GetCategoryColor(2, 1), *wxCYAN);

  user.ExpectPopupMenu([](const wxMenu& menu) {
    EXPECT_EQ(menu.GetMenuItemCount(), 2u);
    return XRCID("ID_LEGEND_BACKGROUND_COLOR");
  });
  user.ExpectColour("Legend Background Color", *wxBLACK);
  // To the right of the boxes, so the menu lacks the item for a category and has two left.
  Click(legend, {100, 60}, wxMOUSE_BTN_RIGHT);
  WaitUntil([&] { return !user.HasExpectations(); });
  const PixelBuffer picture = PixelsOf(legend.GetPicture().ConvertToImage());
  EXPECT_EQ(ColourAt(picture, {5, 5}), *wxBLACK);
  EXPECT_EQ(ColourAt(picture, {10, 40}), *wxWHITE) << "the ink must stand out";
}

}  // namespace

TEST_F(TemplateLegendTest, WidensForLongLabelsButLeavesTheCanvasHalf) {
  TestCanvas& canvas = Open();
  TemplateFrame& frame = canvas.template_frame;
  const TemplateLegend& legend = *frame.GetTemplateLegend();
  const auto show = [&](const wxString& label) {
    canvas.cat_data.SetCategoryLabel(0, 0, label);
    frame.UpdateView();
    Pump();
  };

  const wxString label = "[0.0002732:0.0004422]";
  show(label);
  // The legend adds the number of members to the label; category 0 has three, ids 0, 3 and 6.
  EXPECT_GT(legend.GetSize().x, 40 + legend.GetTextExtent(label + " (3)").x);
  // Far wider than the frame, so the limit of half its width applies.
  show(wxString('8', 200));
  EXPECT_EQ(legend.GetSize().x, frame.GetClientSize().x / 2);
}

TEST_F(TemplateLegendTest, WrapsALongTitleAboveBoxesThatStillSelect) {
  TestCanvas& canvas = Open();
  TemplateFrame& frame = canvas.template_frame;
  TemplateLegend& legend = *frame.GetTemplateLegend();
  canvas.title = "LISA Cluster Map: rook weights, 999 permutations, CRIME over POPULATION";
  frame.UpdateView();
  Pump();
  EXPECT_EQ(legend.GetSize().x, 150);
  EXPECT_LE(legend.GetVirtualSize().x, legend.GetClientSize().x) << "no scrolling to read it";

  // Rows of the picture with ink, and where the first box begins.
  const wxImage picture = legend.GetPicture().ConvertToImage();
  const PixelBuffer pixels = PixelsOf(picture);
  // Tells whether a row of the picture has any pixel that is not background.
  const auto inked = [&](int y) {
    for (int x = 0; x < picture.GetWidth(); ++x) {
      if (ColourAt(pixels, {x, y}) != PlexaConst::legend_background_color) return true;
    }
    return false;
  };
  int box_top = 0;
  // Goes down the column at x = 20, which crosses the boxes, to the first category's colour. The
  // title's ink has another colour and does not stop it; the height does if no box is found.
  while (box_top < picture.GetHeight() &&
         ColourAt(pixels, {20, box_top}) != TestCanvas::kColours[0]) {
    ++box_top;
  }
  int title_lines = 0;
  // Counts the rows with ink that follow a row without, that is, the top of each line of text. It
  // stops short of box_top so that the outline of the box is not counted as a line.
  for (int y = 1; y < box_top - 2; ++y) title_lines += inked(y) && !inked(y - 1);
  EXPECT_GE(title_lines, 3);

  Click(legend, {20, box_top + 5});
  EXPECT_THAT(Selection(), ElementsAre(0, 3, 6));
  // One box further down, 20 pixels below the click before.
  Click(legend, {20, box_top + 25});
  EXPECT_THAT(Selection(), ElementsAre(1, 4, 7));
}
