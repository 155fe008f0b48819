/*
 * Checks that reference layers are read as other programs read them. Extents and record counts are
 * compared with stored values, missing cells are counted directly in the DBF file, and the grid's
 * cells are compared one by one with what GDAL returns for the same layer.
 */
#include <gtest/gtest.h>

#include "io/DbfFileReader.h"
#include "io/ShapefileFormat.h"
#include "linking/HighlightState.h"
#include "linking/TableState.h"
#include "support/GdalReading.h"
#include "support/ReferenceLayer.h"
#include "table/DbfGridTableBase.h"
#include "table/TableReading.h"
#include "util/Text.h"

namespace {

NamedValues Extent(int records, const Box& box) {
  return {{"records", records},
          {"xmin", box.Bmin.x},
          {"ymin", box.Bmin.y},
          {"xmax", box.Bmax.x},
          {"ymax", box.Bmax.y}};
}

// Null shapes have no vertices and are skipped first. What remains is either a point or a
// multi-part record; the cast to the latter is dereferenced without a check, so a further kind of
// shape would need its own branch.
std::vector<Point> AllVertices(const Shapefile::Main& shapes) {
  std::vector<Point> vertices;
  for (const Shapefile::MainRecord& record : shapes.records) {
    if (record.contents_p->IsNull()) continue;
    if (const auto* point = record.As<Shapefile::PointContents>()) {
      vertices.emplace_back(point->x, point->y);
    } else {
      const std::vector<Point>& points = record.As<Shapefile::MultiPartContents>()->points;
      vertices.insert(vertices.end(), points.begin(), points.end());
    }
  }
  return vertices;
}

// A text field counts as missing when it is empty or all spaces. Other fields rely on the flags
// that the numeric reader sets for cells without a usable number, so a cell holding zero need not
// count as missing.
int CountMissing(const DbfFileReader& table, int field) {
  if (table.GetFieldDesc(field).type == 'C') {
    int blanks = 0;
    EXPECT_TRUE(table.ReadCells(
        field, [&](int, std::string_view text) { blanks += GenUtils::IsEmptyOrSpaces(text); }));
    return blanks;
  }
  std::vector<double> values(table.getNumRecords());
  std::vector<bool> undefined;
  EXPECT_TRUE(table.ReadColumnDouble(field, values, &undefined));
  return static_cast<int>(std::ranges::count(undefined, true));
}

TEST(ReferenceLayers, HaveTheirRecordCountAndExtent) {
  ForEachReferenceLayer({"values.csv"}, [](const ReferenceLayer& layer) {
    const Shapefile::Main shapes = layer.Shapes();
    const int rows = DbfFileReader(layer.LayerFile("dbf")).getNumRecords();
    EXPECT_EQ(std::ssize(shapes.records), rows);

    // The extent stored in the file header and the one computed from the vertices must both match,
    // so an error in either shows up.
    for (const Box& box : {GetBox(shapes.header), Box::Around(AllVertices(shapes))}) {
      ExpectAgreement(Extent(rows, box), layer.Topic("layer"), kTightTolerance);
    }
  });
}

TEST(ReferenceLayers, HaveTheirMissingCells) {
  ForEachReferenceLayer({"values.csv"}, [](const ReferenceLayer& layer) {
    const DbfFileReader table(layer.LayerFile("dbf"));
    for (const auto& [column, count] : layer.Topic("missing")) {
      EXPECT_EQ(CountMissing(table, table.FindField(wxString::FromUTF8(column))), count) << column;
    }
  });
}

// What other programs read in each cell is what the grid shows: the same text, or the same number.
TEST(ReferenceLayers, ShowEveryCellAsGdalReadsIt) {
  ForEachReferenceLayer({"values.csv"}, [](const ReferenceLayer& layer) {
    const GdalLayer expected = ReadWithGdal(layer.LayerFile("shp"));
    const Owned<HighlightState> selection = MakeOwned<HighlightState>();
    const Owned<TableState> state = MakeOwned<TableState>();
    // The selection gets one entry per feature before the table is built on it.
    selection->SetSize(expected.features);
    DbfGridTableBase table(ReadDbfTable(DbfFileReader(layer.LayerFile("dbf"))).value(),
                           selection.get(), state.get());
    // These two stop the test on a mismatch, since the loops below index GDAL's rows and fields by
    // the grid's own counts.
    ASSERT_EQ(table.GetNumberRows(), std::ssize(expected.rows));
    ASSERT_EQ(table.GetNumberCols(), std::ssize(expected.fields));
    for (int col = 0; col < table.GetNumberCols(); ++col) {
      const GdalField& field = expected.fields[col];
      ASSERT_EQ(table.GetColLabelValue(col).utf8_string(), field.name);
      for (int row = 0; row < table.GetNumberRows(); ++row) {
        const std::string shown = table.GetValue(row, col).utf8_string();
        const std::optional<std::string>& cell = expected.rows[row][col];
        // Trailing blanks are cut after the last other character: "ab  " keeps 2 characters. For a
        // cell of blanks alone the search returns npos, which wraps to 0 when 1 is added and
        // leaves an empty text. A null cell from GDAL counts as empty too.
        if (field.type == "String") {
          // The blanks that fill a text field are not part of the text, for us as for GDAL.
          EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), cell.value_or(""))
              << field.name << " of record " << row;
        } else if (!cell) {
          EXPECT_EQ(shown, "") << field.name << " of record " << row;
        } else {
          // Numbers are compared by value, as the same number may be written with different
          // digits, such as 1.5 and 1.50.
          EXPECT_DOUBLE_EQ(std::stod(shown), std::stod(*cell))
              << field.name << " of record " << row;
        }
      }
    }
  });
}

}  // namespace
