#include <algorithm>
#include <cmath>

#include <gmock/gmock.h>

#include "gui/views/PlotTest.h"
#include "io/ShapefileFormat.h"
#include "support/FileBytes.h"
#include "support/SteppingClock.h"
#include "support/Variables.h"
#include "support/gui/Forms.h"
#include "ui/GeneralWxUtils.h"
#include "views/cartogram/CartogramNewCanvas.h"
#include "views/cartogram/CartogramNewFrame.h"
#include "views/framework/ViewMenus.h"

namespace {

using testing::Contains;

class Cartogram : public PlotTest {
 protected:
  static CartogramNewCanvas& Circles() { return CanvasOf<CartogramNewCanvas>(); }

  /// Opens the view of these columns, whose improvements take the time that `clock` tells.
  static void OpenCartogram(const char* size, const char* colour, MillisecondClock clock,
                            const wxSize& canvas_size = {400, 300}) {
    CartogramNewFrame::Open(OpenProject(), Choose(OpenProject(), {{size, 0}, {colour, 0}}),
                            std::move(clock));
    TakeUpView(canvas_size);
  }

  /// The summed depth by which circles overlap.
  static double Overlap(const DorlingCartogram& cart) {
    double total = 0;
    for (std::size_t i = 0; i < cart.output_x.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        const double d =
            std::hypot(cart.output_x[i] - cart.output_x[j], cart.output_y[i] - cart.output_y[j]);
        total += std::max(0.0, cart.output_radius[i] + cart.output_radius[j] - d);
      }
    }
    return total;
  }

  /// Of the circles' centres with the centroids, along one axis.
  static double Correlation(const std::vector<double>& a, const std::vector<Point>& points,
                            double Point::*axis) {
    const double n = static_cast<double>(a.size());
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const double b = points[i].*axis;
      sa += a[i], sb += b, saa += a[i] * a[i], sbb += b * b, sab += a[i] * b;
    }
    return (sab - sa * sb / n) / std::sqrt((saa - sa * sa / n) * (sbb - sb * sb / n));
  }
};

TEST_F(Cartogram, SizesTheCirclesAndRunsTheIterationsOfALevel) {
  OpenGrid(3, 3, {{"S", {{1, 2, 3, 4, 5, 6, 7, 8, 9}}}});
  // 5 ms for the first iteration, for the 100 that measure the speed and for the 200 of the first
  // improvement: at 2.5e-5 s an iteration, the levels are 100, 500, 1000, 5000, 10000 and 20000,
  // the longest of half a second.
  OpenCartogram("S", "S", SteppingClock(5));
  EXPECT_EQ(Frame().GetTitle(), "Cartogram - size: S, Hinge=1.5: S");
  const auto [smallest, largest] = std::ranges::minmax(Circles().ShownCartogram().output_radius);
  EXPECT_NEAR(largest / smallest, 3, 1e-9);

  const auto menu = EnabledItems(*GeneralWxUtils::FindMenu(MainFrame().GetMenuBar(), "Options"));
  EXPECT_THAT(menu, Contains("Improve Cartogram > 100 more iterations, ~0 seconds"));
  EXPECT_THAT(menu, Contains("Improve Cartogram > 20000 more iterations, ~0 seconds"));
  Command("ID_CARTOGRAM_IMPROVE_1");
  const CartogramImprover::Run& run = Circles().improver().last_run();
  EXPECT_EQ(run.iters, 100);
  EXPECT_EQ(run.update_rounds, 1);

  Command("ID_MAPANALYSIS_THEMELESS");
  EXPECT_EQ(Frame().GetTitle(), "Cartogram - size: S");
}

TEST_F(Cartogram, FewObservationsAreColouredByTheirValues) {
  OpenGrid(1, 5, {{"S", {{1, 2, 3, 4, 5}}}, {"C", {{1, 1, 2, 2, 3}}}});
  OpenView("ID_SHOW_CARTOGRAM_NEW_VIEW", "Cartogram Variables", {"S", "C"});
  EXPECT_EQ(Frame().GetTitle(), "Cartogram - size: S, Unique Values: C");
  MoveMouse(Circles(), wxPoint(Circles().GetSize().x / 2, Circles().GetSize().y / 2));
  WaitUntil([] { return !Status().empty(); });
  EXPECT_EQ(Status(), "obs 3 = (3, 2)");
}

TEST_F(Cartogram, PeriodsThatComeIntoViewAreScaledAndImproved) {
  OpenGrid(2, 3, {{"T", {{10, 11, 12, 13, 14, 15}, {1, 1, 1, 1, 1, 50}, {6, 5, 4, 3, 2, 1}}}});
  // Following the time two periods apart, the size can show only its first period.
  user.ExpectDialog("Cartogram Variables", [](wxDialog& dialog) {
    ChooseItem(dialog, "ID_VARIABLE1", "T (2000)");
    ChooseItem(dialog, "ID_VARIABLE2", "T (2000)");
    ChooseItem(dialog, "ID_TIME2", "2002");
    PressButton(dialog, "wxID_OK");
  });
  Command("ID_SHOW_CARTOGRAM_NEW_VIEW");
  TakeUpView({400, 300});
  EXPECT_EQ(Circles().NumCartograms(), 3);
  EXPECT_EQ(Frame().GetTitle(), "Cartogram - size: T (2000), Hinge=1.5: T (2002)");

  // Let go of the colour, and the size can show all three.
  EXPECT_TRUE(MainFrame().ProcessCommand(MenuIds::kTimeSync.first + 1));
  Pump();
  OpenProject().StepTime(1);
  EXPECT_EQ(Frame().GetTitle(), "Cartogram - size: T (2001), Hinge=1.5: T (2002)");
  const DorlingCartogram& shown = Circles().ShownCartogram();
  const auto [smallest, largest] = std::ranges::minmax(shown.output_radius);
  // 1 and 50 on the scale of 1 to 50 over all three periods, which adds a tenth of the range; on
  // the scale of the first period alone, nothing would be added.
  EXPECT_NEAR(largest / smallest, std::sqrt((50 + 4.9) / (1 + 4.9)), 1e-9);
  EXPECT_TRUE(std::ranges::all_of(shown.output_x, [](double x) { return std::isfinite(x); }));
}

TEST_F(Cartogram, ImprovingNy8ReducesTheOverlapAndKeepsTheMap) {
  OpenShapefile(PLEXA_TEST_DATA_DIR "/reference/ny8/ny8.shp");
  WaitUntil([] { return TemplateFrame::GetActiveFrame() && Frame().IsActive(); });
  // A first iteration that takes a second is all that the view starts with, and gives the levels
  // 5, 30, 60, 100, 500 and 1000. (Past some hundred iterations the overlap no longer shrinks but
  // wanders, so only counts this far apart can be compared.)
  OpenCartogram("POP8", "PCTOWNHOME", SteppingClock(1000), {500, 500});
  const double before = Overlap(Circles().ShownCartogram());
  Command("ID_CARTOGRAM_IMPROVE_4");
  const CartogramImprover::Run& run = Circles().improver().last_run();
  EXPECT_EQ(run.iters, 1);
  EXPECT_EQ(run.update_rounds, 100);
  const DorlingCartogram& cart = Circles().ShownCartogram();
  EXPECT_LT(Overlap(cart), before / 10);
  const std::vector<Point>& centroids = OpenProject().GetGeometry().GetCentroidPoints();
  EXPECT_GT(Correlation(cart.output_x, centroids, &Point::x), 0.9);
  EXPECT_GT(Correlation(cart.output_y, centroids, &Point::y), 0.9);
}

TEST_F(Cartogram, ARecordWithoutAShapeHasNoCircle) {
  // Far from the origin, where a record without a centre was once put.
  std::vector<ShapeBytes> shapes;
  std::vector<RowBytes> rows;
  for (int i = 0; i < 5; ++i) {
    shapes.push_back(i == 2 ? NullBytes() : PolygonBytes({Square(100 + 10 * i, 100, 10)}));
    rows.push_back({std::to_string(i + 1)});
  }
  OpenShapefile(LayerBytes(Shapefile::POLYGON, shapes, DbfBytes({{"ID", 'N', 4}}, rows))
                    .WriteTo(folder, "layer"));
  WaitUntil([] { return TemplateFrame::GetActiveFrame() && Frame().IsActive(); });
  OpenCartogram("ID", "ID", SteppingClock(1000));

  // The four circles lie in a row across the view.
  const wxImage picture = Circles().GetPicture().ConvertToImage();
  const wxColour background(picture.GetRed(0, 0), picture.GetGreen(0, 0), picture.GetBlue(0, 0));
  wxRect drawn;
  for (int y = 0; y < picture.GetHeight(); ++y) {
    for (int x = 0; x < picture.GetWidth(); ++x) {
      if (wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)) !=
          background) {
        drawn.Union(wxRect(x, y, 1, 1));
      }
    }
  }
  EXPECT_GT(drawn.width, picture.GetWidth() / 2);
  EXPECT_LT(drawn.height, drawn.width / 2)
      << drawn.x << "," << drawn.y << " " << drawn.width << "x" << drawn.height;
}

}  // namespace
