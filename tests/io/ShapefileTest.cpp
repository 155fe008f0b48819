/*
 * Reads whole layers into an Index and a Main, builds them from coordinates, writes them back and
 * prints them. The index comes first in either direction: ReadMain needs it to find the records,
 * and the main writers check their records against it. Damaged input must leave no records behind,
 * and layers that could not be read back must leave the files on disk alone.
 */
#include <cmath>
#include <sstream>

#include <gmock/gmock.h>

#include "io/ShapefileBuilder.h"
#include "io/ShapefileDump.h"
#include "io/ShapefileFormat.h"
#include "io/ShapefileReader.h"
#include "io/ShapefileWriter.h"
#include "support/FailingDisk.h"
#include "support/FileBytes.h"
#include "util/Checksum.h"
#include "util/StagedFiles.h"

using namespace Shapefile;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

// The tests share one index and one main, which a Read or a Build call fills and Write then takes
// as they are. A test may change them in between to make them disagree.
class WholeShapefile : public testing::Test {
 protected:
  bool Read(const LayerBytes& layer) {
    layer.WriteTo(folder, "t");
    return ReadIndex(shx, index) && ReadMain(index, shp, main);
  }

  /// The error, or nothing.
  std::string Write(ShapeType type, const wxString& name = "t") {
    StagedFiles files;
    // The main file is not attempted once the index has failed, so the error that comes back is
    // the first one.
    const bool written = (type == POINT ? WritePointIndex : WritePolygonIndex)(
                             files, folder.Path(name + ".shx"), index) &&
                         (type == POINT ? WritePointMain : WritePolygonMain)(
                             files, folder.Path(name + ".shp"), main);
    // A writer's result and the set's error must agree, or a caller that checks one of them would
    // miss a failure.
    EXPECT_EQ(written, files.Error().empty());
    return files.Commit() ? "" : files.Error().utf8_string();
  }

  void ExpectFiles(const LayerBytes& layer) {
    EXPECT_EQ(folder.Read("t.shp"), layer.shp);
    EXPECT_EQ(folder.Read("t.shx"), layer.shx);
  }

  // Only for point layers: As gives null for a record of another kind, and this does not check for
  // it.
  double X(int record) const { return main.records[record].As<PointContents>()->x; }

  const TempFolder folder;
  const wxString shp = folder.Path("t.shp");
  const wxString shx = folder.Path("t.shx");
  Index index;
  Main main;
};

// The extra values are NaN, which the reader refuses in a box or a coordinate, so a record that
// still reads well shows that the extra block was not taken for either.
ShapeBytes With(ShapeBytes record, int more_doubles) {
  record.bytes += Doubles(std::vector<double>(more_doubles, NAN));
  return record;
}

TEST_F(WholeShapefile, ReadsPolygonsPastNullShapesAndOptionalBlocks) {
  // Ten points take 24 doubles: a range of two and ten values for Z, then the same for M. The
  // third record stops after Z, with 2 + 5, and the fourth has neither block.
  ASSERT_TRUE(Read({15,
                    {With(PolygonBytes({Square(0, 0, 4), Square(1, 1)}, 15), 24), NullBytes(),
                     With(PolygonBytes({Square(5, 5)}, 15), 7), PolygonBytes({Square(7, 8)})}}));
  // The main header gives the plain type, while the index header and the records keep the type
  // from the file. Code that compares the two headers must allow for this.
  EXPECT_EQ(main.header.shape_type, POLYGON);
  EXPECT_EQ(index.header.shape_type, POLYGON_Z);
  EXPECT_EQ(GetBox(main.header), Box({0, 0}, {8, 9}));
  ASSERT_EQ(main.records.size(), 4u);

  const PolygonContents& first = *main.records[0].As<PolygonContents>();
  EXPECT_EQ(first.shape_type, POLYGON_Z);
  EXPECT_EQ(first.box, Box({0, 0}, {4, 4}));
  EXPECT_THAT(first.parts, ElementsAre(0, 5));
  EXPECT_TRUE(std::ranges::equal(first.Part(1), Square(1, 1)));
  EXPECT_TRUE(main.records[1].contents_p->IsNull());
  // A null record still converts to the layer's kind, with no points, so a caller need not treat
  // it apart.
  EXPECT_THAT(main.records[1].As<PolygonContents>()->points, IsEmpty());
  EXPECT_EQ(main.records[2].As<PolygonContents>()->points, Square(5, 5));
  EXPECT_EQ(main.records[3].As<PolygonContents>()->points, Square(7, 8));
}

TEST_F(WholeShapefile, ReadsPointsLinesAndEmptyLayers) {
  ASSERT_TRUE(Read({21, {With(PointBytes({1, 2}, 21), 1), NullBytes(), PointBytes({3, 4}, 21)}}));
  EXPECT_EQ(main.header.shape_type, POINT);
  EXPECT_EQ(X(2), 3);
  EXPECT_EQ(main.records[2].As<PointContents>()->y, 4);

  ASSERT_TRUE(Read({3, {PolygonBytes({{{0, 0}, {1, 2}}}, 3)}}));
  // Lines and polygons have the same layout but are not interchangeable: As gives null for the
  // wrong one.
  EXPECT_EQ(main.records[0].As<PolygonContents>(), nullptr);
  EXPECT_THAT(main.records[0].As<PolyLineContents>()->points,
              ElementsAre(Point(0, 0), Point(1, 2)));

  ASSERT_TRUE(Read({5, {}}));
  EXPECT_THAT(main.records, IsEmpty());
}

TEST_F(WholeShapefile, PlacesRecordsByTheirNumbers) {
  const auto read_numbered = [&](int a, int b, int c) {
    LayerBytes layer(1, {PointBytes({10, 0}), PointBytes({20, 0}), PointBytes({30, 0})});
    // A point record takes 28 bytes, 8 for its header and 20 for its type and coordinates. The
    // number is the first field, so the patches fall at 100, 128 and 156.
    for (int offset = 100; const int number : {a, b, c}) {
      layer.shp = Patched(layer.shp, std::exchange(offset, offset + 28), BigEndian(number));
    }
    return Read(layer);
  };
  ASSERT_TRUE(read_numbered(2, 1, 3));
  // The first record in the file has x = 10 and number 2, so it lands in the second place. A
  // number that repeats, is 0 or exceeds the count of records is refused.
  EXPECT_THAT((std::array{X(0), X(1), X(2)}), ElementsAre(20, 10, 30));
  EXPECT_FALSE(read_numbered(1, 1, 2));
  EXPECT_FALSE(read_numbered(0, 1, 2));
  EXPECT_FALSE(read_numbered(1, 2, 4));
}

FileChecksum ChecksumOf(const std::string& bytes) {
  Checksum checksum;
  checksum.Add(bytes);
  return {std::ssize(bytes), checksum.Value()};
}

TEST_F(WholeShapefile, GivesTheChecksumOfAllThatTheFilesHeld) {
  LayerBytes layer(1, {PointBytes({10, 0}), PointBytes({20, 0})});
  FileChecksum shp_checksum;
  FileChecksum shx_checksum;
  // The second round adds bytes beyond the length stated in the headers. The records do not need
  // them, but the checksum covers the whole file.
  for (const std::string tail : {"", "left after the records"}) {
    SCOPED_TRACE(tail);
    layer.shp += tail;
    layer.shx += tail;
    layer.WriteTo(folder, "t");
    ASSERT_TRUE(ReadIndex(shx, index, &shx_checksum));
    ASSERT_TRUE(ReadMain(index, shp, main, &shp_checksum));
    EXPECT_EQ(shx_checksum, ChecksumOf(layer.shx));
    EXPECT_EQ(shp_checksum, ChecksumOf(layer.shp));
    // Guards against both calls reporting the same file.
    EXPECT_NE(shp_checksum, ChecksumOf(layer.shx));
  }
}

TEST_F(WholeShapefile, RefusesDamagedFiles) {
  // The first record has 3 parts and 15 points. Its part count is at byte 144, its point count at
  // 148, the part starts 0, 5 and 10 at 152, 156 and 160, and its points from 164. So 11 at 156
  // exceeds the next start, and 180 is the second point's x.
  const LayerBytes good(5, {PolygonBytes({Square(0, 0, 9), Square(1, 1), Square(3, 3)}),
                            PolygonBytes({Square(9, 0)})});
  const struct {
    const char* name;
    int offset;
    std::string patch;
  } cases[] = {
      {"multipoint layer", 32, LittleEndian(8)},
      {"layer's box", 36, Doubles({INFINITY})},
      {"content beyond the file", 104, BigEndian(0x7FFFFFFF)},
      {"content without a type", 104, BigEndian(1)},
      {"record of another kind", 108, LittleEndian(1)},
      {"record's box", 112, Doubles({NAN})},
      {"too many parts", 144, LittleEndian(0x7FFFFFFF)},
      {"points without parts", 144, LittleEndian(0)},
      {"one point too many", 148, LittleEndian(16)},
      {"negative points", 148, LittleEndian(-1)},
      {"first part not at 0", 152, LittleEndian(1)},
      {"descending parts", 156, LittleEndian(11)},
      {"part past the points", 160, LittleEndian(16)},
      {"coordinate", 180, Doubles({NAN})},
  };
  for (const auto& [name, offset, patch] : cases) {
    // Reads the undamaged layer first, so that main has records which the failed read must clear,
    // and the index stays good while the main file is patched.
    ASSERT_TRUE(Read(good));
    folder.Write("t.shp", Patched(good.shp, offset, patch));
    EXPECT_FALSE(ReadMain(index, shp, main)) << name;
    EXPECT_THAT(main.records, IsEmpty()) << name;
  }
  EXPECT_FALSE(
      ReadMain(index, folder.Write("t.shp", good.shp.substr(0, good.shp.size() - 1)), main));
  EXPECT_FALSE(ReadMain(index, folder.Path("missing.shp"), main));

  // The right length is 58 words, 50 for the header and 4 for each of two records. 49 is less than
  // the header, and 62 promises a third record that is not there.
  for (const int file_length : {49, 62, 0x7FFFFFFF, -1}) {
    EXPECT_FALSE(
        ReadIndex(folder.Write("t.shx", Patched(good.shx, 24, BigEndian(file_length))), index));
  }
}

TEST_F(WholeShapefile, TellsLineLayers) {
  for (const int type : {1, 3, 5, 13, 15, 23, 25}) {
    folder.Write("ROADS.SHP", LayerBytes(type, {}).shp);
    // The path names the table, but the type comes from the .SHP beside it. Line layers are 3, 13
    // and 23, hence the last digit.
    EXPECT_EQ(IsPolyLineShapefile(folder.Path("ROADS.DBF")), type % 10 == 3) << type;
  }
  EXPECT_FALSE(IsPolyLineShapefile(folder.Path("missing.shp")));
}

TEST_F(WholeShapefile, BuildsAndWritesPoints) {
  BuildPointLayer(std::array{1.0, 3.0, 2.0}, std::array{5.0, 2.0, 8.0}, index, main);
  // An index record takes 4 words and a point record 14, 4 of them for its header: 50 + 3 * 4 = 62
  // and 50 + 3 * 14 = 92. The third record starts at 50 + 2 * 14 = 78.
  EXPECT_EQ(index.header.file_length, 62);
  EXPECT_EQ(main.header.file_length, 92);
  EXPECT_EQ(index.records[2].offset, 78);
  ASSERT_EQ(Write(POINT), "");
  ExpectFiles({1, {PointBytes({1, 5}), PointBytes({3, 2}), PointBytes({2, 8})}});
}

TEST_F(WholeShapefile, BuildsAndWritesPolygonsAllOrNothing) {
  const std::vector<RingPoints> rings = {{{0, 0}, {0, 1}, {1, 1}, {0, 0}}, Square(2, 2)};
  BuildPolygonLayer(rings, {{0, 0}, {3, 3}}, index, main);
  EXPECT_EQ(index.header.file_length, 58);
  EXPECT_EQ(main.header.file_length, 178);
  // The triangle has four points, so its record takes 4 + 56 words and the second one starts at 50
  // + 60. The square adds 68, which gives the 178 above.
  EXPECT_EQ(index.records[1].offset, 110);

  // Puts an older layer in place first, so that there are files to replace or to keep.
  SquaresLayer(1, 1).WriteTo(folder, "t");
  ExpectAllOrNothing(folder, [&] { return Write(POLYGON).empty(); });
  ExpectFiles({5, {PolygonBytes({rings[0]}), PolygonBytes({rings[1]})}});
}

TEST_F(WholeShapefile, WritesBackWhatItRead) {
  const LayerBytes layer(5, {NullBytes(), PolygonBytes({Square(0, 0, 4), Square(1, 1)})});
  ASSERT_TRUE(Read(layer));
  ASSERT_EQ(Write(POLYGON, "copy"), "");
  EXPECT_EQ(folder.Read("copy.shp"), layer.shp);
  EXPECT_EQ(folder.Read("copy.shx"), layer.shx);
}

TEST_F(WholeShapefile, WritesNothingThatCouldNotBeReadBack) {
  ASSERT_TRUE(Read({11, {With(PointBytes({1, 2}, 11), 2)}}));
  const auto before = folder.Contents();
  // The index header still has the type from the file. With POINT there the writer gets as far as
  // the record, which is still of type 11 and longer than a plain point.
  index.header.shape_type = POINT;
  EXPECT_THAT(Write(POINT), HasSubstr("shape 1 is not valid"));

  BuildPointLayer(std::array{1.0, 2.0}, std::array<double, 2>{1, NAN}, index, main);
  // The first point is sound, so the error must name the second: shapes are counted from 1.
  EXPECT_THAT(Write(POINT), HasSubstr("shape 2 is not valid"));
  EXPECT_EQ(Write(POLYGON), "Not a Polygon Shapefile");
  EXPECT_THAT(Write(POINT, "nowhere/t"), StartsWith("Problem opening \""));

  BuildPolygonLayer(std::array{Square(0, 0)}, {}, index, main);
  EXPECT_EQ(Write(POINT), "Not a Point Shapefile");
  // A length that fits its own field, but not together with the headers before it.
  main.records[0].header.content_length = 0x7FFFFFFF;
  EXPECT_THAT(Write(POLYGON), HasSubstr("too large"));
  // The index still lists one record, and the two must agree in number.
  main.records.clear();
  EXPECT_THAT(Write(POLYGON), HasSubstr("does not match"));
  EXPECT_EQ(folder.Contents(), before);
}

TEST_F(WholeShapefile, IsDumpedAsText) {
  ASSERT_TRUE(Read({5, {PolygonBytes({{{0, 1}, {4, 3}}})}}));
  std::ostringstream out;
  // The index is printed first, so the lengths below are those of the .shx: 50 + 4 = 54 words of
  // 16 bits, or 27 of 32.
  PrintIndex(index, out);
  PrintMain(main, out);
  EXPECT_THAT(out.str(), StartsWith("Header:\n  file_code: 9994\n  file_length: 54 (16-bit words)\n"
                                    "  file_length: 27 (32-bit words)\n  version: 1000\n"
                                    "  shape_type: POLYGON\n  bbox_x_min: 0\n  bbox_y_min: 1\n"));
  EXPECT_THAT(out.str(), HasSubstr("IndexRecord(1):\n  records[0]:\n    offset: 50\n"));
  EXPECT_THAT(out.str(), HasSubstr("      points(2): \n        points[0]: (0, 1)\n"));
  // The box is 4 wide and 2 high. An empty header has no height to divide by, and gives 0.
  EXPECT_EQ(BoxAspectRatio(main.header), 2);
  EXPECT_EQ(BoxAspectRatio({}), 0);
}

}  // namespace
