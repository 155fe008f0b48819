/*
 * Turns boundary text and grid breaks into polygon layers and checks the .shp, .shx and .dbf
 * files, both byte for byte and as GDAL reads them. Each test starts with an older layer at the
 * output path, so it can tell a full replacement from files left as they were. Messages meant for
 * the user are recorded and compared as well.
 */
#include <numeric>

#include <gmock/gmock.h>

#include "io/DbfFileReader.h"
#include "io/PolygonLayers.h"
#include "support/FailingDisk.h"
#include "support/FileBytes.h"
#include "support/GdalReading.h"
#include "support/RecordedMessages.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

const FieldBytes kArea{"AREA", 'N', 16, 6};
const FieldBytes kPerimeter{"PERIMETER", 'N', 16, 6};

// The input text has a folder of its own, so writing it does not disturb comparisons of the output
// folder's contents. The member output is declared after folder because its initializer writes the
// old layer there.
class PolygonLayers : public testing::Test {
 protected:
  bool Convert(std::string_view text) {
    return CreateShapefileFromBoundaryFile(inputs.Write("in.txt", text), output);
  }

  // The first four bytes of the table, its version and date, are left out of the comparison.
  void ExpectLayer(const LayerBytes& layer) {
    EXPECT_EQ(folder.Read("t.shp"), layer.shp);
    EXPECT_EQ(folder.Read("t.shx"), layer.shx);
    // Today's date, and no end mark.
    EXPECT_EQ(folder.Read("t.dbf").substr(4) + '\x1A', layer.dbf.substr(4));
  }

  const TempFolder inputs;
  const TempFolder folder;
  const wxString output = SquaresLayer(1, 1).WriteTo(folder, "t");
  RecordedMessages messages;
};

TEST_F(PolygonLayers, AreConvertedFromBoundaryTextAllOrNothing) {
  ExpectAllOrNothing(folder, [&] {
    // Covers what the parser lets pass: blanks around names and numbers, either kind of line end,
    // text after the second number and a last line without an end. Near 2e8 a float moves in steps
    // of 16, so the sides of 2 survive only in double precision.
    return Convert(
        "2,  CODE \r\n7, 4\r\n2e8,0\r\n2e8,2\r\n200000002,2\r\n200000002, 0\r\n"
        "9,3\n3e8,0,17\n3e8,3 m\n300000004,0");
  });
  // The four-point square and the three-point triangle each gain a closing point. The triangle's
  // sides are 3, 4 and 5, so its area is 6 and its perimeter 12.
  ExpectLayer(
      {5,
       {PolygonBytes({Square(2e8, 0, 2)}),
        PolygonBytes({{{3e8, 0}, {3e8, 3}, {3e8 + 4, 0}, {3e8, 0}}})},
       DbfBytes({{"CODE", 'N', 8}, kArea, kPerimeter, {"RECORD_ID", 'N', 8}},
                {{"7", "4.000000", "8.000000", "1"}, {"9", "6.000000", "12.000000", "2"}})});
  EXPECT_THAT(messages.Take(), testing::Each(StartsWith("Error: Problem ")));
}

TEST_F(PolygonLayers, HaveNoLimitOnPointsLinesOrIds) {
  // The 500 blanks come before the first point, which makes one very long line.
  std::string text = "1,FIPS\n-36061000100,20000\n" + std::string(500, ' ');
  for (int i = 0; i < 20000; ++i) text += std::to_string(i) + ",1\n";
  ASSERT_TRUE(Convert(text));
  // File header, record header, then 48 bytes of type, box, counts and one part, then 16 bytes a
  // point. The ring has 20,001 points because a closing one is added.
  EXPECT_EQ(folder.Read("t.shp").size(), 100 + 8 + 48 + 16 * 20001u);

  const DbfFileReader table(folder.Path("t.dbf"));
  std::vector<std::int64_t> ids(1);
  ASSERT_TRUE(table.ReadColumnInt64(0, ids));
  EXPECT_THAT(ids, ElementsAre(-36061000100));
  // The id has eleven digits and a sign, so its field grows from the usual 8 characters to 12.
  EXPECT_EQ(table.GetFieldDesc(0).length, 12);
}

TEST_F(PolygonLayers, LeaveTheOldFilesAfterBadBoundaryText) {
  const auto before = folder.Contents();
  // Among these are counts of zero, counts larger than the text can supply, an id with a fraction
  // and coordinates that are not finite. Each must give exactly one message, and 2,000,000,000
  // points must be refused like the rest.
  for (const char* text :
       {"", "1 ID\n", "0,ID\n", "x,ID\n", "1, \n1,1\n0,0\n", "1,ID\n", "1,ID\n1\n0,0\n",
        "1,ID\n1.5,1\n0,0\n", "1,ID\n1,1\n0 0\n", "1,ID\n1,1\nx,0\n", "1,ID\n1,1\n0,nan\n",
        "1,ID\n1,1\n1e999,0\n", "1,ID\n1,2000000000\n0,0\n", "2,ID\n1,1\n0,0\n"}) {
    EXPECT_FALSE(Convert(text)) << text;
    EXPECT_THAT(messages.Take(),
                ElementsAre("Message: Wrong format!\nThe file should be boundary text of Type 1a: "
                            "a first line \"count,IDNAME\", then a line \"id,count\" before each "
                            "polygon's points, one \"x,y\" a line."))
        << text;
  }
  // Polygon 12 states no points. The format is sound up to there, so the message names the polygon
  // instead of explaining the format.
  EXPECT_FALSE(Convert("2,ID\n1,1\n0,0\n12,0\n"));
  EXPECT_FALSE(CreateShapefileFromBoundaryFile(inputs.Path("missing"), output));
  EXPECT_THAT(messages.Take(),
              ElementsAre("Message: Fail in reading the Boundary file: at polygon-12",
                          StartsWith("Error: Problem opening")));
  EXPECT_EQ(folder.Contents(), before);
}

TEST_F(PolygonLayers, IncludeGridsFromTheTopLeftAllOrNothing) {
  ExpectAllOrNothing(folder, [&] {
    return CreateGridShapefile(output, std::array{0.0, 5.0, 10.0, 11.0},
                               std::array{0.0, 10.0, 20.0});
  });
  // Rings run clockwise from the top left corner. Three columns and two rows give six cells,
  // numbered along the top row first. A cell of 5 by 10 has area 50 and perimeter 30, and the last
  // column, 1 wide, has 10 and 22.
  const auto cell = [](double left, double right, double top) {
    return PolygonBytes(
        {{{left, top}, {right, top}, {right, top - 10}, {left, top - 10}, {left, top}}});
  };
  const auto wide = [](const char* id) { return RowBytes{id, "50.000000", "30.000000"}; };
  const auto narrow = [](const char* id) { return RowBytes{id, "10.000000", "22.000000"}; };
  ExpectLayer({5,
               {cell(0, 5, 20), cell(5, 10, 20), cell(10, 11, 20), cell(0, 5, 10), cell(5, 10, 10),
                cell(10, 11, 10)},
               DbfBytes({{"POLYID", 'N', 8}, kArea, kPerimeter},
                        {wide("1"), wide("2"), narrow("3"), wide("4"), wide("5"), narrow("6")})});
}

// As other programs read them.
TEST_F(PolygonLayers, ReadInGdalWithTheirIdsAreasAndPerimeters) {
  // Both rings are counter-clockwise here, and their areas must still be positive. The triangle's
  // perimeter is 2 + 2 + 2√2.
  ASSERT_TRUE(Convert("2,CODE\n7, 4\n0,0\n1,0\n1,1\n0,1\n9,3\n0,0\n2,0\n0,2\n"));
  GdalLayer layer = ReadWithGdal(output);
  EXPECT_EQ(layer.geometry, "Polygon");
  EXPECT_THAT(layer.Column("CODE"), ElementsAre("7", "9"));
  EXPECT_THAT(layer.Column("AREA"), ElementsAre("1.000000", "2.000000"));
  EXPECT_THAT(layer.Column("PERIMETER"), ElementsAre("4.000000", "6.828427"));
  EXPECT_THAT(layer.Column("RECORD_ID"), ElementsAre("1", "2"));

  ASSERT_TRUE(CreateGridShapefile(output, std::array{0.0, 5.0, 11.0}, std::array{0.0, 2.0}));
  layer = ReadWithGdal(output);
  EXPECT_THAT(layer.Column("POLYID"), ElementsAre("1", "2"));
  EXPECT_THAT(layer.Column("AREA"), ElementsAre("10.000000", "12.000000"));
  EXPECT_THAT(layer.Column("PERIMETER"), ElementsAre("14.000000", "16.000000"));
}

TEST_F(PolygonLayers, KeepEveryDigitOfTheirIdsForOtherPrograms) {
  // GDAL reads whole numbers as integers in a field of up to 18 characters, and as reals beyond.
  const struct {
    const char* first;
    const char* second;
    const char* type;
  } cases[] = {
      {"7", "99999999", "Integer"},
      {"2147483648", "9007199254740993", "Integer64"},
      {"617700169958293503", "1", "Integer64"},
      {"9223372036854775807", "1", "Real"},
  };
  // The type follows from the field's width, which the longer of the two ids sets: 16 digits in
  // the second case, 18 in the third. The largest 64-bit id takes 19 and is read as a real, which
  // cannot hold all its digits, so the column is not compared.
  for (const auto& [first, second, type] : cases) {
    SCOPED_TRACE(first);
    ASSERT_TRUE(Convert(std::string("2,CODE\n") + first + ", 3\n0,0\n1,0\n0,1\n" + second +
                        ",3\n0,0\n2,0\n0,2\n"));
    const GdalLayer layer = ReadWithGdal(output);
    EXPECT_EQ(layer.Field("CODE").type, type);
    if (std::string(type) != "Real") {
      EXPECT_THAT(layer.Column("CODE"), ElementsAre(first, second));
    }
  }
}

TEST_F(PolygonLayers, MayBeEmptyGridsButNotOnesBeyondTheFormat) {
  std::vector<double> breaks(6000);
  std::iota(breaks.begin(), breaks.end(), 0);
  // 5999 * 5999 cells of 136 bytes make about 4.89e9 bytes, more than the 4 GiB that a file may
  // have.
  EXPECT_FALSE(CreateGridShapefile(output, breaks, breaks));
  EXPECT_THAT(messages.Take(), ElementsAre(HasSubstr("too large")));

  // A single break encloses no column, so the layer has no cells but keeps its three fields.
  ASSERT_TRUE(CreateGridShapefile(output, std::array{0.0}, breaks));
  EXPECT_EQ(folder.Read("t.shp"), LayerBytes(5, {}).shp);
  EXPECT_EQ(GetDbfNumFields(folder.Path("t.dbf")), 3);
}

}  // namespace
