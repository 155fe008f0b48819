#pragma once

#include <vector>

#include "drawing/Arcball.h"
#include "table/DbfColContainer.h"
#include "util/VarInfo.h"

/// The values of a variable mapped into -1..1 over all the periods from `time_min` to `time_max`,
/// so that stepping the period moves points without rescaling them. A constant variable lies at 0.
/// Periods outside that range keep their values, and are not shown.
ByPeriod<double> ScaleToCube(const ByPeriod<double>& data, const Plexa::VarInfo& var);

/// The box of a 3-D plot that selects what lies inside it, in the coordinates of the cube.
struct SelectionBox {
  Vector3 centre;
  Vector3 half{0.1, 0.1, 0.1};

  /// Bounds included.
  bool Contains(double x, double y, double z) const;

  /// Moves the centre by `dx` along the screen direction `ex` and `dy` along `ey`, and keeps it in
  /// the cube.
  void Move(const Vector3f& ex, const Vector3f& ey, double dx, double dy);
};
