#include "bench/WeightsJobs.h"

#include <memory>

Trial ThiessenContiguity(const Inputs& inputs) {
  const std::shared_ptr project = ProjectOf(LoadShapefileProject(inputs.Points()));
  return {project->GetNumRecords(), [=] { project->GetGeometry().GetVoronoiQueenNeighborMap(); }};
}
