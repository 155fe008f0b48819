/*
 * Checks which pixels PixelShapePainter fills and outlines, and when ChoosePaintRoute prefers the
 * quick route to the smooth one. The painting tests share Painted, which draws one shape on a
 * fresh buffer and returns it as text, so that an expected picture can be written out in
 * characters. The route test paints nothing and only passes lists of shapes.
 */
#include <algorithm>
#include <random>

#include <gmock/gmock.h>

#include "drawing/MyPoint.h"
#include "drawing/MyPolyLine.h"
#include "drawing/MyPolygon.h"
#include "drawing/PaintRoute.h"
#include "drawing/PixelShapePainter.h"
#include "support/PolygonRecord.h"

using testing::ElementsAre;

namespace {

const wxColour kPaper(0, 0, '.');
const wxColour kFill(0, 0, 'o');
const wxColour kOutline(0, 0, '#');

/// The rows of the picture, a pixel's blue being its character.
std::vector<std::string> Painted(const MyShape& shape, const ShapeStyle& style, wxSize size) {
  PixelBuffer buffer(size, kPaper);
  PixelShapePainter painter(buffer, wxRect(size));
  painter.SetStyle(style);
  painter.Draw(shape);
  std::vector<std::string> rows;
  for (int y = 0; y < size.y; ++y) rows.emplace_back(buffer.Row(y), buffer.Row(y) + size.x);
  return rows;
}

TEST(PixelShapePainter, OutlinesRingsAndLeavesHolesOpen) {
  const auto record = PolygonRecord(
      {{{0, 0}, {9, 0}, {12, 3}, {9, 6}, {0, 6}}, SquareRing(2, 2, 2), SquareRing(12.1, 6.1, 0.5)});
  // The hole's outline takes columns and rows 2 to 4 but for (3, 3), which stays paper. The last
  // ring, half a unit wide, still marks pixel (12, 6).
  EXPECT_THAT(Painted(MyPolygon(record), {kFill, kOutline}, {13, 7}),
              ElementsAre("##########...",  //
                          "#ooooooooo#..",  //
                          "#o###oooooo#.",  //
                          "#o#.#ooooooo#",  //
                          "#o###oooooo#.",  //
                          "#ooooooooo#..",  //
                          "##########..#"));
}

TEST(PixelShapePainter, NeighboursWithoutOutlinesShareOutEveryPixel) {
  // A fan of triangles that reaches beyond the picture, which is more than two words wide.
  const wxSize size(128, 40);
  const Point rim[] = {{-9, -2}, {31, -7}, {140, -5}, {153, 17}, {150, 44}, {64, 55}, {-2, 43}};
  std::mt19937 random(1);
  for (int trial = 0; trial < 20; ++trial) {
    const Point hub(random() % size.x, random() % size.y);
    std::vector<int> times_filled(size.x * size.y);
    for (std::size_t i = 0; i < std::size(rim); ++i) {
      const MyPolygon triangle({hub, rim[i], rim[(i + 1) % std::size(rim)]});
      auto count = times_filled.begin();
      for (const std::string& row : Painted(triangle, {.fill = kFill}, size)) {
        for (const char pixel : row) *count++ += pixel == 'o';
      }
    }
    // A pixel on a shared edge would count 2 if both neighbours filled it and 0 if neither did.
    EXPECT_EQ(std::ranges::count(times_filled, 1), size.x * size.y) << "trial " << trial;
  }
}

TEST(PaintRoute, IsQuickOnlyWhileMuchIsInSight) {
  const wxSize size(1000, 800);
  std::vector<std::unique_ptr<MyShape>> points;
  for (int i = 0; i < 50'000; ++i) points.push_back(MyPoint(i % 250, i / 250).clone());
  EXPECT_EQ(ChoosePaintRoute(points, size), PaintRoute::quick);
  EXPECT_EQ(ChoosePaintRoute(std::span(points).first(3000), size), PaintRoute::smooth);
  // Fifty times as far apart, only 20 columns and 16 rows stay within the picture: 320 points of
  // 50,000.
  for (const auto& point : points) point->applyScaleTrans({50, 50});
  EXPECT_EQ(ChoosePaintRoute(points, size), PaintRoute::smooth);

  std::vector<std::unique_ptr<MyShape>> long_lines;
  // As many shapes as the points that went the smooth way, but each crosses the whole picture.
  for (int i = 0; i < 3000; ++i) long_lines.push_back(MyPolyLine(0, 0, 999, 799).clone());
  EXPECT_EQ(ChoosePaintRoute(long_lines, size), PaintRoute::quick);
}

}  // namespace
