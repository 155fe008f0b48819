#pragma once

#include <span>

#include <wx/gdicmn.h>

#include "io/ShapefileModel.h"
#include "util/Point.h"

// The centres of polygons, and the hit test of their rings. Without points a centre is (0, 0).

/// Every point counts, so the vertex that closes a ring counts twice.
Point CalcMeanCenterOfPoints(std::span<const Point> points);

/// Positive for a ring that runs counter-clockwise. It may repeat its first point at the end.
double CalcSignedAreaOfPoints(std::span<const Point> ring);

/// The centre of gravity of the area; the first point when there is no area.
Point CalcCentroidOfPoints(std::span<const Point> ring);

/// Of the points of all rings.
Point CalcPolygonMeanCenter(const Shapefile::PolygonContents& polygon);

/// The centre of gravity of the area of all rings, holes taken away. A hole is a ring that lies
/// inside an odd number of the others, whichever way it runs; a ring stored again, running the
/// same way, counts once. The first point when the area left is not positive; a record of one ring
/// gets `CalcCentroidOfPoints` of it.
Point CalcPolygonCentroid(const Shapefile::PolygonContents& polygon);

/// By the even-odd rule. The left and top edges of a rectangle are inside, the other two outside.
bool PointInPolygon(const wxPoint& point, std::span<const wxPoint> ring);
