/*
 * Exports a polygon layer as boundary text, optionally with a second file of record boxes.
 * `WriteBoundaryTextFromShapefile` reads the index, the table with its keys and then the main
 * file, and opens its outputs only once every check has passed. Keys and records are paired by
 * position alone. Both outputs go through one `StagedFiles`, whose `Commit` decides whether the
 * export succeeded.
 */
#include "io/BoundaryTextWriter.h"

#include <ostream>
#include <string>
#include <vector>

#include "io/DbfFileReader.h"
#include "io/FieldText.h"
#include "io/ShapefileFormat.h"
#include "io/ShapefileReader.h"
#include "util/FileNames.h"
#include "util/NumberText.h"
#include "util/StagedFiles.h"
#include "util/Text.h"
#include "util/UserMessages.h"

namespace {

constexpr int kCoordinateDecimals = 10;

/// The key of every record, or nothing when the field is of a kind that cannot be one, or when a
/// record has none: a blank or a number that cannot be read would be written as a key that the
/// record never had.
bool ReadKeys(const DbfFileReader& table, int field, std::vector<std::string>& keys) {
  const DbfFieldDesc desc = table.GetFieldDesc(field);
  const int records = table.getNumRecords();
  // Collected over the whole column, so that one notice can name all the records without a key.
  std::vector<int> missing;
  if (desc.type == 'N' || desc.type == 'D') {
    // Every digit of the field, which a double may not hold.
    keys.resize(records);
    if (!table.ReadCells(field, [&](int record, std::string_view cell) {
          cell = UpToZeroByte(cell);
          if (GenUtils::ParseDouble(cell)) {
            keys[record] = GenUtils::PlainText(GenUtils::DigitsWritten(cell));
          } else {
            missing.push_back(record);
          }
        })) {
      return false;
    }
  } else if (desc.type == 'C') {
    // Keys are appended here, not stored by record number as above. One is added for each text,
    // even a blank one, so the size of `keys` before the append is the number of the current
    // record.
    std::vector<wxString> texts(records);
    if (!table.ReadColumnString(field, texts)) return false;
    for (const wxString& text : texts) {
      if (wxString(text).Strip(wxString::both).empty()) missing.push_back(std::ssize(keys));
      keys.push_back(wxString(text).Strip(wxString::both).utf8_string());
    }
  } else {
    UserMessages::Notice("the file is Unsupported type!");
    return false;
  }
  if (missing.empty()) return true;
  UserMessages::Notice(desc.name + " has no value in " + GenUtils::RecordsText(missing) +
                       ".  Every polygon needs a key: please choose another Key field.");
  return false;
}

std::ostream& operator<<(std::ostream& out, const Point& point) {
  return out << GenUtils::FixedText(point.x, kCoordinateDecimals) << ','
             << GenUtils::FixedText(point.y, kCoordinateDecimals) << '\n';
}

wxString ShapesOfType(Shapefile::ShapeType type) {
  switch (Shapefile::PlainType(type)) {
    case Shapefile::POINT: return "points";
    case Shapefile::POLY_LINE: return "lines";
    // Shows the type number as the header has it, not its plain form.
    default: return wxString::Format("shapes of type %d", type);
  }
}

/// The format has no room for a second ring: the parts of a polygon run on as one list.
wxString MergedPartsNotice(int merged, std::size_t polygons) {
  return wxString::Format(
      "%d of the %zu polygons had holes or several parts, which boundary text cannot hold: each "
      "was written as one ring through all of its parts.",
      merged, polygons);
}

// Judges the layer by its header alone. A single record may still hold no polygon, which the
// writing loop allows for.
bool IsPolygonLayer(const Shapefile::Header& header) {
  using namespace Shapefile;
  return header.shape_type == POLYGON || header.shape_type == POLYGON_Z ||
         header.shape_type == POLYGON_M;
}

}  // namespace

wxString BoundingBoxFileName(const wxString& output) {
  // A dot in a folder's name starts no extension.
  const size_t name_start = output.find_last_of("/\\") + 1;
  const size_t dot = output.find_last_of('.');
  // In "a.b/out" the dot at 1 lies before the name at 4, so the result is "a.b/out_r".
  if (dot == wxString::npos || dot < name_start) return output + "_r";
  return output.substr(0, dot) + "_r" + output.substr(dot);
}

bool WriteBoundaryTextFromShapefile(const wxString& base, const wxString& output,
                                    const wxString& bbox_path, int key_field,
                                    BoundaryLayout layout) {
  // The caller adds that nothing was written, which is all there is to say of an empty layer.
  const auto refuse = [](const wxString& reason) {
    UserMessages::Notice(reason);
    return false;
  };
  Shapefile::Index index;
  Shapefile::Main main;
  if (!Shapefile::ReadIndex(base + ".shx", index)) {
    return refuse(Shapefile::UnreadableError(base + ".shx"));
  }
  if (index.records.empty()) return false;
  const DbfFileReader table(base + ".dbf");
  if (!table.IsOk()) return refuse(table.WithOpenProblem("Can't find a DBF file."));
  std::vector<std::string> keys;
  if (!table.IsFieldIndexValid(key_field) || !ReadKeys(table, key_field, keys)) return false;
  if (!Shapefile::ReadMain(index, base + ".shp", main)) {
    return refuse(Shapefile::UnreadableError(base + ".shp"));
  }
  if (!IsPolygonLayer(main.header)) {
    return refuse("Only polygons can be written as boundary text, and \"" + base + ".shp\" holds " +
                  ShapesOfType(main.header.shape_type) + ".");
  }
  // The loop below uses one index for both lists, so with unequal counts it could give a polygon
  // another record's key or run past the end.
  if (keys.size() != main.records.size()) {
    return refuse(Shapefile::CountMismatchError(main.records.size(), keys.size()));
  }

  // Nothing is opened before this point, so none of the refusals above touches an output file.
  StagedFiles files;
  std::ostream& text = files.Open(output);
  // Null when no boxes are wanted, so each use below tests it first.
  std::ostream* boxes =
      bbox_path.empty() ? nullptr : &files.Open(bbox_path, StagedFiles::Links::replace);
  // The two flags are independent: type_1 has neither, type_1a the first line, type_2 the repeated
  // point and type_2a both.
  const bool with_count = layout == BoundaryLayout::type_1a || layout == BoundaryLayout::type_2a;
  const bool closed = layout == BoundaryLayout::type_2 || layout == BoundaryLayout::type_2a;
  if (with_count) {
    const std::string first_line =
        std::to_string(keys.size()) + "," + table.GetFieldDesc(key_field).name.utf8_string() + "\n";
    text << first_line;
    if (boxes) *boxes << first_line;
  }

  int merged = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Null for a record without polygon contents. Its key is still written, with a count of 0 in
    // type 1, so every record keeps its entry.
    const auto* polygon = main.records[i].As<Shapefile::PolygonContents>();
    if (polygon && polygon->num_parts() > 1) ++merged;
    const std::vector<Point> no_points;
    const std::vector<Point>& points = polygon ? polygon->points : no_points;
    // Leaves out the last stored point, which closes the ring: a square stored as 5 points lists
    // 4. Two such squares in one polygon list 9, as the first keeps its closing point. The test
    // for empty stops the unsigned subtraction from wrapping.
    const std::size_t listed = points.empty() ? 0 : points.size() - 1;

    text << keys[i];
    if (!closed) text << ',' << listed;
    text << '\n';
    if (boxes) {
      // The box is the one stored with the record, not one computed from its points.
      const Box box = polygon ? polygon->box : Box();
      *boxes << keys[i] << ',' << GenUtils::FixedText(box.Bmin.x, kCoordinateDecimals) << ','
             << GenUtils::FixedText(box.Bmin.y, kCoordinateDecimals) << ','
             << GenUtils::FixedText(box.Bmax.x, kCoordinateDecimals) << ','
             << GenUtils::FixedText(box.Bmax.y, kCoordinateDecimals) << '\n';
    }
    for (std::size_t p = 0; p < listed; ++p) text << points[p];
    // Brings the square back to 5 lines. With several parts this is still the first point of the
    // first part.
    if (closed && listed > 0) text << points[0];
  }
  // The loop does not test the streams, so success is judged here. The user hears of merged parts
  // only once the files are in place.
  if (files.Commit()) {
    if (merged > 0) UserMessages::Notice(MergedPartsNotice(merged, keys.size()));
    return true;
  }
  UserMessages::Error(files.Error());
  return false;
}
