#pragma once

#include <span>

#include "util/Point.h"

// Geometry in the coordinates of a layer. Its counterpart for pixels is ScreenGeometry.h.
namespace GenUtils {

inline constexpr double kEarthRadiusMiles = 3959;

/// A shade below pi / 180. The distances in existing weights files were computed with it.
inline constexpr double kRadiansPerDegree = 0.017453292519938;

double Distance(double x1, double y1, double x2, double y2);

/// The great-circle distance of two points given as longitude (x) and latitude (y) in degrees, by
/// the spherical law of cosines.
double ComputeArcDistMiles(double x1, double y1, double x2, double y2);

/// The area inside a ring, whatever its orientation. The last vertex is joined to the first, which
/// it may repeat.
double ComputePolygonArea(std::span<const Point> ring);

/// The length of a ring, its closing edge included.
double ComputePerimeter(std::span<const Point> ring);

/// The sides of a rectangle beyond which a point lies. The border is inside.
enum OutCode { kInside = 0, kLeftOf = 1, kRightOf = 2, kBelow = 4, kAbove = 8 };

int ComputeOutCode(double x, double y, double xmin, double ymin, double xmax, double ymax);

/// Cuts a segment down to its part inside the closed rectangle (Cohen-Sutherland). False when no
/// part is inside; the end points are then meaningless.
[[nodiscard]] bool ClipLine(double& x0, double& y0, double& x1, double& y1, double xmin,
                            double ymin, double xmax, double ymax);

}  // namespace GenUtils
