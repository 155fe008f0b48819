#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "util/Box.h"
#include "util/Point.h"

/// A layer's main file (.shp) and index file (.shx) in memory. Lengths and offsets count 16-bit
/// words, as they do in the files.
namespace Shapefile {

enum ShapeType : std::int32_t {
  NULL_SHAPE = 0,
  POINT = 1,
  POLY_LINE = 3,
  POLYGON = 5,
  MULTI_POINT = 8,
  POINT_Z = 11,
  POLY_LINE_Z = 13,
  POLYGON_Z = 15,
  MULTI_POINT_Z = 18,
  POINT_M = 21,
  POLY_LINE_M = 23,
  POLYGON_M = 25,
  MULTI_POINT_M = 28,
  MULTI_PATCH = 31,
};

/// The 100 bytes that both files begin with.
struct Header {
  std::int32_t file_code = 0;
  std::int32_t file_length = 0;  ///< This header included.
  std::int32_t version = 0;
  ShapeType shape_type = NULL_SHAPE;
  double bbox_x_min = 0;
  double bbox_y_min = 0;
  double bbox_x_max = 0;
  double bbox_y_max = 0;
  double bbox_z_min = 0;
  double bbox_z_max = 0;
  double bbox_m_min = 0;
  double bbox_m_max = 0;
};

struct IndexRecord {
  std::int32_t offset = 0;          ///< Of the record's header in the main file.
  std::int32_t content_length = 0;  ///< Without that header.
};

struct Index {
  Header header;
  std::vector<IndexRecord> records;
};

struct RecordHeader {
  std::int32_t record_number = 0;  ///< From 1.
  std::int32_t content_length = 0;
};

/// The geometry of a record. Every record of a layer has contents of the layer's kind; those of a
/// null shape are empty and say so by their `shape_type`.
struct RecordContents {
  ShapeType shape_type;  ///< As in the file, although z and m values are not kept.

  virtual ~RecordContents() = default;
  bool IsNull() const { return shape_type == NULL_SHAPE; }

 protected:
  explicit RecordContents(ShapeType type) : shape_type(type) {}
};

struct PointContents : RecordContents {
  double x = 0;
  double y = 0;

  PointContents() : RecordContents(POINT) {}
};

/// What polygons and polylines have in common.
struct MultiPartContents : RecordContents {
  Box box;
  /// Where each part begins in `points`: from 0, never descending, never past the end.
  std::vector<std::int32_t> parts;
  std::vector<Point> points;

  int num_parts() const { return static_cast<int>(parts.size()); }
  int num_points() const { return static_cast<int>(points.size()); }

  std::span<const Point> Part(int i) const {
    const int end = i + 1 < num_parts() ? parts[i + 1] : num_points();
    return std::span(points).subspan(parts[i], end - parts[i]);
  }

 protected:
  using RecordContents::RecordContents;
};

struct PolyLineContents : MultiPartContents {
  PolyLineContents() : MultiPartContents(POLY_LINE) {}
};

struct PolygonContents : MultiPartContents {
  PolygonContents() : MultiPartContents(POLYGON) {}
};

struct MainRecord {
  RecordHeader header;
  std::unique_ptr<RecordContents> contents_p;

  /// Null when the contents are of another kind.
  template <class Contents>
  const Contents* As() const {
    return dynamic_cast<const Contents*>(contents_p.get());
  }
};

struct Main {
  Header header;  ///< Once read, its `shape_type` is POINT, POLY_LINE or POLYGON.
  std::vector<MainRecord> records;
};

}  // namespace Shapefile
