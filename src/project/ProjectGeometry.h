#pragma once

#include "io/ShapefileModel.h"

/// What is derived from a project's shapes, worked out when it is first asked for.
class ProjectGeometry {
 public:
  /// The layer must outlive this. It may be empty, and be filled later.
  explicit ProjectGeometry(const Shapefile::Main& layer) : layer_(layer) {}

 private:
  const Shapefile::Main& layer_;
};
