/*
 * Builds the Thiessen neighbours of each reference layer's points. The rook and the queen lists
 * must both equal the same file, so they must also equal each other.
 */
#include <gtest/gtest.h>

#include "project/ProjectGeometry.h"
#include "support/ReferenceLayer.h"

namespace {

TEST(ReferencePoints, HaveTheirThiessenNeighbours) {
  ForEachReferenceLayer({"thiessen.gal"}, [](const ReferenceLayer& layer) {
    const Shapefile::Main shapes = layer.Shapes();
    ProjectGeometry geometry(shapes);
    EXPECT_EQ(geometry.GetVoronoiRookNeighborGal(), layer.Neighbors("thiessen.gal"));
    EXPECT_EQ(geometry.GetVoronoiQueenNeighborMap(), layer.Neighbors("thiessen.gal"));
  });
}

}  // namespace
