#include <gtest/gtest.h>

#include "io/DbfFileReader.h"
#include "io/ShapefileFormat.h"
#include "support/ReferenceLayer.h"
#include "util/Text.h"

namespace {

NamedValues Extent(int records, const Box& box) {
  return {{"records", records},
          {"xmin", box.Bmin.x},
          {"ymin", box.Bmin.y},
          {"xmax", box.Bmax.x},
          {"ymax", box.Bmax.y}};
}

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

}  // namespace
