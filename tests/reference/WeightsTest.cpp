/*
 * Rebuilds contiguity, nearest neighbour and distance band weights for the reference layers and
 * compares them with the reference files. ExpectReproduced goes the whole way through a project
 * and a written file, while ExpectDistances and ExpectBand look at weights built directly in
 * memory. PointsOf and CentroidsOf supply the two sets of locations from which distances are
 * measured, and both must lead to the same neighbours.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "project/ProjectLoading.h"
#include "project/ProjectWeights.h"
#include "support/ReferenceLayer.h"
#include "support/TempFolder.h"
#include "weights/DistanceBand.h"
#include "weights/NearestNeighbors.h"

namespace {

// Puts each neighbour list in ascending order, so that the comparison does not depend on the order
// in which a file lists the neighbours. It works on its own copy and leaves the project's weights
// as they are.
GalArray Sorted(GalArray gal) {
  for (GalElement& element : gal) {
    std::vector<int> list(element.GetData().begin(), element.GetData().end());
    std::ranges::sort(list);
    element = GalElement(list);
  }
  return gal;
}

// The locations that the reference used: the shapes themselves for a point layer, the columns X
// and Y for other kinds.
Coordinates PointsOf(const ReferenceLayer& layer) {
  const Shapefile::Main shapes = layer.Shapes();
  if (shapes.header.shape_type == Shapefile::POINT) return ProjectGeometry(shapes).GetCentroids();
  return {layer.Column("X"), layer.Column("Y")};
}

/// Where the program places each observation: its centroid, whatever the layer's kind. For
/// polygons the reference places them at X, Y, the centroids of their whole area, rounded.
Coordinates CentroidsOf(const ReferenceLayer& layer) {
  const Shapefile::Main shapes = layer.Shapes();
  return ProjectGeometry(shapes).GetCentroids();
}

/// Makes the weights as the program does. Both that file and the reference file must then open
/// with the reference's neighbours.
void ExpectReproduced(const ReferenceLayer& layer, const std::string& file,
                      const WeightsSettings& settings) {
  SCOPED_TRACE(file);
  const auto project = LoadShapefileProject(layer.LayerFile("shp")).project;
  ASSERT_TRUE(project);
  const TempFolder folder;
  ASSERT_EQ(CreateWeightsFile(*project, settings, folder.Path(file)), WeightsOutcome::written);
  // Opening a file makes its weights the current ones, which the next line reads, so each path is
  // opened and compared in turn.
  for (const wxString& path : {folder.Path(file), layer.Path(file)}) {
    ASSERT_TRUE(OpenWeightsFile(*project, path, false));
    EXPECT_EQ(Sorted(project->GetWeightsManager()->GetCurrentWeight()->gal), layer.Neighbors(file));
  }
}

/// Only the distances, since neighbours that are equally far may come in any order.
void ExpectDistances(const GwtElement& element, const WeightedNeighbors& expected) {
  // The loop indexes `expected` by positions in `element`, so a difference in size has to end the
  // check here.
  ASSERT_EQ(element.Size(), std::ssize(expected));
  for (int i = 0; i < element.Size(); ++i) {
    ExpectAgreement({{"distance", element.GetData()[i].weight}}, {{"distance", expected[i].second}},
                    kTightTolerance);
  }
}

// thiessen.gal stands twice in the table because rook and queen contiguity must both give it. No
// file is demanded of a layer as a whole; each case looks for its own.
TEST(ReferenceWeights, ContiguityIsReproduced) {
  const struct {
    const char* file;
    WeightsType type;
    int order;
  } cases[] = {
      {"queen.gal", WeightsType::queen, 1},        {"rook.gal", WeightsType::rook, 1},
      {"queen_order2.gal", WeightsType::queen, 2}, {"thiessen.gal", WeightsType::rook, 1},
      {"thiessen.gal", WeightsType::queen, 1},
  };
  ForEachReferenceLayer({}, [&](const ReferenceLayer& layer) {
    for (const auto& [file, type, order] : cases) {
      if (layer.Has(file)) ExpectReproduced(layer, file, {type, "ID", order});
    }
  });
}

TEST(ReferenceWeights, NearestNeighboursAreReproduced) {
  ForEachReferenceLayer({"knn4.gwt"}, [](const ReferenceLayer& layer) {
    const Coordinates points = PointsOf(layer);
    const GwtArray gwt = BuildKnnGwt(points, 4, DistanceMetric::euclidean).value();
    const std::vector<WeightedNeighbors> expected = layer.Weights("knn4.gwt");
    for (std::size_t obs = 0; obs < gwt.size(); ++obs) ExpectDistances(gwt[obs], expected[obs]);

    // With ties at the cutoff, several sets of four neighbours are equally right, so only the
    // distances above can be compared, not the ids in the file.
    if (layer.Topic("knn4")["ties"] > 0) return;
    for (const Coordinates& located : {points, CentroidsOf(layer)}) {
      ExpectReproduced(
          layer, "knn4.gwt",
          {.type = WeightsType::k_nearest, .id_name = "ID", .points = located, .num_neighbors = 4});
    }
  });
}

TEST(ReferenceWeights, BandFilesAreReproduced) {
  ForEachReferenceLayer({"band.gwt"}, [](const ReferenceLayer& layer) {
    for (const Coordinates& located : {PointsOf(layer), CentroidsOf(layer)}) {
      // The setting is the radius divided by kThresholdFactor, so multiplying it by that factor
      // gives the radius back. ExpectBand hands the radius over undivided.
      ExpectReproduced(layer, "band.gwt",
                       {.type = WeightsType::threshold_distance,
                        .id_name = "ID",
                        .points = located,
                        .threshold = layer.Topic("band").at("radius") / kThresholdFactor});
    }
  });
}

// Checks one metric's band against the topic of the same name. The name is also the prefix of the
// columns in distances.csv: "arc_band" reads arc_band_count and arc_band_sum. A layer without the
// topic is passed over.
void ExpectBand(const ReferenceLayer& layer, const std::string& topic, DistanceMetric metric) {
  const NamedValues expected = layer.Topic(topic);
  if (expected.empty()) return;
  SCOPED_TRACE(topic);
  const Coordinates points = PointsOf(layer);
  const GwtArray gwt = BuildDistanceBandGwt(points, expected.at("radius"), metric).value();

  int pairs = 0;
  // Counts list entries, so two points within reach of each other count as 2, once in each list.
  for (const GwtElement& element : gwt) pairs += element.Size();
  ExpectAgreement({{"min_threshold", ComputeMinThreshold(points, metric)}, {"pairs", pairs}},
                  expected, kTightTolerance);

  // The program's centroids differ from the rounded X, Y in their last digits, and so give the
  // same neighbours.
  const GwtArray located_gwt =
      BuildDistanceBandGwt(CentroidsOf(layer), expected.at("radius"), metric).value();
  int located_pairs = 0;
  for (const GwtElement& element : located_gwt) located_pairs += element.Size();
  // Only counts are compared for the centroids, since their distances may differ in the last
  // digits.
  EXPECT_EQ(located_pairs, expected.at("pairs"));

  for (const auto& [obs, row] : layer.Observations("distances.csv")) {
    double sum = 0;
    for (const GwtNeighbor& neighbor : gwt[obs].GetData()) sum += neighbor.weight;
    ExpectAgreement({{topic + "_count", gwt[obs].Size()}, {topic + "_sum", sum}}, row,
                    kTightTolerance);
    EXPECT_EQ(located_gwt[obs].Size(), row.at(topic + "_count")) << obs;
  }
}

TEST(ReferenceWeights, BandsHaveTheirThresholdsAndPairs) {
  ForEachReferenceLayer({"distances.csv", "values.csv"}, [](const ReferenceLayer& layer) {
    ExpectBand(layer, "band", DistanceMetric::euclidean);
    ExpectBand(layer, "arc_band", DistanceMetric::arc);
  });
}

}  // namespace
