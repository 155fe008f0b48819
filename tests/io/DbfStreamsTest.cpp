/*
 * Writes small dBASE tables through oDBF and compares them byte for byte with DbfBytes, then reads
 * such bytes back through iDBF. Values go in and come out field after field, with no call to end a
 * record, so the order of the calls decides where a value lands. A written table reaches the
 * folder through StagedFiles: close the table, then commit the set.
 */
#include <cmath>
#include <functional>

#include <gmock/gmock.h>

#include "io/iDBF.h"
#include "io/oDBF.h"
#include "support/FailingDisk.h"
#include "support/FileBytes.h"
#include "util/StagedFiles.h"

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Optional;

namespace {

// The header stores a date, so a constant one keeps the expected bytes the same from day to day.
const wxDateTime kDate(5, wxDateTime::Mar, 2024);

// Returns the table's bytes, or the error text if the commit fails, so one helper serves both the
// layout tests and the failure tests. The path ends in .shp, yet the table is t.dbf.
std::string Written(std::vector<DBF_field> fields, int records,
                    const std::function<void(oDBF&)>& write) {
  const TempFolder folder;
  StagedFiles files;
  oDBF table(files, folder.Path("t.shp"), std::move(fields), records, kDate);
  write(table);
  table.Close();
  return files.Commit() ? folder.Read("t.dbf") : files.Error().utf8_string();
}

TEST(oDBF, WritesTheLayoutOfTheFormat) {
  const auto write = [](oDBF& table) {
    table.WriteInt(-12);
    table.WriteDouble(12.5);
    table.WriteText("ab");
    // This is 2^53 + 1, which a double cannot hold, so a detour through double would change the
    // last digit.
    table.WriteInt(9'007'199'254'740'993);
    table.WriteDouble(-0.0006);
    table.WriteString(L"\u00E9");
  };
  EXPECT_EQ(
      Written({{"ID", 'N', 20}, {"RATE", 'N', 10, 3}, {"A_VERY_LONG_NAME", 'C', 6}}, 2, write),
      DbfBytes({{"ID", 'N', 20}, {"RATE", 'N', 10, 3}, {"A_VERY_LON", 'C', 6}},
               {{"-12", "12.500", "ab    "}, {"9007199254740993", "-0.001", "\xC3\xA9    "}}));

  // The header takes 32 bytes, 32 more for each of the two fields and one to end them: 97. A table
  // without records still gets a blank before its end mark.
  const std::string empty = DbfBytes({{"ZONEID", 'N', 8}, {"ZONE", 'N', 8}}, {});
  EXPECT_EQ(Written(MakeNumericFieldArray("ZONE", 2), 0, [](oDBF&) {}),
            empty.substr(0, 97) + " \x1A");
}

TEST(oDBF, KeepsOverlongValuesWithinTheirFields) {
  // With five characters, 123.456 loses decimals by cutting, not rounding, and 12345.6 loses its
  // point as well. A number whose whole part does not fit becomes stars, as does NaN. Text is cut
  // between characters: the two-byte letter would end at byte six, so it is dropped whole.
  const auto write = [](oDBF& table) {
    table.WriteDouble(123.456);
    table.WriteDouble(12345.6);
    table.WriteDouble(123456);
    table.WriteDouble(NAN);
    table.WriteInt(-12345);
    table.WriteText("abcdefg");
    table.WriteText("abcd\xC3\xA9");
  };
  EXPECT_EQ(Written({{"V", 'N', 5, 3}}, 7, write),
            DbfBytes({{"V", 'N', 5, 3}},
                     {{"123.4"}, {"12345"}, {"*****"}, {"*****"}, {"*****"}, {"abcde"}, {"abcd"}}));
}

TEST(oDBF, FailsTheSetRatherThanWriteABrokenTable) {
  const auto one_value = [](oDBF& table) { table.WriteInt(1); };
  EXPECT_THAT(Written({{"A", 'N', 2}}, 2, one_value), HasSubstr("do not match"));
  EXPECT_THAT(Written({{"A", 'N', 2}, {"B", 'N', 2}}, 0, one_value), HasSubstr("do not match"));
  EXPECT_THAT(Written({{"A", 'N', 300}}, 1, one_value), HasSubstr("too large"));
  // A record starts with a one-byte deletion mark, so this one would take 65536 bytes, one more
  // than its 16-bit length can state.
  EXPECT_THAT(Written({{"A", 'C', 65535}}, 1, one_value), HasSubstr("too large"));

  const TempFolder folder;
  StagedFiles files;
  EXPECT_TRUE(oDBF(files, folder.Path("nowhere/t"), {{"A", 'N', 2}}, 0).Failed());
}

TEST(oDBF, ReplacesTwoTablesTogetherOrNotAtAll) {
  const TempFolder folder;
  folder.Write("a.dbf", "old a");
  folder.Write("b.dbf", "old b");
  ExpectAllOrNothing(folder, [&] {
    StagedFiles files;
    for (const char* name : {"a", "b"}) {
      oDBF table(files, folder.Path(name), {{"A", 'N', 2}}, 1, kDate);
      table.WriteInt(1);
      table.Close();
    }
    return files.Commit();
  });
}

TEST(iDBF, ReadsFieldAfterFieldToTheEnd) {
  const TempFolder folder;
  const std::string bytes = DbfBytes({{"id", 'N', 4}, {"Wide", 'C', 256}, {"R", 'F', 200, 1}},
                                     {{"7", "one", "1.5"}, {"****", "two", "-2.5"}});
  // Byte 129 follows the header of 32 + 3 * 32 + 1 bytes and is the first record's deletion mark.
  // The record is read all the same.
  folder.Write("ZONES.DBF", Patched(bytes, 129, "*"));
  iDBF table(folder.Path("ZONES.SHP"));
  ASSERT_TRUE(table.IsOk());
  EXPECT_EQ(table.GetFieldInfoText(),
            "          ID  N    4    0\n        WIDE  C  256    0\n           R  F  200    1\n");
  EXPECT_EQ(table.FindField("id"), -1);
  EXPECT_EQ(table.FindField("WIDE"), 1);

  // Looks at the field without moving on, so ReadLong gets the same field.
  EXPECT_EQ(table.ReadFieldBytes(), "   7");
  EXPECT_EQ(table.ReadLong(), 7);
  // The value is right-aligned in 256 bytes, so the first 254 end in the "o" of "one". The rest of
  // the field is skipped too, or ReadDouble would start inside it.
  EXPECT_THAT(table.ReadText(254), Optional(EndsWith(" o")));
  EXPECT_EQ(table.ReadDouble(), 1.5);
  // Stars give no number, but the field counts as read.
  EXPECT_EQ(table.ReadLong(), std::nullopt);
  table.SkipField();
  EXPECT_EQ(table.ReadDouble(), -2.5);
  EXPECT_EQ(table.ReadText(), std::nullopt);

  ASSERT_TRUE(table.ReOpen());
  EXPECT_EQ(table.ReadLong(), 7);
}

TEST(iDBF, ReadsWholeColumns) {
  const TempFolder folder;
  iDBF table(folder.Write(
      "t.dbf", DbfBytes({{"NAME", 'C', 4}, {"R", 'F', 5, 1}}, {{"ab ", "1.5"}, {"c", ""}})));
  std::vector<double> values;
  std::vector<std::string> texts;
  ASSERT_TRUE(table.GetDblDataArray("R", values));
  // A blank number counts as 0 in a column.
  EXPECT_THAT(values, ElementsAre(1.5, 0));
  ASSERT_TRUE(table.GetTextDataArray("NAME", texts));
  EXPECT_THAT(texts, ElementsAre(" ab ", "   c"));
  EXPECT_FALSE(table.GetTextDataArray("R", texts));
  EXPECT_FALSE(table.GetDblDataArray("OTHER", values));
}

}  // namespace
