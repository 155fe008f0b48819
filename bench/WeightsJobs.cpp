/*
 * Prepares the trials that time building or reading spatial weights. Each function returns a
 * record count and a closure, and only the closure is timed by main.cpp, so what is loaded before
 * the return costs no measured time.
 */
#include "bench/WeightsJobs.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "io/DbfFileReader.h"
#include "util/FileNames.h"
#include "weights/DistanceBand.h"
#include "weights/NearestNeighbors.h"
#include "weights/PolygonContiguity.h"
#include "weights/WeightsReader.h"

namespace {

template <class Weights>
void Require(const std::optional<Weights>& weights) {
  // Without this a build that gave no weights would be reported as a fast run.
  if (!weights) throw std::runtime_error("No weights");
}

wxString TablePath(const Inputs& inputs) { return GenUtils::SiblingFile(inputs.Polygons(), "dbf"); }

Coordinates PointsOf(const Inputs& inputs) {
  return ProjectOf(LoadShapefileProject(inputs.Points()))->GetGeometry().GetCentroids();
}

}  // namespace

Trial ThiessenContiguity(const Inputs& inputs) {
  const std::shared_ptr project = ProjectOf(LoadShapefileProject(inputs.Points()));
  // The captured shared pointer keeps the project alive until the closure has run.
  return {project->GetNumRecords(), [=] { project->GetGeometry().GetVoronoiQueenNeighborMap(); }};
}

// Takes only the record count beforehand, so the timed part starts from the polygon file.
Trial QueenContiguity(const Inputs& inputs) {
  return {GetDbfNumRecords(TablePath(inputs)),
          [=] { Require(PolygonContiguity(inputs.Polygons(), Contiguity::queen)); }};
}

Trial SixNearest(const Inputs& inputs) {
  const Coordinates points = PointsOf(inputs);
  return {static_cast<int>(points.x.size()),
          [=] { Require(BuildKnnGwt(points, 6, DistanceMetric::euclidean)); }};
}

Trial DistanceBand(const Inputs& inputs) {
  constexpr double kRadius = 600;
  const Coordinates points = PointsOf(inputs);
  return {static_cast<int>(points.x.size()),
          [=] { Require(BuildDistanceBandGwt(points, kRadius, DistanceMetric::euclidean)); }};
}

Trial ReadGal(const Inputs& inputs) {
  const std::shared_ptr project = ProjectOf(LoadDbfProject(TablePath(inputs)));
  // The capture copies the inputs, although the parameter is a reference, so the closure does not
  // depend on the caller's object.
  return {project->GetNumRecords(),
          [=] { Require(WeightUtils::ReadGal(inputs.QueenWeights(), *project->GetGridBase())); }};
}
