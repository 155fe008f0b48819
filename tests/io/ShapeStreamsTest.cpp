/*
 * Checks the classes that write a layer shape by shape and those that read it back one record at a
 * time. A shape and its table row are written together through oShapeFileTriplet, and Close
 * decides whether the three files replace the old ones. Reading takes two steps: find a record, by
 * its header or by the index, then let the shape read the contents. Shapes also have a text form,
 * which is checked last.
 */
#include <cmath>
#include <sstream>

#include <gmock/gmock.h>

#include "io/Ppoint.h"
#include "io/Shape.h"
#include "io/ShapefileReader.h"
#include "io/iShapeFile.h"
#include "io/oShapeFileTriplet.h"
#include "support/FailingDisk.h"
#include "support/FileBytes.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;

namespace {

// A span has no equality operator, so the tests compare vectors.
template <class Value>
std::vector<Value> Copy(std::span<const Value> values) {
  return {values.begin(), values.end()};
}

PolygonShape Polygon(const RingPoints& ring) {
  PolygonShape shape;
  shape.AssignPointData(ring);
  return shape;
}

TEST(oShapeFileTriplet, WritesALayerAllOrNothing) {
  const RingPoints triangle = {{5, 5}, {5, 6}, {6, 6}, {5, 5}};
  const TempFolder folder;
  // The extensions differ in case on purpose: the layer must replace these three files and not add
  // a ZONES.shx beside them.
  for (const char* name : {"ZONES.SHP", "ZONES.SHX", "ZONES.dbf"}) folder.Write(name, "old");

  ExpectAllOrNothing(folder, [&] {
    // The box given here is far too wide. The header ends up with the extent of the shapes, (1, 2)
    // to (6, 6).
    oShapeFileTriplet layer(folder.Path("ZONES.SHP"), {{-99, -99}, {99, 99}},
                            {{"ID", 'N', 12}, {"NAME", 'C', 3}}, Shapefile::POLYGON);
    layer.WriteShape(Polygon(triangle)).WriteDbfInt(5'000'000'000).WriteDbfString("a");
    // A number without a fraction fits a field without decimals as "7", and text is cut to the
    // field's three characters.
    layer.WriteShape(Polygon(Square(1, 2))).WriteDbfDouble(7).WriteDbfText("long");
    return layer.Close();
  });

  const LayerBytes expected(
      5, {PolygonBytes({triangle}), PolygonBytes({Square(1, 2)})},
      DbfBytes({{"ID", 'N', 12}, {"NAME", 'C', 3}}, {{"5000000000", "a  "}, {"7", "lon"}}));
  EXPECT_THAT(folder.Contents(), ElementsAre(Key("ZONES.SHP"), Key("ZONES.SHX"), Key("ZONES.dbf")));
  EXPECT_EQ(folder.Read("ZONES.SHP"), expected.shp);
  EXPECT_EQ(folder.Read("ZONES.SHX"), expected.shx);
  // Today's date, and no end mark.
  EXPECT_EQ(folder.Read("ZONES.dbf").substr(4) + '\x1A', expected.dbf.substr(4));
}

TEST(oShapeFileTriplet, LetsAFinalBoxWinOverThePoints) {
  const TempFolder folder;
  oShapeFileTriplet layer(folder.Path("t"), {}, "POINT", Shapefile::POINT);
  Ppoint point;
  for (const int i : {1, 2, 3}) {
    point.AssignPoint(i, -i);
    layer.WriteShape(point).WriteDbfInt(i);
  }
  // Set after the last shape, so it replaces the extent (1, -3) to (3, -1) in both headers, where
  // the box starts at byte 36.
  layer.SetBoundingBox({{0, -4}, {4, 0}});
  ASSERT_TRUE(layer.Close());

  const LayerBytes expected(1, {PointBytes({1, -1}), PointBytes({2, -2}), PointBytes({3, -3})});
  EXPECT_EQ(folder.Read("t.shp"), Patched(expected.shp, 36, Doubles({0, -4, 4, 0})));
  EXPECT_EQ(folder.Read("t.shx"), Patched(expected.shx, 36, Doubles({0, -4, 4, 0})));
  EXPECT_THAT(folder.Read("t.dbf"), HasSubstr("POINTID"));
}

TEST(oShapeFileTriplet, LeavesTheOldFilesUnlessTheLayerIsSound) {
  struct HugeShape : PolygonShape {
    // The file header takes 50 words and the record header 4, so the length comes to 0x80000000
    // words, one more than a signed 32-bit length can hold.
    std::int64_t ContentLength() const override { return 0x7FFFFFFF - 53; }
  };
  const TempFolder folder;
  const wxString path = SquaresLayer(1, 1).WriteTo(folder, "t");
  const auto before = folder.Contents();
  const auto error_of = [&](const AbstractShape& shape, int rows) {
    oShapeFileTriplet layer(path, {}, "", Shapefile::POLYGON);
    layer.WriteShape(shape);
    for (int i = 0; i < rows; ++i) layer.WriteDbfInt(i);
    EXPECT_FALSE(layer.Close());
    return layer.Error().utf8_string();
  };
  EXPECT_THAT(error_of(Polygon(Square(0, 0)), 0), HasSubstr("do not match"));
  EXPECT_THAT(error_of(Polygon({{0, 0}, {NAN, 1}, {0, 0}}), 1), HasSubstr("shape 1 is not valid"));
  // A point is sound in itself, but does not belong in a polygon layer.
  EXPECT_THAT(error_of(Ppoint(), 1), HasSubstr("shape 1 is not valid"));
  EXPECT_THAT(error_of(HugeShape(), 1), HasSubstr("too large"));
  // Destroyed without Close, so nothing may reach the folder.
  oShapeFileTriplet(path, {}, "", Shapefile::POINT).WriteShape(Ppoint()).WriteDbfInt(1);
  EXPECT_EQ(folder.Contents(), before);
}

TEST(ShapeFileHdr, DecodesAndEncodesTheHeader) {
  const std::string bytes = SquaresLayer(2, 3).shp.substr(0, 100);
  const ShapeFileHdr header{std::span(bytes).first<100>()};
  EXPECT_EQ(header.ShapeType(), Shapefile::POLYGON);
  // Lengths count 16-bit words. A square takes 4 for its record header and 64 for its contents: 22
  // for type, box and counts, 2 for its part and 40 for five points.
  EXPECT_EQ(header.FileLength(), 50 + 6 * 68);
  EXPECT_EQ(header.BoundingBox(), Box({0, 0}, {3, 2}));

  // Filled with x so that a byte MakeBuffer leaves unwritten would show, including the header's
  // unused ones.
  std::string again(100, 'x');
  header.MakeBuffer(std::span(again).first<100>());
  EXPECT_EQ(again, bytes);
}

TEST(ShapeRecords, AreReadInTurnOrByTheIndex) {
  ShapeBytes with_m = PolygonBytes({Square(0, 0, 4), Square(1, 1)}, 25);
  // A range of two doubles and one for each of the ten points. ReadBinary must pass over this
  // block, or the next record header would be read from the middle of it.
  with_m.bytes += std::string(12 * 8, 'm');
  const TempFolder folder;
  const wxString path =
      LayerBytes(25, {with_m, NullBytes(), PolygonBytes({Square(7, 7)})}).WriteTo(folder, "t");

  iShapeFile file(path, "shp");
  file.seekg(100);
  PolygonShape shape;
  // In words: type, box and counts, two parts, ten points, and the 12 doubles after them.
  EXPECT_EQ(file.ReadRecordHeader(), 22 + 4 + 80 + 48);
  ASSERT_TRUE(shape.ReadBinary(file));
  EXPECT_THAT(Copy(shape.Parts()), ElementsAre(0, 5));
  EXPECT_EQ(shape.GetBox(), Box({0, 0}, {4, 4}));
  ASSERT_TRUE(file.ReadRecordHeader() && shape.ReadBinary(file));
  // A null shape reads well and clears what the shape held before.
  EXPECT_EQ(shape.NumPoints() + shape.NumParts(), 0);
  ASSERT_TRUE(file.ReadRecordHeader() && shape.ReadBinary(file));
  EXPECT_EQ(shape.Id(), "3");
  EXPECT_EQ(file.ReadRecordHeader(), std::nullopt);

  Shapefile::Index index;
  ASSERT_TRUE(ReadIndex(folder.Path("t.shx"), index));
  iShapeFile by_index(path, "shp");
  ASSERT_TRUE(by_index.SeekRecord(index.records[2]) && shape.ReadBinary(by_index));
  EXPECT_EQ(Copy(shape.Points()), Square(7, 7));
  ASSERT_TRUE(by_index.SeekRecord(index.records[0]) && shape.ReadBinary(by_index));
  EXPECT_EQ(shape.NumPoints(), 10);
  // Read in turn, the third record had its number 3 as id. After a seek the first record has 0, so
  // the id is not the record's number here.
  EXPECT_EQ(shape.Id(), "0");
  // An offset in words, so twice as many bytes, which a signed 32-bit number cannot hold.
  EXPECT_FALSE(by_index.SeekRecord({0x7FFFFFFF, 10}));
}

TEST(ShapeRecords, CheckTheirCountsAgainstTheRecord) {
  const std::string good = SquaresLayer(1, 2).shp;
  const TempFolder folder;
  // The second record would supply the bytes for a sixth point.
  for (const std::string& bytes :
       {Patched(good, 148, LittleEndian(6)), Patched(good, 152, LittleEndian(6)),
        Patched(good, 108, LittleEndian(3))}) {
    iShapeFile file(folder.Write("t.shp", bytes), "shp");
    // Starts with points of its own, to show that a failed read leaves the shape empty and not
    // with its old contents.
    PolygonShape shape = Polygon(Square(0, 0));
    // Word 50 is byte 100, and the record's 64 words end after the fifth point. The patched fields
    // are the point count at 148, the first part's start at 152 and the type at 108.
    ASSERT_TRUE(file.SeekRecord({50, 64}));
    EXPECT_FALSE(shape.ReadBinary(file));
    EXPECT_THAT(Copy(shape.Points()), IsEmpty());
    EXPECT_TRUE(file.fail());
  }
}

TEST(ShapeRecords, IncludeMultiPoints) {
  const std::array points = {Point(1, 5), Point(3, 2), Point(2, 8)};
  const TempFolder folder;
  oShapeFileTriplet layer(folder.Path("t"), {}, "", Shapefile::MULTI_POINT);
  ASSERT_TRUE(layer.WriteShape(MultiPoint(0, points)).WriteDbfInt(1).Close());
  // 44 words are the type, the box, the count and three points: 4 + 32 + 4 + 48 bytes. The box
  // spans the points, though no one point lies at its corners.
  EXPECT_EQ(folder.Read("t.shp").substr(100), BigEndian(1) + BigEndian(44) + LittleEndian(8) +
                                                  Doubles({1, 2, 3, 8}) + LittleEndian(3) +
                                                  Doubles({1, 5, 3, 2, 2, 8}));
  iShapeFile file(folder.Path("t"), "shp");
  MultiPoint shape;
  ASSERT_TRUE(file.SeekRecord({50, 44}) && shape.ReadBinary(file));
  EXPECT_EQ(shape.Centroid(), Point(2, 5));
}

TEST(ShapeRecords, KeepTheirPartsThroughTheTextForm) {
  RingPoints points = Square(0, 0, 4);
  points.insert(points.end(), {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}});
  PolygonShape shape(12);
  shape.AssignPointData(std::array{0, 5}, points);
  std::stringstream text;
  shape.WriteText(text);

  PolygonShape copy;
  copy.ReadText(text);
  ASSERT_TRUE(text);
  EXPECT_EQ(copy.Id(), "12");
  EXPECT_EQ(Copy(copy.Points()), points);
  // The outer square has area 16 and centre 2, the hole area 4 and centre 1. Without the second
  // part's start the hole would not be subtracted this way.
  EXPECT_DOUBLE_EQ(copy.Centroid().x, (16 * 2 - 4 * 1) / 12.0);
}

TEST(ShapeIds, AreReadAndWrittenAsText) {
  // A label before the number is skipped, and reading stops right after the id. The long name
  // comes out as its first 18 characters, yet its whole quoted text is consumed. Text without a
  // number gives 0, not the 99 that the shape had.
  const struct {
    const char* text;
    const char* line;
    const char* rest;
  } cases[] = {
      {"id: 12,4", "  12  5\n", ",4"},
      {" -7", "  -7  5\n", ""},
      {" \"North Zone\" 3", "  \"North Zone\"  5\n", " 3"},
      {"\"A name that is far too long\" 3", "  \"A name that is far\"  5\n", " 3"},
      {"none", "  0  5\n", ""},
  };
  for (const auto& [text, line, rest] : cases) {
    Ppoint shape(99);
    std::istringstream in(text);
    shape.ReadIdText(in);
    std::ostringstream out;
    shape.WriteIdLine(out, 5);
    EXPECT_EQ(out.str(), line);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), rest);
  }
}

}  // namespace
