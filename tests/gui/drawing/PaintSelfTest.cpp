/*
 * Paints shapes, texts, tables and axes, and checks where they leave their marks. The first part
 * draws on a white picture of 500 by 250 pixels through Painted and measures the coloured pixels
 * with Ink, so expected boxes are in screen pixels. The axis labels are also checked through the
 * boxes that their layout reports. The last part writes SVG files and searches their text, which
 * needs the drawing context to be destroyed before the file is read.
 */
#include <gmock/gmock.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/xml/xml.h>

#include "drawing/DcShapePainter.h"
#include "drawing/MyAxis.h"
#include "drawing/MyCircle.h"
#include "drawing/MyPoint.h"
#include "drawing/MyPolyLine.h"
#include "drawing/MyPolygon.h"
#include "drawing/MyRay.h"
#include "drawing/MyRectangle.h"
#include "drawing/MyTable.h"
#include "drawing/PictureLayer.h"
#include "drawing/PolygonGeometry.h"
#include "support/PolygonRecord.h"
#include "support/TempFolder.h"

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;
using enum MyText::HorizAlignment;
using enum MyText::VertAlignment;

namespace {

constexpr PixelBuffer::Pixel kWhite = 0xffffff;
// Turns y upwards and leaves x alone: (50, 150) lands on the screen at (50, 200 - 150) = (50, 50).
const MyScaleTrans kUpright{1, -1, 0, 200};

PixelBuffer Painted(MyShape& shape) {
  PictureLayer layer({500, 250}, *wxWHITE);
  layer.Draw([&](wxDC& dc) { shape.paintSelf(dc); });
  return layer.Pixels();
}

/// Around the pixels within `area` that are not white.
wxRect Ink(const PixelBuffer& picture, const wxRect& area = {0, 0, 500, 250}) {
  // Starts empty and stays so when there is no ink; the union of an empty rectangle with another
  // is that other one. `area` has to lie within the picture, since its pixels are read directly.
  wxRect ink;
  for (int y = area.GetTop(); y <= area.GetBottom(); ++y) {
    for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
      if (picture.Row(y)[x] != kWhite) ink.Union({x, y, 1, 1});
    }
  }
  return ink;
}

// The context needs a bitmap to measure text, and one pixel is enough.
wxSize Extent(const wxString& text) {
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  dc.SetFont(PlexaConst::small_font);
  return dc.GetTextExtent(text);
}

TEST(PaintSelf, EachKindCoversItsOwnPixels) {
  const auto no_rings = PolygonRecord({});
  // The boxes include the nudge of (3, 4) set below, except for polygons. The circle at (50, 150)
  // thus has its centre at (53, 54), and its radius of 10.9 counts as 10 pixels on either side:
  // from 43, 21 wide. A rectangle leaves out its far edges and is 30 wide, where a line of the
  // same length has 31 pixels.
  const struct {
    const char* name;
    std::unique_ptr<MyShape> shape;
    wxRect ink;
  } cases[] = {
      {"point", MyPoint(50, 150).clone(), {51, 52, 5, 5}},
      {"circle", MyCircle({50, 150}, 10.9).clone(), {43, 44, 21, 21}},
      {"rectangle", MyRectangle({50, 100}, {80, 150}).clone(), {53, 54, 30, 50}},
      {"empty bar", MyRectangle({50, 100}, {80, 100}).clone(), {}},
      {"polygon, not nudged", MyPolygon(SquareRing(50, 140, 10)).clone(), {50, 50, 11, 11}},
      {"shrunken polygon", MyPolygon(SquareRing(50.2, 149.2, 0.5)).clone(), {50, 50, 1, 1}},
      {"empty polygon", MyPolygon(no_rings).clone(), {}},
      {"line", MyPolyLine(50, 150, 80, 150).clone(), {53, 54, 31, 1}},
      {"line of one point", MyPolyLine(std::vector{Point(50, 150)}).clone(), {53, 54, 1, 1}},
      {"ray up", MyRay({50, 150}, 90, 10).clone(), {53, 44, 1, 11}},
      {"ray left", MyRay({50, 150}, 180, 10).clone(), {43, 54, 11, 1}},
  };
  for (const auto& [name, shape, ink] : cases) {
    shape->setNudge(3, 4);
    shape->applyScaleTrans(kUpright);
    EXPECT_EQ(Ink(Painted(*shape)), ink) << name;
  }
}

TEST(PaintSelf, AShapeIsHollowUntilItHasAttributes) {
  MyCircle circle({50, 50}, 10);
  EXPECT_EQ(Painted(circle).Row(50)[50], kWhite);
  // Setting the pen is enough to fill the centre too. Pixels hold red in their lowest byte.
  circle.setPen(*wxRED_PEN);
  EXPECT_EQ(Painted(circle).Row(50)[50], 0x0000ffu);
}

TEST(MyPoint, IsInARegionThatReachesThePixelsAroundItsCentre) {
  // Covers the pixels 10 to 14 both ways. (9, 15) is one pixel off a corner and counts, while (8,
  // 12) is two pixels away and does not.
  const wxRegion region(10, 10, 5, 5);
  EXPECT_TRUE(MyPoint(9, 15).regionWithin(region));
  EXPECT_FALSE(MyPoint(8, 12).regionWithin(region));
}

TEST(MyText, IsHitWhereItWasLastPainted) {
  MyText text("Upright label", PlexaConst::small_font, {100, 100}, 90, h_left, v_bottom, -10, 0);
  text.applyScaleTrans(kUpright);
  const wxSize extent = Extent(text.text);
  // Turned by 90 degrees, the text runs upwards from its anchor, so its width and height change
  // places. The offset of -10 moves the anchor from x = 100 to 90, and the text lies to the left
  // of that.
  const wxRect box(90 - extent.y, 100 - extent.x, extent.y, extent.x);
  // Nothing is hit before the first painting, even where the label is going to be.
  EXPECT_FALSE(text.pointWithin({85, 90}));

  const wxRect ink = Ink(Painted(text));
  // `box` is const, so Inflate returns a larger copy and the checks below still use the exact box.
  EXPECT_TRUE(box.Inflate(2, 2).Contains(ink));
  EXPECT_GT(ink.height, extent.x - 5);
  EXPECT_TRUE(text.pointWithin({85, 90}));
  EXPECT_TRUE(text.pointWithin({85, box.y + 2}));
  EXPECT_FALSE(text.pointWithin({85, box.y - 4}));
  EXPECT_FALSE(text.pointWithin({95, 90}));

  text.hidden = true;
  EXPECT_TRUE(Ink(Painted(text)).IsEmpty());
}

TEST(MyTable, IsAsLargeAsItsCellsAndAlignedLikeAText) {
  MyTable table({"MMMM", "I", "I", "MMMMMM"}, {}, 2, 2, PlexaConst::small_font, {200, 100},
                h_center, v_bottom, h_right, v_center, 3, 10);
  // A column is as wide as its widest cell: "MMMM" and "MMMMMM", with a gap of 10 between them.
  // The two rows have a gap of 3.
  const wxSize size(Extent("MMMM").x + 10 + Extent("MMMMMM").x, 2 * Extent("I").y + 3);
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  wxSize measured;
  table.getSize(dc, measured.x, measured.y);
  EXPECT_EQ(measured, size);

  const PixelBuffer picture = Painted(table);
  const wxRect box({200 - size.x / 2, 100 - size.y}, size);
  EXPECT_TRUE(box.Contains(Ink(picture)));
  const wxRect top_right_cell(box.x + Extent("MMMM").x + 10, box.y, size.x, Extent("I").y);
  // "I" is much narrower than the "MMMMMM" below it, so its place shows that cells are aligned to
  // the right.
  EXPECT_GE(Ink(picture, top_right_cell).x, box.GetRight() - Extent("I").x);

  // Three values do not fill 2 by 2 cells. The size is then left as it was, so -7 survives, and
  // nothing is painted.
  table.vals.pop_back();
  measured = {-7, -7};
  table.getSize(dc, measured.x, measured.y);
  EXPECT_EQ(measured, wxSize(-7, -7));
  EXPECT_TRUE(Ink(Painted(table)).IsEmpty());
}

TEST(MyAxis, SpacesItsTicksOverItsWholeLength) {
  AxisScale scale(0, 100);
  scale.SkipEvenTics();
  MyAxis across("x", scale, {0, 0}, {100, 0});
  // Screen x is 50 + 4x, so the ticks at 20 and 40 land on 130 and 210. The first of these is a
  // skipped one, 3 pixels long and without a label; the other is 5 long and has one.
  across.applyScaleTrans({4, -2, 50, 200});
  PixelBuffer picture = Painted(across);
  EXPECT_EQ(Ink(picture, {100, 201, 60, 6}), wxRect(130, 201, 1, 3));
  EXPECT_EQ(Ink(picture, {180, 201, 60, 6}), wxRect(210, 201, 1, 5));
  EXPECT_TRUE(Ink(picture, {100, 208, 60, 15}).IsEmpty());
  EXPECT_FALSE(Ink(picture, {180, 208, 60, 15}).IsEmpty());
  // The line and the ticks, above the labels.
  EXPECT_EQ(across.LineBox(), Ink(picture, {0, 0, 500, 208}));

  // Zoomed in on the third tick, with both ends far away.
  across.applyScaleTrans({1e7, -2, 250 - 4e8, 200});
  across.hideScaleLabels(true);
  picture = Painted(across);
  EXPECT_EQ(Ink(picture, {0, 0, 500, 201}), wxRect(0, 200, 500, 1));
  EXPECT_EQ(Ink(picture, {0, 201, 500, 49}), wxRect(250, 201, 1, 5));

  MyAxis up("y", scale, {0, 0}, {0, 100});
  // Screen y is 220 - 2y, which puts the ticks at 20 and 40 on 180 and 140, to the left of the
  // line at x = 50. The middle of the axis is at 120, where the caption is looked for.
  up.applyScaleTrans({4, -2, 50, 220});
  picture = Painted(up);
  EXPECT_EQ(Ink(picture, {44, 160, 6, 40}), wxRect(47, 180, 3, 1));
  EXPECT_EQ(Ink(picture, {44, 120, 6, 40}), wxRect(45, 140, 5, 1));
  EXPECT_TRUE(wxRect(0, 110, 25, 20).Contains(Ink(picture, {0, 0, 25, 250})));
  EXPECT_EQ(up.LineBox(), Ink(picture, {44, 0, 456, 250}));
}

TEST(MyAxis, LabelsFewerTicksWhereTheirLabelsWouldMeetAndKeepsThemInItsRoom) {
  AxisScale scale(0, 100, 10);
  // Labels this long are wider than the space between ticks, so some have to be left out.
  for (std::string& text : scale.tics_str) text = "-1.23e+04";
  MyAxis axis("a caption much longer than the room that it is given", scale, {0, 0}, {100, 0});
  axis.applyScaleTrans({2, -1, 10, 100});
  wxBitmap bitmap(300, 150);
  wxMemoryDC dc(bitmap);
  const wxRect room(0, 0, 212, 150);
  // Goes in with the boxes that are already occupied and comes back with those of the laid-out
  // labels added.
  std::vector<wxRect> taken = {wxRect(0, 100, 12, 20)};
  axis.LayOutLabels(dc, room, taken);

  const std::vector<MyAxis::Label>& labels = axis.PaintedLabels();
  ASSERT_GE(labels.size(), 3u);
  EXPECT_LT(labels.size(), scale.tics.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_TRUE(room.Contains(labels[i].box)) << labels[i].text;
    EXPECT_FALSE(labels[i].box.Intersects(wxRect(0, 100, 12, 20))) << labels[i].text;
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(labels[i].box.Intersects(labels[j].box));
  }
  // The caption, shortened to the room, is laid out first.
  EXPECT_TRUE(labels.front().text.EndsWith(wxString::FromUTF8("\u2026")) ||
              labels.front().text.EndsWith("..."))
      << labels.front().text;
  EXPECT_EQ(taken.size(), 1 + labels.size());

  // A room of its own bounds it as well, and an empty one leaves it none.
  axis.own_room = wxRect(0, 0, 120, 150);
  // Otherwise the boxes of the first layout would still be in the way.
  taken.clear();
  axis.LayOutLabels(dc, room, taken);
  ASSERT_FALSE(axis.PaintedLabels().empty());
  for (const MyAxis::Label& label : axis.PaintedLabels()) {
    EXPECT_TRUE(axis.own_room->Contains(label.box)) << label.text;
  }
  // An empty rectangle is a room without space, unlike an unset one, which adds no bound of its
  // own.
  axis.own_room = wxRect();
  axis.LayOutLabels(dc, room, taken);
  EXPECT_THAT(axis.PaintedLabels(), testing::IsEmpty());
}

TEST(Svg, IsValidAndHoldsWhatIsInSight) {
  const auto with_hole = PolygonRecord({SquareRing(10, 10, 80), SquareRing(30, 30, 20)});
  // The circle has its centre a billion units away, but its edge crosses the view at x = 50. The
  // point at 4321 is out of sight and must not be written.
  const std::unique_ptr<MyShape> shapes[] = {
      MyPolygon(with_hole).clone(),
      MyRectangle({100, 0}, {130, 50}).clone(),
      MyCircle({-1e9, 100}, 1e9 + 50).clone(),
      MyPolyLine(0, 0, 1e12, 1e11).clone(),
      MyPoint(4321, 100).clone(),
      MyText("a < b & c", PlexaConst::small_font, {100, 100}, 45).clone(),
      MyAxis("\"rent\"", AxisScale(), {20, 20}, {20, 180}).clone(),
  };
  const TempFolder folder;
  {
    // The block ends before the file is read, because the context writes the closing tags when it
    // is destroyed.
    wxSVGFileDC dc(folder.Path("view.svg"), 300, 200);
    DcShapePainter painter(dc);
    for (const auto& shape : shapes) {
      shape->applyScaleTrans(kUpright);
      for (const bool hatched : {false, true}) {
        painter.SetStyle({wxColour(0x31, 0xa3, 0x54), *wxBLACK, hatched});
        painter.Draw(*shape);
      }
      if (shape->screenBox().IsEmpty()) shape->paintSelf(dc);
    }
  }

  // Parsing would fail if the < and & of the label were written as they are.
  EXPECT_TRUE(wxXmlDocument().Load(folder.Path("view.svg")));
  const std::string svg = folder.Read("view.svg");
  EXPECT_THAT(svg, HasSubstr("#31A354"));
  EXPECT_THAT(svg, HasSubstr("evenodd"));
  EXPECT_THAT(svg, HasSubstr("x=\"100\" y=\"150\" width=\"30\" height=\"50\""));
  EXPECT_THAT(svg, HasSubstr("a &lt; b &amp; c"));
  EXPECT_THAT(svg, Not(HasSubstr("4321")));
  // Finds negative sizes, nan and coordinates of six digits or more, so the huge circle and line
  // must have been cut down to the view.
  EXPECT_THAT(svg, Not(ContainsRegex("(width|height|r[xy]?)=\"-|nan|[ \"ML]-?[0-9]{6}")));
}

std::string SvgOf(const MyShape& shape, const ShapeStyle& style) {
  const TempFolder folder;
  {
    wxSVGFileDC dc(folder.Path("view.svg"), 200, 200);
    DcShapePainter painter(dc);
    painter.SetStyle(style);
    painter.Draw(shape);
  }
  return folder.Read("view.svg");
}

TEST(Svg, HatchesCircles) {
  // A hatched fill is written as a reference to a pattern instead of a plain colour.
  EXPECT_THAT(SvgOf(MyCircle({50, 50}, 30), {.fill = *wxRED, .hatched = true}), HasSubstr("url(#"));
}

TEST(Svg, FillsIslandsButNotTheSeaBetweenThem) {
  // The second ring is a hole in the first, and the other two are islands of their own.
  const auto islands = PolygonRecord({SquareRing(0, 0, 30), SquareRing(10, 10, 10),
                                      SquareRing(150, 0, 30), SquareRing(70, 150, 30)});
  const std::string svg = SvgOf(MyPolygon(islands), {*wxGREEN, *wxBLACK});
  const std::string_view attribute = "points=\"";
  // The test has to stop here if the attribute is absent, since the search below relies on finding
  // it.
  ASSERT_THAT(svg, HasSubstr(attribute));
  std::istringstream numbers(svg.substr(svg.find(attribute) + attribute.size()));
  std::vector<wxPoint> filled;
  // Pairs are written like 5,25: ignore() drops the comma, and the closing quote ends the loop
  // because no number can be read from it.
  for (wxPoint point; (numbers >> point.x).ignore() >> point.y;) filled.push_back(point);

  for (const wxPoint land : {wxPoint(5, 25), {165, 15}, {85, 165}}) {
    EXPECT_TRUE(PointInPolygon(land, filled)) << land.x;
  }
  // (15, 15) is in the hole, and (80, 60) lies between the three islands, where it would be filled
  // if the lines that join the rings into one outline enclosed any area.
  for (const wxPoint water : {wxPoint(15, 15), {80, 60}}) {
    EXPECT_FALSE(PointInPolygon(water, filled)) << water.x;
  }
}

}  // namespace
