/*
 * Builds polygon records in memory from plain lists of points, with no file involved.
 */
#pragma once

#include <vector>

#include "io/ShapefileModel.h"

/// A closed ring, counter-clockwise.
inline std::vector<Point> SquareRing(double x, double y, double side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
}

inline Shapefile::PolygonContents PolygonRecord(const std::vector<std::vector<Point>>& rings) {
  Shapefile::PolygonContents record;
  for (const auto& ring : rings) {
    // Taken before the ring's points are added, so it is the index of its first: two rings of 5
    // points start at 0 and 5.
    record.parts.push_back(record.num_points());
    record.points.insert(record.points.end(), ring.begin(), ring.end());
  }
  record.box = Box::Around(record.points);
  return record;
}
