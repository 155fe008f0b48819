/*
 * Builds polygon layers from a boundary text file or from the cells of a grid. Both ways write a
 * polygon's shape and the start of its table row through `WritePolygon`, whose values follow the
 * field order of `MakeBoundaryDbfFields`, so the two must change together. The input is read, or
 * the size of the grid tested, before the output layer is constructed. Success is known only from
 * closing the layer.
 */
#include "io/PolygonLayers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "io/BoundaryText.h"
#include "io/InputFile.h"
#include "io/Shape.h"
#include "io/oShapeFileTriplet.h"
#include "util/FileNames.h"
#include "util/Geometry.h"
#include "util/UserMessages.h"

namespace {

constexpr int kIdLength = 8;
constexpr int kMeasureLength = 16;
constexpr int kMeasureDecimals = 6;

/// Writes the closed ring, and the id, the area and the perimeter of its row.
void WritePolygon(oShapeFileTriplet& layer, std::int64_t id, std::span<const Point> points) {
  // The points come without a closing one, so the first is repeated at the end. There must be at
  // least one point, as `front` of an empty span is undefined.
  std::vector<Point> ring(points.begin(), points.end());
  ring.push_back(points.front());
  PolygonShape shape;
  shape.AssignPointData(ring);
  layer.WriteShape(shape)
      .WriteDbfInt(id)
      .WriteDbfDouble(GenUtils::ComputePolygonArea(points))
      .WriteDbfDouble(GenUtils::ComputePerimeter(points));
}

bool CloseAndReport(oShapeFileTriplet& layer) {
  if (layer.Close()) return true;
  UserMessages::Error(layer.Error());
  return false;
}

// The length of the longest id as text, with its minus sign, but at least `kIdLength`: 12 gives 8,
// and -12345678 gives 9.
int IdLength(const BoundaryText& boundaries) {
  std::size_t length = kIdLength;
  for (const BoundaryText::Polygon& polygon : boundaries.polygons) {
    length = std::max(length, std::to_string(polygon.id).size());
  }
  return static_cast<int>(length);
}

}  // namespace

bool GridFitsShapefile(std::int64_t rows, std::int64_t columns) {
  using namespace Shapefile;
  // One part of five points: the four corners and the first again.
  constexpr std::int64_t kCellLength = kRecordHeaderLength + MultiPartContentLength(1, 5);
  constexpr std::int64_t kMostCells = (kMaxFileLength - kHeaderLength) / kCellLength;
  // Dividing instead of multiplying keeps huge counts from overflowing, and `columns < 1` keeps
  // the division from being one by zero. If `kMostCells` were 10, 3 columns would allow 10 / 3 = 3
  // rows.
  return rows >= 0 && columns >= 0 && rows <= kMostCells && columns <= kMostCells &&
         (columns < 1 || rows <= kMostCells / columns);
}

std::vector<DBF_field> MakeBoundaryDbfFields(const wxString& id_name) {
  std::vector<DBF_field> fields = {
      {id_name.empty() ? wxString("POLYID") : id_name, 'N', kIdLength, 0},
      {"AREA", 'N', kMeasureLength, kMeasureDecimals},
      {"PERIMETER", 'N', kMeasureLength, kMeasureDecimals}};
  if (!id_name.empty()) fields.push_back({"RECORD_ID", 'N', kIdLength, 0});
  return fields;
}

bool CreateShapefileFromBoundaryFile(const wxString& input, const wxString& output, bool* read) {
  // Set before the first return, so that an input that cannot be opened is reported as unread too.
  if (read) *read = false;
  InputFile file(input);
  if (!file) {
    UserMessages::Error(GenUtils::FileProblem("Problem opening", input, file.Error()));
    return false;
  }
  BoundaryText boundaries;
  if (wxString error; !ReadBoundaryText(file, boundaries, error)) {
    UserMessages::Notice(error);
    return false;
  }
  if (read) *read = true;

  std::vector<DBF_field> fields = MakeBoundaryDbfFields(boundaries.id_name);
  // The width has to be settled before the layer is constructed with these fields.
  fields.front().length = IdLength(boundaries);
  oShapeFileTriplet layer(output, Box(), fields, Shapefile::POLYGON);
  int record_id = 0;
  for (const BoundaryText::Polygon& polygon : boundaries.polygons) {
    WritePolygon(layer, polygon.id, polygon.points);
    layer.WriteDbfInt(++record_id);
  }
  return CloseAndReport(layer);
}

bool CreateGridShapefile(const wxString& output, std::span<const double> x,
                         std::span<const double> y) {
  // An empty list gives -1, which `GridFitsShapefile` refuses. A single boundary gives 0, which
  // passes and makes a layer without cells.
  const std::int64_t rows = std::ssize(y) - 1;
  const std::int64_t columns = std::ssize(x) - 1;
  if (!GridFitsShapefile(rows, columns)) {
    UserMessages::Error(Shapefile::TooLargeError(output));
    return false;
  }

  oShapeFileTriplet layer(output, Box(), MakeBoundaryDbfFields(""), Shapefile::POLYGON);
  int id = 0;
  // With 0, 1, 2 for both `x` and `y`, cell 1 reaches from (0, 1) to (1, 2), and cell 3 begins the
  // lower row at (0, 0).
  for (std::int64_t r = rows; r >= 1; --r) {
    for (std::int64_t c = 1; c <= columns; ++c) {
      const std::array corners = {Point(x[c - 1], y[r]), Point(x[c], y[r]), Point(x[c], y[r - 1]),
                                  Point(x[c - 1], y[r - 1])};
      WritePolygon(layer, ++id, corners);
    }
  }
  return CloseAndReport(layer);
}
