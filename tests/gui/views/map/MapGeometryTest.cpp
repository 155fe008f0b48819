/*
 * Checks what a map derives from the shapes of its layer (mean centres, centroids and Thiessen
 * polygons) by writing small shapefiles, opening them in the program and running its menu
 * commands. Results are looked for as pixels on the canvas, as cells added to the table and as new
 * shapefiles read back from disk. Answers to dialogs are queued on `user` before the command that
 * raises them. Expected pixel positions rest on the canvas of 450 by 250 that opening a layer sets
 * up.
 */
#include <cstdio>
#include <vector>

#include <gmock/gmock.h>

#include "gui/views/map/MapTest.h"
#include "io/ShapefileFormat.h"
#include "project/ProjectLoading.h"
#include "support/FileBytes.h"
#include "support/GdalReading.h"
#include "support/IslandsLayer.h"
#include "support/Printers.h"

namespace {

using testing::_;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Optional;

class MapGeometry : public MapTest {
 protected:
  // Each shape gets a table row whose ID is its position counted from 1. A null shape has a row
  // too, so shapes and rows stay equal in number. The field is four digits wide, enough for 9999
  // shapes.
  void OpenShapes(int type, const std::vector<ShapeBytes>& shapes) {
    std::vector<RowBytes> rows;
    for (std::size_t i = 0; i < shapes.size(); ++i) rows.push_back({std::to_string(i + 1)});
    OpenLayer(LayerBytes(type, shapes, DbfBytes({{"ID", 'N', 4}}, rows)).WriteTo(folder, "layer"));
  }

  void OpenPoints(const std::vector<Point>& points) {
    std::vector<ShapeBytes> shapes;
    for (const Point& point : points) shapes.push_back(PointBytes(point));
    OpenShapes(Shapefile::POINT, shapes);
  }

  /// The new layer, opened.
  std::unique_ptr<Project> Export(const char* command, const wxString& name) {
    // Both answers must be queued first, as the dialogs come up while the command runs. The layer
    // is then read back from its file, so a test sees what reached the disk and not what the
    // program holds in memory.
    user.ExpectFile("New Shapefile Name", folder.Path(name));
    user.ExpectMessage("Success", "Saved to new Shapefile successfully.");
    Command(command);
    return LoadShapefileProject(folder.Path(name + ".shp")).project;
  }
};

TEST_F(MapGeometry, CentresAreShownAddedAndSavedEachByItsOwnRule) {
  // The vertex that closes the ring counts twice in the mean.
  OpenShapes(Shapefile::POLYGON, {PolygonBytes({Square(0, 0, 10)})});
  EXPECT_FALSE(IsCommandEnabled("ID_DISPLAY_VORONOI_DIAGRAM"));
  EXPECT_FALSE(IsCommandEnabled("ID_SAVE_VORONOI_TO_SHAPEFILE"));
  const PixelBuffer bare = PixelsOf(Map());

  // For the square from 0 to 10 the mean of x is (0 + 0 + 10 + 10 + 0) / 5 = 4, and the centroid
  // is at 5; y gives the same, so one `at` serves both axes. At 20 pixels to a unit the centroid
  // is drawn at (225, 125) and the mean centre at (205, 145). `rim` lies two pixels to the right
  // of each.
  const struct {
    const char *display, *add, *title, *column, *save;
    double at;
    wxPoint rim;
  } cases[] = {
      {"ID_DISPLAY_MEAN_CENTERS",
       "ID_MAP_ADDMEANCENTERS",
       "Add Mean Centers to Table",
       "MCTR",
       "ID_SAVE_MEAN_CNTRS_TO_SHAPEFILE",
       4,
       {207, 145}},
      {"ID_DISPLAY_CENTROIDS",
       "ID_MAP_ADDCENTROIDS",
       "Add Centroids to Table",
       "CNTRD",
       "ID_SAVE_CENTROIDS_TO_SHAPEFILE",
       5,
       {227, 125}},
  };
  for (const auto& [display, add, title, column, save, at, rim] : cases) {
    Command(display);
    Command("ID_MAPANALYSIS_THEMELESS");
    EXPECT_NE(ColourAt(PixelsOf(Map()), rim), ColourAt(bare, rim)) << display;
    EXPECT_EQ(CheckedItems().size(), 2u);
    // The command is a toggle: the second run takes the centres away, and the canvas must match
    // the first picture pixel for pixel.
    Command(display);
    EXPECT_TRUE(PixelsOf(Map()) == bare);

    ExpectSaveToTable(user, title, {1, 2});
    Command(add);
    for (const wxString axis : {"X", "Y"}) {
      EXPECT_THAT(CellsOf(axis + column), ElementsAre(Optional(DoubleNear(at, 1e-9))));
    }
    EXPECT_THAT(Export(save, column)->GetGeometry().GetCentroids().x, ElementsAre(at));
  }
}

/// The smallest rectangle that holds the pixels in which the two differ.
wxRect Difference(const PixelBuffer& a, const PixelBuffer& b) {
  wxRect box;
  for (int y = 0; y < a.size().y; ++y) {
    for (int x = 0; x < a.size().x; ++x) {
      if (a.Row(y)[x] != b.Row(y)[x]) box.Union(wxRect(x, y, 1, 1));
    }
  }
  return box;
}

TEST_F(MapGeometry, ARecordWithoutAShapeHasNoCentreAnywhere) {
  // The origin is on the map, below the centres.
  OpenShapes(Shapefile::POLYGON,
             {PolygonBytes({Square(-20, 0, 10)}), NullBytes(), PolygonBytes({Square(10, 0, 10)})});
  Command("ID_MAPANALYSIS_THEMELESS");
  const PixelBuffer bare = PixelsOf(Map());

  // The left centre has x = -`x` and the right one 30 - `x`: with 16 these are -20 + 4 = -16 and
  // 10 + 4 = 14.
  const struct {
    const char *display, *add, *title, *column, *save;
    double x, y;
  } cases[] = {
      {"ID_DISPLAY_MEAN_CENTERS", "ID_MAP_ADDMEANCENTERS", "Add Mean Centers to Table", "MCTR",
       "ID_SAVE_MEAN_CNTRS_TO_SHAPEFILE", 16, 4},
      {"ID_DISPLAY_CENTROIDS", "ID_MAP_ADDCENTROIDS", "Add Centroids to Table", "CNTRD",
       "ID_SAVE_CENTROIDS_TO_SHAPEFILE", 15, 5},
  };
  for (const auto& [display, add, title, column, save, x, y] : cases) {
    // Two dots in a row, and none at the origin.
    Command(display);
    const wxRect drawn = Difference(PixelsOf(Map()), bare);
    EXPECT_FALSE(drawn.IsEmpty()) << display;
    // The layer's 40 units take 400 pixels, so the centres lie 40 or 50 pixels above the origin. A
    // dot drawn there for the null record would stretch the box well beyond 20.
    EXPECT_LT(drawn.height, 20) << display << ": " << drawn.x << "," << drawn.y << " "
                                << drawn.width << "x" << drawn.height;
    Command(display);

    ExpectSaveToTable(user, title, {1, 2});
    Command(add);
    EXPECT_THAT(CellsOf(wxString("X") + column),
                ElementsAre(Optional(DoubleNear(-x, 1e-9)), std::nullopt,
                            Optional(DoubleNear(30 - x, 1e-9))))
        << title;
    EXPECT_THAT(
        CellsOf(wxString("Y") + column),
        ElementsAre(Optional(DoubleNear(y, 1e-9)), std::nullopt, Optional(DoubleNear(y, 1e-9))))
        << title;

    const auto saved = Export(save, column);
    ASSERT_TRUE(saved) << save;
    // An ASSERT, because records[1] is read next and must exist. The null record keeps its place
    // in the new layer, and the box in the header spans just the two real points.
    ASSERT_EQ(saved->main_data.records.size(), 3u);
    EXPECT_TRUE(saved->main_data.records[1].contents_p->IsNull()) << save;
    EXPECT_EQ(GetBox(saved->main_data.header), Box({-x, y}, {30 - x, y})) << save;
    EXPECT_THAT(saved->GetGeometry().GetLocatedCenters(CenterKind::centroid).x,
                ElementsAre(DoubleNear(-x, 1e-9), testing::IsNan(), DoubleNear(30 - x, 1e-9)));
  }
}

/// The middles of the columns of pixels in which the two differ, each run of them once.
std::vector<wxPoint> DifferentSpots(const PixelBuffer& a, const PixelBuffer& b) {
  std::vector<wxPoint> spots;
  wxRect spot;
  // x runs one past the last column, where `column` stays empty, so a run that touches the right
  // edge is still closed and added. A run over columns 10 to 14 gives x = 10 + 5 / 2 = 12. Dots
  // that share a column merge into one spot.
  for (int x = 0; x <= a.size().x; ++x) {
    wxRect column;
    for (int y = 0; x < a.size().x && y < a.size().y; ++y) {
      if (a.Row(y)[x] != b.Row(y)[x]) column.Union(wxRect(x, y, 1, 1));
    }
    if (!column.IsEmpty()) {
      spot.Union(column);
    } else if (!spot.IsEmpty()) {
      spots.emplace_back(spot.x + spot.width / 2, spot.y + spot.height / 2);
      spot = wxRect();
    }
  }
  return spots;
}

TEST_F(MapGeometry, ARecordOfSeveralPartsHasItsCentroidWhereItsAreaIs) {
  OpenLayer(WriteIslandsLayer(folder));
  Command("ID_MAPANALYSIS_THEMELESS");
  const PixelBuffer bare = PixelsOf(Map());
  const auto& [state, east, west] = kIslandsCentroids;

  // The squares' dots give the scale, and the state's falls where its area is, not on the key.
  Command("ID_DISPLAY_CENTROIDS");
  // Spots come from left to right, so they are west, state and east, while the records are in the
  // order state, east, west.
  const std::vector<wxPoint> dots = DifferentSpots(PixelsOf(Map()), bare);
  ASSERT_EQ(dots.size(), 3u);
  const double per_pixel = (east.x - west.x) / (dots[2].x - dots[0].x);
  EXPECT_NEAR(west.x + (dots[1].x - dots[0].x) * per_pixel, state.x, 1.5 * per_pixel);
  // Pixel rows count downwards and y on the map upwards, hence the swapped subtraction.
  EXPECT_NEAR(west.y + (dots[0].y - dots[1].y) * per_pixel, state.y, 1.5 * per_pixel);
  Command("ID_DISPLAY_CENTROIDS");

  ExpectSaveToTable(user, "Add Centroids to Table", {1, 2});
  Command("ID_MAP_ADDCENTROIDS");
  EXPECT_THAT(CellsOf("XCNTRD"), ElementsAre(Optional(DoubleNear(state.x, 1e-9)), east.x, west.x));
  EXPECT_THAT(CellsOf("YCNTRD"), ElementsAre(Optional(DoubleNear(state.y, 1e-9)), east.y, west.y));

  Export("ID_SAVE_CENTROIDS_TO_SHAPEFILE", "centroids");
  const GdalLayer saved = ReadWithGdal(folder.Path("centroids.shp"), {.shapes = true});
  ASSERT_EQ(saved.shapes.size(), 3u);
  double x = 0, y = 0;
  // A missing shape becomes an empty string, from which sscanf reads no number, so the test stops
  // here.
  ASSERT_EQ(std::sscanf(saved.shapes[0].value_or("").c_str(), "POINT (%lf %lf)", &x, &y), 2);
  EXPECT_NEAR(x, state.x, 1e-9);
  EXPECT_NEAR(y, state.y, 1e-9);
  EXPECT_EQ(saved.shapes[1], "POINT (16 2)");
}

TEST_F(MapGeometry, AnExportLeavesEditsUnsavedAndOldFilesWhole) {
  OpenLayer(WriteGrid(folder, 2, 4));
  Table().SetValue(0, Table().FindColId("POLYID"), "77");
  const auto exported = Export("ID_SAVE_CENTROIDS_TO_SHAPEFILE", "centres");
  EXPECT_EQ(CellsOfColumn(*exported->GetGridBase(), "POLYID", 0)[0], 77);
  EXPECT_EQ(OpenProject().GetMainName(), "grid");

  const auto files = folder.Contents();
  user.ExpectFile("New Shapefile Name", folder.Path("centres.shp"));
  user.ExpectMessage("Overwrite?", HasSubstr("centres.shx already exist."), wxID_NO);
  Command("ID_SAVE_MEAN_CNTRS_TO_SHAPEFILE");
  user.ExpectFile("New Shapefile Name", folder.Path("no such folder/centres.shp"));
  user.ExpectMessage("Error", _);
  Command("ID_SAVE_MEAN_CNTRS_TO_SHAPEFILE");
  EXPECT_EQ(folder.Contents(), files);

  // The edit of POLYID is still pending after the exports, so closing has to ask about it.
  user.ExpectMessage("Close with unsaved Table changes?", _, wxID_YES);
  Command("ID_CLOSE_ALL");
  EXPECT_EQ(wxTopLevelWindows.size(), 1u);
}

TEST_F(MapGeometry, APointMapHasThiessenPolygonsAndTellsOfDuplicates) {
  OpenPoints({{0, 0}, {4, 2}, {4, 2}, {4, 2}, {4, 2}, {4, 0}});
  EXPECT_EQ(Map().highlight_color, *wxRED);
  EXPECT_FALSE(IsCommandEnabled("ID_DISPLAY_CENTROIDS"));
  EXPECT_FALSE(IsCommandEnabled("ID_SAVE_VORONOI_DUPS_TO_TABLE"));
  // The extent of 4 by 2 fills 400 by 200 pixels inside a margin of 25, which puts (4, 2) at (425,
  // 25). Four points lie there, and the status bar names three.
  MoveMouse(Map(), {425, 25});
  WaitUntil([] { return Status() == "obs 2, obs 3, obs 4, ..."; });

  // Between the two corners on the right.
  const wxPoint edge(400, 125);
  Command("ID_DISPLAY_VORONOI_DIAGRAM");
  EXPECT_NE(ColourAt(PixelsOf(Map()), edge), *wxWHITE);
  ExpectSaveToTable(user, "Save Duplicate Thiessen Polygon Ids");
  Command("ID_SAVE_VORONOI_DUPS_TO_TABLE");
  // The four points at (4, 2) get the number of the first of them, 2. Points that stand alone get
  // an empty cell.
  EXPECT_THAT(CellsOf("DUP_IDS"), ElementsAre(std::nullopt, 2, 2, 2, 2, std::nullopt));

  // The export goes ahead after wxID_CANCEL and writes a record for each of the six points,
  // duplicates included.
  user.ExpectMessage("Duplicate Thiessen Polygons Found", _, wxID_CANCEL);
  const auto cells = Export("ID_SAVE_VORONOI_TO_SHAPEFILE", "cells");
  EXPECT_EQ(cells->main_data.header.shape_type, Shapefile::POLYGON);
  EXPECT_EQ(cells->GetNumRecords(), 6);
}

TEST_F(MapGeometry, ALayerWithoutExtentLiesInTheMiddle) {
  OpenPoints({{3, 7}});
  Click(Map(), {225, 125});
  EXPECT_THAT(Selection(), ElementsAre(0));
}

}  // namespace
