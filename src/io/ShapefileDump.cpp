/*
 * Writes a layer as indented text without changing it. `PrintIndex` and `PrintMain` share one
 * template, which prints the header, the number of records and then each record through the
 * function it is handed. Nested items are printed one level deeper than what holds them, and
 * `Line` adds the indent and the line end.
 */
#include "io/ShapefileDump.h"

#include <ostream>

#include "io/ShapefileFormat.h"

namespace Shapefile {
namespace {

// The fold inserts the indent first and then the items from left to right, so the pieces of one
// text line can have different types without being joined into a string beforehand.
template <class... Items>
void Line(std::ostream& out, int level, const Items&... items) {
  ((out << Indent(level)) << ... << items) << '\n';
}

// Works for both files because each has a `header` and `records`. `record_kind` ends in an open
// parenthesis, which the count completes: "IndexRecord(" with 3 records gives "IndexRecord(3):".
template <class Layer, class PrintRecord>
void PrintFile(const Layer& file, const char* record_kind, PrintRecord print, std::ostream& out,
               int level) {
  Line(out, level, "Header:");
  PrintHeader(file.header, out, level + 1);
  Line(out, level, record_kind, file.records.size(), "):");
  for (std::size_t i = 0; i < file.records.size(); ++i) {
    Line(out, level + 1, "records[", i, "]:");
    print(file.records[i], out, level + 2);
  }
}

void PrintPolygon(const PolygonContents& polygon, std::ostream& out, int level) {
  const auto& [min, max] = polygon.box;
  Line(out, level, "box: (", min.x, ", ", min.y, ", ", max.x, ", ", max.y, ")");
  Line(out, level, "num_parts: ", polygon.num_parts());
  Line(out, level, "num_points: ", polygon.num_points());
  Line(out, level, "parts(", polygon.num_parts(), "): ");
  for (int i = 0; i < polygon.num_parts(); ++i) {
    Line(out, level + 1, "parts[", i, "]: ", polygon.parts[i]);
  }
  Line(out, level, "points(", polygon.num_points(), "): ");
  for (int i = 0; i < polygon.num_points(); ++i) {
    Line(out, level + 1, "points[", i, "]: (", polygon.points[i].x, ", ", polygon.points[i].y, ")");
  }
}

}  // namespace

std::string ShapeTypeToString(ShapeType type) {
  switch (type) {
    case NULL_SHAPE: return "NULL_SHAPE";
    case POINT: return "POINT";
    case POLY_LINE: return "POLY_LINE";
    case POLYGON: return "POLYGON";
    case MULTI_POINT: return "MULTI_POINT";
    case POINT_Z: return "POINT_Z";
    case POLY_LINE_Z: return "POLY_LINE_Z";
    case POLYGON_Z: return "POLYGON_Z";
    case MULTI_POINT_Z: return "MULTI_POINT_Z";
    case POINT_M: return "POINT_M";
    case POLY_LINE_M: return "POLY_LINE_M";
    case POLYGON_M: return "POLYGON_M";
    case MULTI_POINT_M: return "MULTI_POINT_M";
    case MULTI_PATCH: return "MULTI_PATCH";
  }
  // Reached by a code outside the enumeration, which a damaged file can hold because the decoder
  // casts the number without testing it.
  return {};
}

// `level` must not be negative, as it would turn into a huge unsigned length.
std::string Indent(int level) { return std::string(2 * level, ' '); }

void PrintHeader(const Header& header, std::ostream& out, int level) {
  Line(out, level, "file_code: ", header.file_code);
  Line(out, level, "file_length: ", header.file_length, " (16-bit words)");
  // Whole division: a bare header of 50 words shows as 25, and an odd length loses its half.
  Line(out, level, "file_length: ", header.file_length / 2, " (32-bit words)");
  Line(out, level, "version: ", header.version);
  Line(out, level, "shape_type: ", ShapeTypeToString(header.shape_type));
  Line(out, level, "bbox_x_min: ", header.bbox_x_min);
  Line(out, level, "bbox_y_min: ", header.bbox_y_min);
  Line(out, level, "bbox_x_max: ", header.bbox_x_max);
  Line(out, level, "bbox_y_max: ", header.bbox_y_max);
  Line(out, level, "bbox_z_min: ", header.bbox_z_min);
  Line(out, level, "bbox_z_max: ", header.bbox_z_max);
  Line(out, level, "bbox_m_min: ", header.bbox_m_min);
  Line(out, level, "bbox_m_max: ", header.bbox_m_max);
}

void PrintIndexRecord(const IndexRecord& record, std::ostream& out, int level) {
  Line(out, level, "offset: ", record.offset);
  Line(out, level, "content_length: ", record.content_length);
}

void PrintIndex(const Index& index, std::ostream& out, int level) {
  PrintFile(index, "IndexRecord(", PrintIndexRecord, out, level);
}

void PrintRecordHeader(const RecordHeader& header, std::ostream& out, int level) {
  Line(out, level, "record_number: ", header.record_number);
  Line(out, level, "content_length: ", header.content_length);
}

void PrintMainRecord(const MainRecord& record, std::ostream& out, int level) {
  Line(out, level, "header:");
  PrintRecordHeader(record.header, out, level + 1);
  Line(out, level, "contents_p:");
  // A record can exist without contents, for example when it was only default-constructed, and the
  // type below could not be read then.
  if (!record.contents_p) return;

  Line(out, level + 1, "shape_type: ", ShapeTypeToString(record.contents_p->shape_type));
  // The C++ type decides here, not `shape_type`. A null shape in a point layer is still a
  // `PointContents` and shows its default zeros, so only the type line tells it from a point at
  // the origin. Polylines match neither branch and show just their type.
  if (const auto* point = record.As<PointContents>()) {
    Line(out, level + 1, "(x,y): ", point->x, ", ", point->y, ")");
  } else if (const auto* polygon = record.As<PolygonContents>()) {
    PrintPolygon(*polygon, out, level + 1);
  }
}

void PrintMain(const Main& main, std::ostream& out, int level) {
  PrintFile(main, "MainRecord(", PrintMainRecord, out, level);
}

double BoxAspectRatio(const Header& header) {
  const Box box = GetBox(header);
  // Points on one horizontal line, or a single point, give a box without height, which must not
  // become a divisor. A box 4 wide and 2 high gives 2.
  return box.Height() == 0 ? 0 : box.Width() / box.Height();
}

}  // namespace Shapefile
