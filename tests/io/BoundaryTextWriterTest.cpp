/*
 * Checks the writing of polygon layers as boundary text, byte for byte, and the refusals that
 * leave older output alone. Each test builds a small shapefile in one temporary folder, has the
 * writer put its text into another, and compares the file and the messages told to the user with
 * literal ones. The last tests feed the text to the reader, which takes one of the four layouts
 * and must return the same rings.
 */
#include <gmock/gmock.h>

#include "io/BoundaryTextWriter.h"
#include "io/PolygonLayers.h"
#include "support/FailingDisk.h"
#include "support/FileBytes.h"
#include "support/GridProject.h"
#include "support/LayerRings.h"
#include "support/RecordedMessages.h"

using testing::ElementsAre;

namespace {

// The corners as the writer prints them: ten decimals, clockwise from the lower left. The point
// that closes the ring is not among them, so layouts that repeat it must add it to this text.
constexpr const char* kSquare =
    "0.0000000000,0.0000000000\n0.0000000000,1.0000000000\n1.0000000000,1.0000000000\n"
    "1.0000000000,0.0000000000\n";
// The corners of Square(5, 0, 0.5), whose third argument is the length of a side: 5 + 0.5 gives
// the 5.5.
constexpr const char* kSmallSquare =
    "5.0000000000,0.0000000000\n5.0000000000,0.5000000000\n5.5000000000,0.5000000000\n"
    "5.5000000000,0.0000000000\n";

class BoundaryTextWriter : public testing::Test {
 protected:
  /// Two squares, keyed by K, whose first key has seven digits.
  wxString TwoSquares() const {
    // Key fields count from 0: NAME is 0, K is 1, which Write takes by default, and OK is 2, a
    // logical field that cannot be a key. Printed to six significant digits, the first K would
    // come out as 1.23457e+06.
    const std::string dbf = DbfBytes({{"NAME", 'C', 4}, {"K", 'N', 10, 1}, {"OK", 'L', 1}},
                                     {{"ab", "1234567.0", "T"}, {"c", "12.5", "F"}});
    return LayerBytes(5, {PolygonBytes({Square(0, 0)}), PolygonBytes({Square(5, 0, 0.5)})}, dbf)
        .WriteTo(inputs, "in");
  }

  // The base is the layer's path without an extension. The box file is named after the output, so
  // both land in the same folder.
  bool Write(const wxString& base, BoundaryLayout layout, int key = 1, bool with_box = false) {
    return WriteBoundaryTextFromShapefile(base, output, with_box ? BoundingBoxFileName(output) : "",
                                          key, layout);
  }

  const TempFolder inputs;
  const TempFolder folder;
  // Made from folder, which must therefore stay declared before it.
  const wxString output = folder.Path("out.txt");
  RecordedMessages messages;
};

TEST_F(BoundaryTextWriter, WritesEachLayoutWithKeysInFull) {
  const wxString base = inputs.Path("in");
  TwoSquares();
  // The 4 after each key counts the points that follow, without the closing one.
  const std::string one = std::string("1234567,4\n") + kSquare + "12.5,4\n" + kSmallSquare;
  // Without a count, a polygon's end shows by its first point coming again.
  const std::string two = std::string("1234567\n") + kSquare + "0.0000000000,0.0000000000\n" +
                          "12.5\n" + kSmallSquare + "5.0000000000,0.0000000000\n";
  const struct {
    BoundaryLayout layout;
    std::string text;
  } cases[] = {{BoundaryLayout::type_1, one},
               {BoundaryLayout::type_1a, "2,K\n" + one},
               {BoundaryLayout::type_2, two},
               {BoundaryLayout::type_2a, "2,K\n" + two}};
  for (const auto& [layout, text] : cases) {
    ASSERT_TRUE(Write(base, layout));
    EXPECT_EQ(folder.Read("out.txt"), text) << static_cast<int>(layout);
  }
  // Key 0 is text: "ab" stands in a field of four bytes, and the blanks that fill it must not
  // reach the file.
  ASSERT_TRUE(Write(base, BoundaryLayout::type_1, 0));
  EXPECT_EQ(folder.Read("out.txt").substr(0, 5), "ab,4\n");
}

TEST_F(BoundaryTextWriter, WritesNumericKeysWithEveryDigitOfTheirFields) {
  // More digits than a double holds, which would give both keys other digits.
  const std::string dbf =
      DbfBytes({{"K", 'N', 22, 1}}, {{"12345678901234567891.5"}, {"99999999999999999999"}});
  LayerBytes(5, {PolygonBytes({Square(0, 0)}), PolygonBytes({Square(5, 0, 0.5)})}, dbf)
      .WriteTo(inputs, "in");
  // Read as a double, the second key would become 100000000000000000000. It has no decimals though
  // its field allows one, and none may be added.
  ASSERT_TRUE(Write(inputs.Path("in"), BoundaryLayout::type_1, 0));
  EXPECT_EQ(folder.Read("out.txt"), std::string("12345678901234567891.5,4\n") + kSquare +
                                        "99999999999999999999,4\n" + kSmallSquare);
}

TEST_F(BoundaryTextWriter, WritesTextKeysInUtf8AsTheLayerShowsThem) {
  const std::string dbf =
      DbfBytes({{"NAME", 'C', 6}}, {{"\xCC\xEE\xF1\xEA\xE2\xE0"}, {"\xB8\xE6"}});
  LayerBytes(5, {PolygonBytes({Square(0, 0)}), PolygonBytes({Square(5, 0, 0.5)})}, dbf)
      .WriteTo(inputs, "in");
  // Names the code page of the DBF file's texts, so it must be there before the layer is read. The
  // six bytes of the first key then become twelve in UTF-8.
  inputs.Write("in.cpg", "1251");
  ASSERT_TRUE(Write(inputs.Path("in"), BoundaryLayout::type_1, 0));
  EXPECT_EQ(folder.Read("out.txt"),
            std::string("\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0,4\n") + kSquare +
                "\xD1\x91\xD0\xB6,4\n" + kSmallSquare);
}

TEST_F(BoundaryTextWriter, RefusesRecordsWithoutAKeyAndNamesThem) {
  folder.Write("out.txt", "old");
  // Blanks, asterisks and letters all count as no value in a numeric field, as blanks do in a date
  // or a text. The messages count records from 1.
  const struct {
    FieldBytes field;
    const char* keys[3];
    const char* refusal;
  } cases[] = {
      {{"K", 'N', 4}, {"3", "    ", "****"}, "K has no value in records 2 and 3."},
      {{"K", 'N', 6, 1}, {"  1.5", "abc", "0.5"}, "K has no value in record 2."},
      {{"DAY", 'D', 8}, {"", "20240101", "20240102"}, "DAY has no value in record 1."},
      {{"NAME", 'C', 4}, {"a", "b", "    "}, "NAME has no value in record 3."},
  };
  for (const auto& [field, keys, refusal] : cases) {
    SCOPED_TRACE(refusal);
    LayerBytes(5,
               {PolygonBytes({Square(0, 0)}), PolygonBytes({Square(5, 0, 0.5)}),
                PolygonBytes({Square(9, 0)})},
               DbfBytes({field}, {{keys[0]}, {keys[1]}, {keys[2]}}))
        .WriteTo(inputs, "in");
    EXPECT_FALSE(Write(inputs.Path("in"), BoundaryLayout::type_1a, 0));
    EXPECT_THAT(messages.Take(),
                ElementsAre(std::string("Message: ") + refusal +
                            "  Every polygon needs a key: please choose another Key field."));
    // The older text must survive, so a refusal has to come before the output is replaced.
    EXPECT_EQ(folder.Read("out.txt"), "old");
  }
}

TEST_F(BoundaryTextWriter, RunsThePartsOfAPolygonTogether) {
  LayerBytes(5, {PolygonBytes({Square(0, 0), Square(5, 0, 0.5)})},
             DbfBytes({{"K", 'N', 4}}, {{"3"}}))
      .WriteTo(inputs, "in");
  ASSERT_TRUE(Write(inputs.Path("in"), BoundaryLayout::type_1, 0));
  // Ten points, of which the last is left out.
  EXPECT_EQ(folder.Read("out.txt"),
            std::string("3,9\n") + kSquare + "0.0000000000,0.0000000000\n" + kSmallSquare);
  // This is a notice and not a refusal: Write has returned true and the text is there. The count
  // is 5 + 5 - 1 = 9, as the first square keeps its closing point.
  EXPECT_THAT(messages.Take(),
              ElementsAre("Message: 1 of the 1 polygons had holes or several parts, which boundary "
                          "text cannot hold: each was written as one ring through all of its "
                          "parts."));
}

TEST_F(BoundaryTextWriter, OnlyTheLayoutThatCountsItsPolygonsIsReadBack) {
  TwoSquares();
  // The layout left out, type_1a, is the one that the reader takes. type_2a opens with the same
  // "2,K" line, but its key lines carry no count of points.
  for (const BoundaryLayout layout :
       {BoundaryLayout::type_1, BoundaryLayout::type_2, BoundaryLayout::type_2a}) {
    ASSERT_TRUE(Write(inputs.Path("in"), layout));
    EXPECT_FALSE(CreateShapefileFromBoundaryFile(output, folder.Path("back.shp")));
    EXPECT_THAT(messages.Take(),
                ElementsAre(testing::AllOf(testing::StartsWith("Message: Wrong format!\n"),
                                           testing::HasSubstr("\"count,IDNAME\""))))
        << static_cast<int>(layout);
  }
}

TEST_F(BoundaryTextWriter, PutsTheBoxFileBesideTheTextFile) {
  // The suffix goes before the last dot of the file's own name; a dot in a folder's name, as in
  // "a.b/out", does not count.
  const struct {
    const char* output;
    const char* box;
  } names[] = {{"out.txt", "out_r.txt"},
               {"out", "out_r"},
               {"a.b/out", "a.b/out_r"},
               {"a.b/out.t.txt", "a.b/out.t_r.txt"}};
  for (const auto& [name, box] : names) EXPECT_EQ(BoundingBoxFileName(name), box);

  TwoSquares();
  ASSERT_TRUE(Write(inputs.Path("in"), BoundaryLayout::type_2a, 1, true));
  // After the key come the least x and y, then the greatest: the small square spans 5 to 5.5 and 0
  // to 0.5.
  EXPECT_EQ(folder.Read("out_r.txt"),
            "2,K\n1234567,0.0000000000,0.0000000000,1.0000000000,1.0000000000\n"
            "12.5,5.0000000000,0.0000000000,5.5000000000,0.5000000000\n");
}

TEST_F(BoundaryTextWriter, RefusesWhatItCannotWriteWholeAndKeepsTheOldFile) {
  folder.Write("out.txt", "old");
  folder.Write("out_r.txt", "old box");
  TwoSquares();
  // Kept so that the layer can be made whole again after it is cut short below.
  const std::string shp = inputs.Read("in.shp");
  LayerBytes(1, {PointBytes({1, 2})}, DbfBytes({{"K", 'N', 4}}, {{"3"}})).WriteTo(inputs, "points");

  const auto refusal = [&](const char* base, const char* file) {
    return "Message: There was a problem reading \"" + inputs.Path(base).utf8_string() + file +
           "\". The file is damaged or incomplete.";
  };
  EXPECT_FALSE(Write(inputs.Path("points"), BoundaryLayout::type_1a, 0, true));
  // Field 2 is the logical OK, which gives the second of the two messages taken together below.
  EXPECT_FALSE(Write(inputs.Path("in"), BoundaryLayout::type_1a, 2, true));
  EXPECT_THAT(messages.Take(),
              ElementsAre("Message: Only polygons can be written as boundary text, and \"" +
                              inputs.Path("points.shp").utf8_string() + "\" holds points.",
                          "Message: the file is Unsupported type!"));
  // Cuts off the last eight bytes, the y of the second polygon's last point, so the damage shows
  // only after the first polygon could be read.
  inputs.Write("in.shp", shp.substr(0, shp.size() - 8));
  EXPECT_FALSE(Write(inputs.Path("in"), BoundaryLayout::type_1a, 1, true));
  EXPECT_FALSE(Write(inputs.Path("none"), BoundaryLayout::type_1a, 1, true));
  EXPECT_THAT(messages.Take(),
              ElementsAre(refusal("in", ".shp"), "Message: There was a problem opening \"" +
                                                     inputs.Path("none.shx").utf8_string() +
                                                     "\": No such file or directory"));
  // With the layer whole again, only the disk can make the next write fail.
  inputs.Write("in.shp", shp);
  {
    // The block ends the failing disk's life before the old files are read back.
    const FailingDisk disk(1);
    EXPECT_FALSE(Write(inputs.Path("in"), BoundaryLayout::type_1a, 1, true));
  }
  EXPECT_THAT(messages.Take(), ElementsAre(testing::StartsWith("Error: Problem ")));
  // Checked once for all five refusals, since none of them may touch either file.
  EXPECT_EQ(folder.Read("out.txt"), "old");
  EXPECT_EQ(folder.Read("out_r.txt"), "old box");
}

TEST_F(BoundaryTextWriter, WritesWhatTheReaderTurnsBackIntoTheSameLayer) {
  const wxString grid = WriteGrid(inputs, 2, 3);
  ASSERT_TRUE(Write(inputs.Path("grid"), BoundaryLayout::type_1a, 0));
  ASSERT_TRUE(CreateShapefileFromBoundaryFile(output, folder.Path("back.shp")));

  // Compares rings only, not keys. Equality also needs the ten decimals to bring back each
  // coordinate exactly.
  EXPECT_EQ(ReadRings(folder.Path("back.shp")), ReadRings(grid));
  EXPECT_THAT(messages.Take(), testing::IsEmpty());
}

}  // namespace
