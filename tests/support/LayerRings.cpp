/*
 * Reads the index first, since the main file is read by it, then collects one list of points per
 * polygon record.
 */
#include "support/LayerRings.h"

#include <gtest/gtest.h>

#include "io/ShapefileReader.h"
#include "util/FileNames.h"

std::vector<std::vector<Point>> ReadRings(const wxString& shp_path) {
  Shapefile::Index index;
  Shapefile::Main main;
  EXPECT_TRUE(Shapefile::ReadIndex(GenUtils::SwapExtension(shp_path, "shx"), index) &&
              Shapefile::ReadMain(index, shp_path, main))
      << shp_path;
  std::vector<std::vector<Point>> rings;
  // Other records are skipped, so positions match record numbers only when all are polygons.
  for (const auto& record : main.records) {
    if (const auto* polygon = record.As<Shapefile::PolygonContents>()) {
      rings.push_back(polygon->points);
    }
  }
  return rings;
}
