/*
 * Scales a variable to the cube of a 3-D plot, and tests and moves the selection box within that
 * cube.
 */
#include "analysis/plots/ScatterCube.h"

#include <algorithm>
#include <limits>

ByPeriod<double> ScaleToCube(const ByPeriod<double>& data, const Plexa::VarInfo& var) {
  ByPeriod<double> scaled = data;
  const int last = std::min<int>(var.time_max, static_cast<int>(data.size()) - 1);
  double lo = std::numeric_limits<double>::max();
  double hi = std::numeric_limits<double>::lowest();
  for (int t = var.time_min; t <= last; ++t) {
    for (const double v : data[t]) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
  // True only when no period in the range holds a value.
  if (lo > hi) return scaled;
  const double mid = (lo + hi) / 2;
  // Values from 10 to 30 have `mid` 20 and factor 0.1, so 10 becomes -1 and 30 becomes 1.
  const double f = lo != hi ? 2 / (hi - lo) : 1;
  for (int t = var.time_min; t <= last; ++t) {
    for (double& v : scaled[t]) v = (v - mid) * f;
  }
  return scaled;
}

bool SelectionBox::Contains(double x, double y, double z) const {
  return centre.x - half.x <= x && x <= centre.x + half.x && centre.y - half.y <= y &&
         y <= centre.y + half.y && centre.z - half.z <= z && z <= centre.z + half.z;
}

void SelectionBox::Move(const Vector3f& ex, const Vector3f& ey, double dx, double dy) {
  centre.x += ex.x * dx;
  centre.y += ex.y * dx;
  centre.z += ex.z * dx;
  centre.x += ey.x * dy;
  centre.y += ey.y * dy;
  centre.z += ey.z * dy;
  // Only the centre is held in the cube; the box may reach out by its half size.
  for (double* c : {&centre.x, &centre.y, &centre.z}) *c = std::clamp(*c, -1.0, 1.0);
}
