/*
 * Checks the two readers of DBF tables, DbfFileReader and iDBF, along with the code that writes
 * headers, prints tables and inserts an ID field. DbfBytes builds the bytes of a good table,
 * Patched overwrites some at a given offset, and the result goes through a TempFolder to the
 * readers. Much of it concerns files whose header and records disagree: some must be read by both
 * readers with the same result, others refused by both. The offsets patched follow the header: 4
 * for the number of records, 8 for the header length, 10 for the record length, 29 for the code
 * page, and 32 for the first field.
 */
#include <sstream>
#include <tuple>

#include <gmock/gmock.h>

#include "io/DbfDump.h"
#include "io/DbfFileReader.h"
#include "io/DbfIdField.h"
#include "io/iDBF.h"
#include "support/FailingDisk.h"
#include "support/FileBytes.h"
#include "util/ByteOrder.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// The blanks around "id" are there to be trimmed when the name is read.
const std::vector<FieldBytes> kFields = {{" id ", 'N', 5}, {"RATE", 'F', 7, 2}, {"NAME", 'C', 6}};
// The names are text in UTF-8, text with a byte that is not UTF-8, and a value shorter than its
// field, which DbfBytes pads on the left. The last two are equal, so the column is not unique.
const std::vector<RowBytes> kRows = {{"-42", "1.50", "C\xC3\xB4te "},
                                     {"+7", "*******", "caf\xE9  "},
                                     {"12.7", "", "x"},
                                     {"*****", "-2e3", "x"}};
// 32 bytes of header, 3 descriptors of 32 bytes, and the terminator: 32 + 96 + 1.
constexpr int kHeaderLength = 129;
// The deletion flag and the widths of the fields: 1 + 5 + 7 + 6.
constexpr int kRecordLength = 19;

TEST(DbfFileReader, ReadsTheHeaderAndTheColumns) {
  const TempFolder folder;
  // Marks the second record as deleted by its first byte, at 129 + 19 = 148. The reader still
  // counts it and returns its values.
  const std::string second_deleted =
      Patched(DbfBytes(kFields, kRows), kHeaderLength + kRecordLength, "*");
  const DbfFileReader table(folder.Write("t.dbf", second_deleted));
  ASSERT_TRUE(table.IsOk());
  EXPECT_EQ(table.GetFileHeader(), (DbfFileHeader{3, 2024, 3, 5, 4, 129, 19, 3}));
  EXPECT_THAT(table.GetFieldDescs(),
              ElementsAre(DbfFieldDesc{"id", 'N', 5, 0}, DbfFieldDesc{"RATE", 'F', 7, 2},
                          DbfFieldDesc{"NAME", 'C', 6, 0}));

  std::vector<bool> undefined;
  // Starting from 9 shows which values are written. An integer that cannot be read becomes 0, and
  // "12.7" loses its decimals.
  std::vector<std::int64_t> ids(4, 9);
  ASSERT_TRUE(table.ReadColumnInt64(0, ids, &undefined));
  EXPECT_THAT(ids, ElementsAre(-42, 7, 12, 0));
  EXPECT_THAT(undefined, ElementsAre(false, false, false, true));

  std::vector<double> rates(4, 9);
  ASSERT_TRUE(table.ReadColumnDouble(1, rates, &undefined));
  // Unlike the integers, undefined reals keep what the vector held, here 9, so a caller has to
  // look at the flags or fill the vector first.
  EXPECT_THAT(rates, ElementsAre(1.5, 9, 9, -2000));
  EXPECT_THAT(undefined, ElementsAre(false, true, true, false));

  std::vector<wxString> names(4);
  ASSERT_TRUE(table.ReadColumnString(2, names));
  // Blanks on both sides are kept. A value that is not UTF-8 is still decoded, with 0xE9 read as
  // one accented letter.
  EXPECT_THAT(names, ElementsAre(L"C\u00F4te ", L"caf\u00E9  ", "     x", "     x"));

  EXPECT_TRUE(table.IsColumnUniqueByName("id"));
  EXPECT_FALSE(table.IsColumnUniqueByName("NAME"));
  // Names are matched by case, so "ID" finds no field, and a missing field is not unique.
  EXPECT_FALSE(table.IsColumnUniqueByName("ID"));
  EXPECT_EQ(table.GetFieldDesc(3).name, "");
  EXPECT_FALSE(table.ReadColumnInt64(3, ids));
  // The vector must have one element for each record; with 3 for 4 records, the call fails.
  ids.pop_back();
  EXPECT_FALSE(table.ReadColumnInt64(0, ids));
}

TEST(DbfFileReader, HandsOutEveryRecordAcrossBlocks) {
  std::vector<RowBytes> rows;
  // A record takes 1 + 200 + 4 = 205 bytes, so 2000 of them make 410,000, which has to be more
  // than one block for the test to mean anything.
  for (int i = 0; i < 2000; ++i) rows.push_back({"", std::to_string(i)});
  const TempFolder folder;
  const DbfFileReader table(
      folder.Write("t.dbf", DbfBytes({{"WIDE", 'C', 200}, {"N", 'N', 4}}, rows)));

  int blocks = 0;
  int next = 0;
  ASSERT_TRUE(table.ReadRecords([&](const DbfRecordBlock& block) {
    ++blocks;
    for (int i = block.begin; i < block.end; ++i) {
      // Counting across calls shows that blocks join without a gap or a repeated record. A failed
      // ASSERT leaves just this callback, not the test.
      ASSERT_EQ(i, next++);
      ASSERT_EQ(std::stoi(std::string(block.Record(i).substr(table.GetFieldOffset(1)))), i);
    }
  }));
  EXPECT_EQ(next, 2000);
  EXPECT_GT(blocks, 1);
}

TEST(DbfReaders, FindTheRecordsOfOtherDialects) {
  // The header takes 32 + 32 + 1 = 65 bytes, followed by two records of 3 bytes and the end mark.
  const std::string plain = DbfBytes({{"A", 'N', 2}}, {{"11"}, {"22"}});
  const std::string header = plain.substr(0, 65);
  const std::string records = plain.substr(65);
  // Here the stated lengths and the actual layout differ, or bytes follow what the fields need.
  // The padded records are 5 bytes long with 3 in use, so a reader that took the 99 as part of the
  // number would return 1199.
  const std::pair<const char*, std::string> cases[] = {
      {"more in the header",
       Patched(header, 8, LittleEndian(65 + 263, 2)) + std::string(263, 0) + records},
      {"terminator not counted", Patched(plain, 8, LittleEndian(64, 2))},
      {"two terminators", header + '\x0D' + records},
      {"padded records", Patched(header, 10, LittleEndian(5, 2)) + " 1199 2299"},
      {"no end mark", plain.substr(0, plain.size() - 1)},
  };
  const TempFolder folder;
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const wxString path = folder.Write("t.dbf", bytes);
    std::vector<double> values(2);
    EXPECT_TRUE(DbfFileReader(path).ReadColumnDoubleByName("A", values));
    EXPECT_THAT(values, ElementsAre(11, 22));

    iDBF stream(path);
    EXPECT_EQ(stream.GetNumFields(), 1);
    EXPECT_TRUE(stream.GetDblDataArray("A", values));
    EXPECT_THAT(values, ElementsAre(11, 22));
  }
}

/// The bytes of a table of one record, with `slack` bytes after the fields of its record.
std::string WithSlack(std::string table, int slack) {
  // Bytes 10 and 11 hold the record length, which has to grow along with the record.
  const int record = LoadLittleEndian<std::uint16_t>(table.data() + 10) + slack;
  table = Patched(table, 10, LittleEndian(record, 2));
  // The last byte is the end mark, so the slack goes in just before it.
  table.insert(table.size() - 1, std::string(slack, ' '));
  return table;
}

TEST(DbfReaders, ReadATextFieldWiderThan255BytesWhole) {
  // The dialects that allow it keep 300 as 44 in the length byte and 1 in the decimals byte. The
  // record length tells which text fields do so.
  const std::string wide(300, 'w');
  // Narrow widths that add up to the record length settle the matter: 1 + 44 + 2 = 47 leaves no
  // room for 300. With "SHORT" beside "LONG" the record has 1 + 300 + 10 + 2 = 313 bytes, 256 more
  // than the narrow widths take. That fits "LONG" alone, as "SHORT" would need 512 more. Likewise
  // 600 is kept as 88 and 2.
  const std::tuple<const char*, std::string, std::vector<int>> cases[] = {
      {"wide", DbfBytes({{"LONG", 'C', 300, 1}, {"A", 'N', 2}}, {{wide, "11"}}), {300, 2}},
      {"no room for 300 bytes",
       DbfBytes({{"LONG", 'C', 44, 1}, {"A", 'N', 2}}, {{"x", "11"}}),
       {44, 2}},
      {"beside a narrow one with decimals",
       DbfBytes({{"LONG", 'C', 300, 1}, {"SHORT", 'C', 10, 2}, {"A", 'N', 2}},
                {{wide, "short", "11"}}),
       {300, 10, 2}},
      {"narrow beside a wide one",
       DbfBytes({{"SHORT", 'C', 10, 2}, {"LONG", 'C', 300, 1}, {"A", 'N', 2}},
                {{"short", wide, "11"}}),
       {10, 300, 2}},
      {"two wide",
       DbfBytes({{"L1", 'C', 300, 1}, {"L2", 'C', 600, 2}, {"A", 'N', 2}}, {{wide, wide, "11"}}),
       {300, 600, 2}},
      // Too little slack to widen a field by 256 bytes.
      {"slack beside a width in doubt",
       WithSlack(DbfBytes({{"LONG", 'C', 44, 1}, {"A", 'N', 2}}, {{"x", "11"}}), 3),
       {44, 2}},
  };
  const TempFolder folder;
  for (const auto& [name, bytes, lengths] : cases) {
    SCOPED_TRACE(name);
    const wxString path = folder.Write("t.dbf", bytes);
    const DbfFileReader table(path);
    ASSERT_TRUE(table.IsOk());
    std::vector<int> read;
    for (const DbfFieldDesc& field : table.GetFieldDescs()) {
      read.push_back(field.length);
      if (field.type == 'C') {
        // A text field has no decimals, so that byte must not show up as such, whether or not it
        // widened the field.
        EXPECT_EQ(field.decimals, 0);
      }
    }
    EXPECT_EQ(read, lengths);
    std::vector<double> values(1);
    EXPECT_TRUE(table.ReadColumnDoubleByName("A", values));
    EXPECT_THAT(values, ElementsAre(11));

    iDBF stream(path);
    ASSERT_TRUE(stream.IsOk());
    for (int i = 0; i < std::ssize(lengths); ++i) EXPECT_EQ(stream.GetFieldLength(i), lengths[i]);
    EXPECT_TRUE(stream.GetDblDataArray("A", values));
    EXPECT_THAT(values, ElementsAre(11));
  }
}

TEST(DbfReaders, RefuseFieldsThatDoNotAccountForTheRecord) {
  const std::string wide(300, 'w');
  // In the first case the record has 309 bytes and the narrow widths take 53. The 256 left over
  // could widen either text field, and a wrong guess would shift the fields after it. In the last,
  // 815 bytes match neither 47 nor 303.
  const std::tuple<const char*, std::string, const char*> cases[] = {
      // Either text field may hold the 256 bytes.
      {"read two ways",
       DbfBytes({{"LONGTXT", 'C', 300, 1}, {"SHORT", 'C', 5, 1}, {"NUM", 'N', 3}},
                {{wide, "short", "280"}}),
       "The text field \"LONGTXT\" may be 44 or 300 bytes wide"},
      // Slack at the end of the record could be taken for part of a field.
      {"a length byte of 0 beside fields beyond the record",
       Patched(DbfBytes({{"NONE", 'C', 0}, {"A", 'N', 2}}, {}), 10, LittleEndian(2, 2)),
       "The fields take 3 bytes of each record, which the header says is 2 bytes long. The field "
       "\"NONE\" gives its width as 0."},
      {"fields beyond the record", Patched(DbfBytes({{"A", 'N', 2}}, {}), 10, LittleEndian(2, 2)),
       "The fields take 3 bytes of each record, which the header says is 2 bytes long."},
      {"wider than the widths in doubt",
       Patched(DbfBytes({{"LONG", 'C', 300, 1}, {"A", 'N', 2}}, {}), 10,
               LittleEndian(303 + 512, 2)),
       "The fields take 47 bytes of each record, which the header says is 815 bytes long. The "
       "text field \"LONG\" may be 44 or 300 bytes wide."},
  };
  const TempFolder folder;
  for (const auto& [name, bytes, problem] : cases) {
    SCOPED_TRACE(name);
    const wxString path = folder.Write("t.dbf", bytes);
    const DbfFileReader table(path);
    EXPECT_FALSE(table.IsOk());
    // Only the start is compared, so the explanation may go on after it.
    EXPECT_THAT(table.WithOpenProblem("Not read.").ToStdString(),
                StartsWith(std::string("Not read.\n") + problem));
    EXPECT_FALSE(iDBF(path).IsOk());
  }

  // The stream reader takes a length byte of 0 for 256; the table reader, which takes it for 0,
  // would read the fields after it where they do not lie.
  const wxString path = folder.Write(
      "t.dbf", DbfBytes({{"WIDE", 'C', 256}, {"A", 'N', 2}}, {{std::string(256, 'w'), "11"}}));
  EXPECT_FALSE(DbfFileReader(path).IsOk());
  iDBF stream(path);
  std::vector<double> values(1);
  EXPECT_TRUE(stream.GetDblDataArray("A", values));
  EXPECT_THAT(values, ElementsAre(11));
}

TEST(DbfReaders, RefuseBrokenFiles) {
  const std::string good = DbfBytes(kFields, kRows);
  // Cutting 2 bytes takes the end mark and one byte of the last record. Losing the end mark alone
  // is accepted, as the dialects above show.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"cut in a descriptor", good.substr(0, 50)},
      {"cut in the last record", good.substr(0, good.size() - 2)},
      {"no terminator", Patched(good, kHeaderLength - 1, "x")},
      {"header too short", Patched(good, 8, LittleEndian(32, 2))},
      {"more records than bytes", Patched(good, 4, LittleEndian(0x7FFFFFFF))},
      {"negative count", Patched(good, 4, LittleEndian(-1))},
      {"fields exceed the record", Patched(good, 10, LittleEndian(kRecordLength - 1, 2))},
  };
  const TempFolder folder;
  for (const auto& [name, bytes] : cases) {
    const wxString path = folder.Write("t.dbf", bytes);
    EXPECT_FALSE(DbfFileReader(path).IsOk()) << name;
    // A broken file counts as 0 records, so this result does not tell it from an empty table.
    EXPECT_EQ(GetDbfNumRecords(path), 0) << name;
    EXPECT_FALSE(iDBF(path).IsOk()) << name;
  }
  EXPECT_FALSE(DbfFileReader(folder.Path("missing.dbf")).IsOk());
  // A directory exists but is no table, and must be refused like a missing file.
  EXPECT_FALSE(DbfFileReader(folder.Path(".")).IsOk());
}

TEST(DbfFileReader, FailsWhenTheFileHasChangedSinceItWasOpened) {
  const TempFolder folder;
  const std::string good = DbfBytes(kFields, kRows);
  const DbfFileReader table(folder.Write("t.dbf", good));
  std::vector<std::int64_t> ids(4);
  // One change shortens the file, the other keeps its size and alters the first field's name. Both
  // come after the header was read, so the read of the column has to notice them.
  for (const std::string& bytes : {good.substr(0, good.size() - 10), Patched(good, 32, "other")}) {
    folder.Write("t.dbf", bytes);
    EXPECT_FALSE(table.ReadColumnInt64(0, ids));
  }
}

TEST(DbfFormat, WritesBackTheHeaderThatWasRead) {
  const std::string bytes =
      DbfBytes({{"POBLACI\xD3N_1", 'N', 200, 15}, {"A\xC3\x91O", 'D', 8}, {"NONE", 'C', 0}}, {});
  const TempFolder folder;
  const DbfFileReader table(folder.Write("t.dbf", bytes));
  // This name is 11 bytes long and fills its place in the descriptor, with no zero byte to end it.
  // It is not UTF-8, while the next one is; both must come back as the same bytes when written.
  EXPECT_EQ(table.GetFieldDesc(0).name, L"POBLACI\u00D3N_1");
  EXPECT_EQ(table.GetFieldDesc(1).name, L"A\u00D1O");

  std::ostringstream out;
  WriteDbfHeader(out, table.GetFileHeader(), table.GetFieldDescs());
  // WriteDbfHeader adds no end mark. As the table has no records, the header and the mark are the
  // whole file.
  EXPECT_EQ(out.str() + kDbfEndMark, bytes);
}

TEST(DbfFormat, RefusesTablesBeyondItsLengthFields) {
  const auto fits = [](std::int64_t records, int fields, int length, char type = 'C') {
    return DbfFileHeader().SetCounts(records,
                                     std::vector<DbfFieldDesc>(fields, {"A", type, length}));
  };
  // The header length is kept in 16 bits: 2046 fields need 32 + 2046 * 32 + 1 = 65505 bytes, while
  // 2047 need 65537. The number of records must fit a signed 32-bit integer.
  EXPECT_TRUE(fits(0x7FFFFFFF, 2046, 1));
  EXPECT_FALSE(fits(0x80000000, 1, 1));
  EXPECT_FALSE(fits(1, 2047, 1));
  EXPECT_TRUE(fits(1, 256, 255));
  EXPECT_FALSE(fits(1, 257, 255));  // 65536 with the deletion flag.
  EXPECT_FALSE(fits(1, 1, 256, 'N'));
  // A text field can be wider, as the dialects that allow it keep its length.
  EXPECT_TRUE(fits(1, 1, 256));
  // With the deletion flag the record has 65535 bytes, the most that its 16-bit length can state.
  EXPECT_TRUE(fits(1, 1, 65534));
  EXPECT_FALSE(fits(1, 1, 65535));
}

TEST(DbfDump, PrintsHeaderFieldAndColumn) {
  const TempFolder folder;
  const DbfFileReader table(folder.Write("t.dbf", DbfBytes({{"A", 'N', 2}}, {{"1"}, {"22"}})));
  std::ostringstream out;
  PrintHeader(table, out);
  PrintFieldDesc(table, 0, out);
  PrintColumn(table, 0, out);
  // The table has no second field, and the error goes to the same stream as the rest.
  PrintColumn(table, 1, out);
  EXPECT_EQ(out.str(),
            "version: 3\nyear: 2024\nmonth: 3\nday: 5\nnum_records: 2\nheader_length: 65\n"
            "length_each_record: 3\nnum_fields: 1\n(header_length - 33) >> 5 = 1\n"
            "name: A, type: N, length: 2, decimals: 0\n"
            "fields[0].length = 2\nrecord_offset = 1\n\" 1\"\n\"22\"\n"
            "Error: field does not exist: field = 1, fields.size() = 1\n");
}

TEST(InsertIdFieldIntoDbf, NumbersTheRecordsAndKeepsTheRest) {
  const FieldBytes a{"A", 'N', 2};
  const FieldBytes b{"B", 'C', 3};
  const FieldBytes id{"KEY", 'N', 10};
  // Sets the code page byte in both the input and the expected table, so an insertion that loses
  // it fails the comparison.
  const auto with_code_page = [](const std::string& bytes) { return Patched(bytes, 29, "\x57"); };
  // A position before the first field or after the last is moved to the nearest end: -5 puts the
  // new field first, 9 puts it last. The records are numbered from 1 in their order in the file.
  const std::pair<int, std::string> cases[] = {
      {-5, DbfBytes({id, a, b}, {{"1", "7", "x"}, {"2", "8", "y"}})},
      {1, DbfBytes({a, id, b}, {{"7", "1", "x"}, {"8", "2", "y"}})},
      {9, DbfBytes({a, b, id}, {{"7", "x", "1"}, {"8", "y", "2"}})},
  };
  for (const auto& [position, expected] : cases) {
    // Input and output are the same path, so the table is replaced and the next position needs a
    // fresh one.
    const TempFolder folder;
    const wxString path =
        folder.Write("t.dbf", with_code_page(DbfBytes({a, b}, {{"7", "x"}, {"8", "y"}})));
    ExpectAllOrNothing(folder, [&] {
      wxString error;
      return InsertIdFieldIntoDbf(path, path, position, "KEY", error);
    });
    EXPECT_EQ(folder.Read("t.dbf"), with_code_page(expected)) << position;
  }
}

TEST(InsertIdFieldIntoDbf, ReportsWhatStopsIt) {
  const TempFolder folder;
  folder.Write("t.dbf", DbfBytes(kFields, kRows));
  // One more field would make 2047, whose header no longer fits its 16-bit length.
  folder.Write("full.dbf", DbfBytes(std::vector<FieldBytes>(2046, {"A", 'N', 1}), {}));
  const auto error_of = [&](const char* input, const char* output, const char* name) {
    wxString error;
    EXPECT_FALSE(InsertIdFieldIntoDbf(folder.Path(input), folder.Path(output), 0, name, error));
    return error.utf8_string();
  };
  EXPECT_THAT(error_of("t.dbf", "u.dbf", "ELEVEN_LONG"), HasSubstr("longer than 10"));
  EXPECT_THAT(error_of("t.dbf", "nowhere/u.dbf", "ID"), StartsWith("Problem opening"));
  EXPECT_THAT(error_of("missing.dbf", "u.dbf", "ID"), StartsWith("Problem reading"));
  EXPECT_THAT(error_of("full.dbf", "u.dbf", "ID"), HasSubstr("too large"));
  // Just the two tables written above remain, so a failed insertion leaves neither an output nor a
  // temporary file.
  EXPECT_EQ(folder.Contents().size(), 2u);
}

}  // namespace
