/*
 * Checks how a grid's text description is parsed, how its break values are spaced and which cell
 * counts a shapefile can hold.
 */
#include <sstream>

#include <gmock/gmock.h>

#include "io/GridBox.h"
#include "io/PolygonLayers.h"

using testing::ElementsAre;

namespace {

TEST(GridBox, ReadsColumnsThenRowsThenTheCornersOrNothing) {
  std::istringstream whole("3 2\n0 0\t30 20 and more");
  const std::optional<GridBox> grid = ReadGridBox(whole);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->columns, 3);
  EXPECT_EQ(grid->rows, 2);
  EXPECT_EQ(grid->box.Bmin, Point(0, 0));
  EXPECT_EQ(grid->box.Bmax, Point(30, 20));

  for (const char* broken : {"3 2 0 0 30", "3 x 0 0 30 20", "", "3 2 0 0 30 y"}) {
    std::istringstream in(broken);
    EXPECT_FALSE(ReadGridBox(in)) << broken;
  }
}

TEST(GridBox, BreaksEndExactlyOnTheBox) {
  EXPECT_THAT(MakeGridBreaks(0, 10, 2), ElementsAre(0, 5, 10));
  // Adding up steps of 0.2 could miss 0.7 by a rounding error, so the ends are compared exactly
  // and the middle only nearly.
  const std::vector<double> thirds = MakeGridBreaks(0.1, 0.7, 3);
  EXPECT_EQ(thirds.front(), 0.1);
  EXPECT_EQ(thirds.back(), 0.7);
  EXPECT_DOUBLE_EQ(thirds[1], 0.3);
  // With no cells there is no step to divide by, and the end alone remains.
  EXPECT_THAT(MakeGridBreaks(4, 8, 0), ElementsAre(8));
}

TEST(GridBox, FitsALayerOnlyWithCountsThatAreNeitherNegativeNorTooMany) {
  EXPECT_TRUE(GridFitsShapefile(0, 5));
  EXPECT_TRUE(GridFitsShapefile(1000, 1000));
  EXPECT_FALSE(GridFitsShapefile(-1, 2));
  EXPECT_FALSE(GridFitsShapefile(2, -1));
  // Each cell takes 136 bytes of a file that holds at most 4 GiB.
  EXPECT_FALSE(GridFitsShapefile(1, 40'000'000));
  // One count can be too many by itself, even though the product is 0.
  EXPECT_FALSE(GridFitsShapefile(40'000'000, 0));
  // The product is 2^64, which would wrap to 0 in 64 bits and seem to fit.
  EXPECT_FALSE(GridFitsShapefile(1LL << 32, 1LL << 32));
}

}  // namespace
