#include <algorithm>
#include <random>

#include <gmock/gmock.h>

#include "drawing/MyCircle.h"
#include "drawing/MyPoint.h"
#include "drawing/MyPolyLine.h"
#include "drawing/MyPolygon.h"
#include "drawing/MyRectangle.h"
#include "drawing/PictureLayer.h"
#include "support/PolygonRecord.h"

namespace {

using Pixel = PixelBuffer::Pixel;

constexpr PaintRoute kRoutes[] = {PaintRoute::smooth, PaintRoute::quick};
/// Pixels for each of the window's: as drawn for an ordinary screen, and for one of twice the
/// density.
constexpr int kScales[] = {1, 2};
const wxSize kSize(200, 160);
const wxColour kPaper(255, 255, 255);
const wxColour kFill(40, 160, 80);
const wxColour kOutline(120, 0, 200);

PictureLayer Painted(const MyShape& shape, const ShapeStyle& style, PaintRoute route,
                     int scale = 1) {
  PictureLayer layer(kSize, kPaper, scale);
  layer.Paint(route, [&](ShapePainter& painter) {
    painter.SetStyle(style);
    painter.Draw(shape);
  });
  return layer;
}

Pixel At(const PictureLayer& layer, int x, int y) { return layer.Pixels().Row(y)[x]; }

/// The pixels of `a` in which a channel differs by more than `levels` from `b` at the same place,
/// or at every place up to `reach` pixels away.
int CountDifferences(const PictureLayer& a, const PictureLayer& b, int levels = 0, int reach = 0) {
  const auto differ = [&](Pixel p, Pixel q) {
    return std::ranges::any_of(std::array{0, 8, 16}, [&](int shift) {
      return std::abs(int(p >> shift & 255) - int(q >> shift & 255)) > levels;
    });
  };
  int count = 0;
  const wxSize size = a.Pixels().size();
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      bool matched = false;
      for (int dy = -reach; dy <= reach && !matched; ++dy) {
        for (int dx = -reach; dx <= reach && !matched; ++dx) {
          const int u = std::clamp(x + dx, 0, size.x - 1);
          const int v = std::clamp(y + dy, 0, size.y - 1);
          matched = !differ(At(a, x, y), At(b, u, v));
        }
      }
      count += !matched;
    }
  }
  return count;
}

TEST(PictureLayer, BothRoutesPaintTheSamePicture) {
  // Antialiasing gives a pixel on an edge a share of the colour, where the quick route gives it all
  // or nothing. Three quarters of the range allow for that, but not for an edge one pixel off.
  constexpr int kLevels = 192;
  // Two shares add up where a line of the hatch meets the outline.
  constexpr int kMostMeetings = 20;
  const wxColour black(0, 0, 0);
  const auto record = PolygonRecord({{{-20, 10}, {15, 170}, {120, 135}, {100, 5}},
                                     {{30, 30}, {80, 45}, {45, 100}},
                                     {{150, 20}, {210, 45}, {160, 90}}});
  const std::unique_ptr<MyShape> shapes[] = {
      MyPolygon(record).clone(),
      MyPolygon(SquareRing(50.2, 50.2, 0.5)).clone(),
      MyCircle({170, 60}, 47.9).clone(),
      MyCircle({50, 50}, 0.9).clone(),
      MyPoint(1, 80).clone(),
      MyRectangle({20, 130}, {90, 40}).clone(),
      MyPolyLine({{-10, 20}, {190, 75}, {150, 170}, {20, 30}}).clone(),
  };
  const ShapeStyle styles[] = {{wxColour(255, 0, 0), black},
                               {.fill = black},
                               {.outline = black},
                               {.fill = black, .hatched = true},
                               {black, black, true}};
  for (const int scale : kScales) {
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
      shapes[i]->applyScaleTrans({});
      for (std::size_t j = 0; j < std::size(styles); ++j) {
        SCOPED_TRACE(testing::Message() << "scale " << scale << ", shape " << i << ", style " << j);
        const PictureLayer smooth = Painted(*shapes[i], styles[j], PaintRoute::smooth, scale);
        const PictureLayer quick = Painted(*shapes[i], styles[j], PaintRoute::quick, scale);
        const bool outlined = styles[j].outline.IsOk();
        // On the finer grid the toolkit may put an edge one of its pixels off, and round a few
        // corners and ends otherwise.
        const int rounded = 8 * (scale - 1);
        EXPECT_LE(CountDifferences(smooth, quick, kLevels, scale - 1),
                  (outlined && styles[j].hatched ? kMostMeetings * scale * scale : 0) + rounded);
        if (outlined) {
          EXPECT_GT(CountDifferences(quick, {kSize, kPaper, scale}), 0);
        }
      }
    }
  }
}

TEST(PictureLayer, EdgesKeepTheirCourseAtAnyZoom) {
  for (const int scale : kScales) {
    for (const PaintRoute route : kRoutes) {
      // The toolkit's scaled context loses such edges: a large layer is drawn quickly anyway.
      if (scale > 1 && route == PaintRoute::smooth) continue;
      for (const double zoom : {5e3, 2e4, 1e8, 1e12}) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << scale << ", route " << int(route) << ", zoom " << zoom);
        // Both pass through (100, 80), rising by three in four, and lie below that line.
        MyPolygon polygon({{-4, -3}, {12, 9}, {12, -20}});
        MyCircle circle({3, -4}, 5, true);
        for (MyShape* shape : std::initializer_list<MyShape*>{&polygon, &circle}) {
          shape->applyScaleTrans({zoom, -zoom, 100, 80});
          const PictureLayer layer = Painted(*shape, {kFill, kOutline}, route, scale);
          for (const wxPoint on_edge : {wxPoint(20, 140), {100, 80}, {180, 20}}) {
            const wxPoint inside = (on_edge + wxPoint(0, 4)) * scale;
            const wxPoint outside = (on_edge - wxPoint(0, 4)) * scale;
            EXPECT_EQ(At(layer, inside.x, inside.y), PixelBuffer::Pack(kFill));
            EXPECT_EQ(At(layer, outside.x, outside.y), PixelBuffer::Pack(kPaper));
          }
        }
      }
    }
  }
}

TEST(PictureLayer, OnADenserScreenEdgesFollowItsOwnPixels) {
  // Blown up from the window's pixels, every block of two by two would be of one colour.
  const auto blocks_split = [](const PictureLayer& layer) {
    int count = 0;
    for (int y = 0; y < kSize.y; ++y) {
      for (int x = 0; x < kSize.x; ++x) {
        const Pixel corner = At(layer, 2 * x, 2 * y);
        count += At(layer, 2 * x + 1, 2 * y) != corner || At(layer, 2 * x, 2 * y + 1) != corner ||
                 At(layer, 2 * x + 1, 2 * y + 1) != corner;
      }
    }
    return count;
  };
  MyPolygon triangle({{10, 10}, {190, 40}, {60, 150}});
  triangle.applyScaleTrans({});
  for (const PaintRoute route : kRoutes) {
    const PictureLayer layer = Painted(triangle, {.fill = kFill}, route, 2);
    EXPECT_EQ(layer.size(), kSize);
    EXPECT_EQ(layer.Pixels().size(), kSize * 2);
    EXPECT_EQ(layer.Bitmap().GetScaleFactor(), 2);
    // The slanting edges cross some two hundred blocks; the level one none.
    EXPECT_GT(blocks_split(layer), 150) << int(route);
  }
}

std::vector<std::unique_ptr<MyShape>> OverlappingShapes(std::mt19937& random) {
  const auto anywhere = [&] { return Point(random() % 240 - 20.0, random() % 200 - 20.0); };
  std::vector<std::unique_ptr<MyShape>> shapes;
  for (int i = 0; i < 8; ++i) {
    shapes.push_back(MyPolygon({anywhere(), anywhere(), anywhere()}).clone());
    shapes.push_back(MyPolyLine({anywhere(), anywhere()}).clone());
    shapes.push_back(MyCircle(anywhere(), 4 * i).clone());
    shapes.push_back(MyRectangle(anywhere(), anywhere()).clone());
    shapes.push_back(MyPoint(anywhere()).clone());
  }
  for (const auto& shape : shapes) shape->applyScaleTrans({});
  return shapes;
}

TEST(PictureLayer, RepaintingTheChangedAreaEqualsRebuilding) {
  std::mt19937 random(1);
  const auto shapes = OverlappingShapes(random);
  const wxColour yellow(255, 255, 0);
  for (const PaintRoute route : kRoutes) {
    for (const int scale : kScales) {
      PictureLayer below(kSize, kPaper, scale);
      below.Paint(route, [&](ShapePainter& painter) {
        painter.SetStyle({kFill, kOutline});
        for (const auto& shape : shapes) painter.Draw(*shape);
      });
      std::vector<bool> lit(shapes.size());
      const auto highlighted = [&](const DirtyArea& area) {
        PictureLayer layer = below;
        layer.Paint(route, [&](ShapePainter& painter) {
          painter.SetStyle({yellow, yellow, true});
          for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (lit[i] && area.Touches(ShapePainter::Reach(*shapes[i]))) painter.Draw(*shapes[i]);
          }
        });
        return layer;
      };

      PictureLayer updated = below;
      for (int step = 0; step < 100; ++step) {
        // What lies between two changes must stay as it is.
        DirtyArea area(kSize);
        for (const std::size_t changed : {random() % shapes.size(), random() % shapes.size()}) {
          lit[changed].flip();
          area.Add(ShapePainter::Reach(*shapes[changed]));
        }
        updated.CopyFrom(highlighted(area), area);

        const PictureLayer rebuilt = highlighted(DirtyArea::Whole(kSize));
        // A copy is compared, so that `updated` stays in the form that its route left it in.
        ASSERT_TRUE(PictureLayer(updated).Pixels() == rebuilt.Pixels())
            << "route " << int(route) << ", scale " << scale << ", step " << step;
      }
    }
  }
}

TEST(PictureLayer, KeepsItsColoursAndLeavesItsCopiesAloneAcrossBothForms) {
  const auto square_at = [](int x) {
    return [x](ShapePainter& painter) {
      painter.SetStyle({.fill = kFill});
      painter.DrawRectangle({x, 0, 10, 10});
    };
  };
  PictureLayer layer({41, 10}, kOutline);
  layer.Paint(PaintRoute::smooth, square_at(0));
  const PictureLayer copy = layer;
  layer.Paint(PaintRoute::smooth, square_at(10));
  layer.Paint(PaintRoute::quick, square_at(20));

  const wxImage shown = layer.Bitmap().ConvertToImage();
  for (const int x : {0, 10, 29, 30, 40}) {
    const wxColour colour(shown.GetRed(x, 9), shown.GetGreen(x, 9), shown.GetBlue(x, 9));
    EXPECT_EQ(colour, x < 30 ? kFill : kOutline) << x;
    EXPECT_EQ(At(copy, x, 9), PixelBuffer::Pack(x < 10 ? kFill : kOutline)) << x;
  }
  EXPECT_TRUE(PictureLayer({0, -1}, kPaper).Bitmap().IsOk());
}

}  // namespace
