/*
 * Drives a table from bytes on disk to bytes on disk and compares the results exactly. A test
 * writes DBF or CSV bytes into the temporary folder, opens them through the fixture, edits, sorts,
 * merges or groups the table, and writes it as one DBF, as a pair of space and time tables, or as
 * CSV with its types file. DBF output goes through StagedFiles, so the files are looked at after
 * Commit. Where a test goes on using the table after a save, MarkSaved first takes what the write
 * returned. Results are read back as raw bytes, with the DBF reader or with GDAL.
 */
#include <filesystem>

#include <wx/datetime.h>

#include "support/FailingDisk.h"
#include "support/GdalReading.h"
#include "support/RecordedMessages.h"
#include "table/CsvExport.h"
#include "table/CsvRoundTrip.h"
#include "table/TableMerge.h"
#include "table/TableTest.h"
#include "table/TimeVariantGrouping.h"
#include "util/FileNames.h"
#include "util/Text.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TableWriting : public TableTest {
 protected:
  // Writes under names of its own, s.dbf and s_time.dbf, so the t.dbf and t_time.dbf that the
  // table was opened from stay as they are. The dates are evened out before the comparison, as the
  // header holds the day of writing. A failed ASSERT leaves this helper but not the test that
  // called it.
  void ExpectPair(const std::string& space, const std::string& time) {
    StagedFiles files;
    table->WriteToSpaceTimeDbf(files, folder.Path("s.dbf"), folder.Path("s_time.dbf"));
    ASSERT_TRUE(files.Commit());
    EXPECT_EQ(Undated(folder.Read("s.dbf")), space);
    EXPECT_EQ(Undated(folder.Read("s_time.dbf")), time);
  }

  // Converts in place: the space table goes over t.dbf, the file that the table was opened from.
  // The two periods, -5 and 7, give two time records for each observation. When this returns
  // false, the reason is in `error`.
  bool Convert(int id_col, const wxString& time_name = "t_time.dbf") {
    return table->ConvertToSpaceTime(folder.Path("t.dbf"), folder.Path(time_name), id_col, "TIME",
                                     {-5, 7}, error);
  }

  // The space table as a pair writes it: the ID field moves to the front, ahead of NAME, while the
  // records keep their order, 20 before 10.
  const std::string space_id_first =
      DbfBytes({{"ID", 'N', 3}, {"NAME", 'C', 2}}, {{"20", "aa"}, {"10", "bb"}});
  wxString error;
};

// A cell that nobody edited has to come back byte for byte, whatever it parses to. Loading each
// column and sorting the rows come before the first write, as neither may leave a trace in the
// file.
TEST_F(TableWriting, KeepsEveryByteThatWasNotChanged) {
  std::vector<FieldBytes> fields = {
      {"BIG", 'N', 19, 11}, {"FINE", 'N', 24, 15}, {"OK", 'L', 1}, {"NOTE", 'M', 10},
      {"RATE", 'F', 6, 2},  {"caf\xE9", 'C', 4},   {"DAY", 'D', 8}};
  // Most of these cells would change if they were parsed and printed again: 1e3 and +1.5 would
  // lose their spelling, the asterisks their meaning of a number that did not fit, and the last
  // text would end at its zero byte.
  std::vector<RowBytes> rows = {
      {"123456.50000000000", "0.123456789012345678", "T", "12", "1e3   ", "\xE9t\xE9 ", "00000000"},
      {"*******************", "+1.5", "?", "", "***", std::string("a\0bc", 4), ""}};
  // The first record is marked as deleted, and stays so.
  const int first_record = 33 + 32 * 7;
  // A DBF header takes 32 bytes, then 32 for each field and one that ends the list, so with seven
  // fields the first record starts at 33 + 224 = 257. Its first byte is the deletion mark. Byte 0
  // of the file is patched as well, to show that it is carried over from the file read.
  const std::string bytes = Patched(Patched(DbfBytes(fields, rows), 0, "\x83"), first_record, "*");
  OpenDbf(bytes);
  for (int col = 0; col < table->GetNumberCols(); ++col) table->GetColDataForTime(col, 0);
  table->SortByDefaultAscending();
  EXPECT_EQ(Written(), bytes);

  // New names with the same widths and decimals must not cause the cells to be printed again. The
  // last argument, 3 for EXACT, has no effect on the file, where the field keeps its 15 decimals.
  ASSERT_TRUE(table->Column(0).ChangeProperties("LARGE", 19, 11, 11));
  ASSERT_TRUE(table->Column(1).ChangeProperties("EXACT", 24, 15, 3));
  // After the sort, grid row 0 is the second record, so the number lands in rows[1]. It is printed
  // with the 15 decimals of its field, as 12.500000000000000, and the cell above it keeps its 18
  // digits.
  table->SetValue(0, 1, "12.5");
  fields[0].name = "LARGE";
  fields[1].name = "EXACT";
  rows[1][1] = "12.500000000000000";
  EXPECT_EQ(Written(), Patched(Patched(DbfBytes(fields, rows), 0, "\x83"), first_record, "*"));
}

// The .cpg is written back with the text it had, not with another name for the same encoding. As
// the encoding does not change, the save has nothing to note.
TEST_F(TableWriting, ATableWhoseCpgNamesUtf8ByItsWindowsNumberStaysUtf8) {
  // Six letters of two bytes each, which fill the field of 12 to its last byte. Taking the file
  // for a code page of single bytes would show 12 characters instead.
  const std::string greek = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1";
  // A text of the file and one typed.
  for (const char* cpg : {"65001", "CP65001"}) {
    SCOPED_TRACE(cpg);
    // Has to be in place before the table is opened, since the texts are decoded by it.
    folder.Write("t.cpg", cpg);
    OpenDbf(DbfBytes({{"NAME", 'C', 12}}, {{greek}, {"plain"}}));
    EXPECT_EQ(Shown()[0], greek);
    table->SetValue(1, 0, wxString::FromUTF8("\xCE\x96\xCE\xB5"));
    StagedFiles files;
    EXPECT_THAT(table->WriteToDbf(files, folder.Path("out.dbf")).notes, testing::IsEmpty());
    ASSERT_TRUE(files.Commit()) << files.Error();
    EXPECT_EQ(folder.Read("out.cpg"), cpg);
    DbfFileReader saved(folder.Path("out.dbf"));
    std::vector<std::string> cells;
    ASSERT_TRUE(saved.ReadCells(
        0, [&](int, std::string_view cell) { cells.emplace_back(GenUtils::Trim(cell)); }));
    EXPECT_THAT(cells, ElementsAre(greek, "\xCE\x96\xCE\xB5"));
  }
}

// The mark belongs to a record and has to move with it when the pair is written in another order.
TEST_F(TableWriting, APairKeepsTheRecordsMarkedAsDeleted) {
  // Record k of a table of `fields` fields and records of `length` bytes.
  const auto deleted = [](std::string bytes, int fields, int length, int k) {
    // Record 1 of the space table, with two fields and records of 6 bytes, starts at 33 + 64 + 6 =
    // 103. A record's length counts the mark itself: 1 + 3 + 2 = 6.
    return Patched(std::move(bytes), 33 + 32 * fields + k * length, "*");
  };
  // bb, and POP 4 of 2002 for ID 10.
  ASSERT_EQ(OpenPair(deleted(SpaceBytes(), 2, 6, 1), deleted(TimeBytes(), 3, 16, 0)), "");
  // The marked record came first in the time table read and comes last here, as records go by
  // observation and then period. So the mark is expected at k = 3, in records of 1 + 3 + 18 + 5 =
  // 27 bytes.
  const std::string time =
      DbfBytes({{"ID", 'N', 3}, {"YEAR", 'N', 18}, {"POP", 'N', 5}}, {{"20", TimeId("2001"), "1"},
                                                                      {"20", TimeId("2002"), "2"},
                                                                      {"10", TimeId("2001"), "3"},
                                                                      {"10", TimeId("2002"), "4"}});
  ExpectPair(deleted(space_id_first, 2, 6, 1), deleted(time, 3, 27, 3));

  // Records of a new time table copy their observation's mark.
  OpenDbf(deleted(SpaceBytes(), 2, 6, 0));
  ASSERT_TRUE(Convert(1));
  EXPECT_EQ(Undated(folder.Read("t.dbf")), deleted(space_id_first, 2, 6, 0));
  // ID 20 is the marked observation, so both of its periods, records 0 and 1, carry the mark. The
  // records are 1 + 3 + 18 = 22 bytes long.
  const std::string converted = DbfBytes(
      {{"ID", 'N', 3}, {"TIME", 'N', 18}},
      {{"20", TimeId("-5")}, {"20", TimeId("7")}, {"10", TimeId("-5")}, {"10", TimeId("7")}});
  EXPECT_EQ(Undated(folder.Read("t_time.dbf")), deleted(deleted(converted, 2, 22, 0), 2, 22, 1));
}

TEST_F(TableWriting, ReadsAndWritesATextFieldWiderThan255Bytes) {
  // The length byte holds 300 - 256, and the decimals byte the 256.
  const std::string wide(300, 'w');
  // The width is 1 * 256 + 44 = 300. LONG stands before N, so the cells of N are found only if the
  // whole width is counted. The two long texts differ in their first byte alone.
  const std::string bytes =
      DbfBytes({{"LONG", 'C', 300, 1}, {"N", 'N', 3}}, {{wide, "12"}, {"a" + wide.substr(1), "7"}});
  OpenDbf(bytes);
  EXPECT_EQ(table->Column(0).Properties().field_len, 300);
  EXPECT_EQ(Shown(0).at(0), wide);
  EXPECT_THAT(Shown(1), ElementsAre("12", "7"));
  // After the other fields, which readers that know only the length byte then find where they are.
  EXPECT_EQ(Written(), DbfBytes({{"N", 'N', 3}, {"LONG", 'C', 300, 1}},
                                {{"12", wide}, {"7", "a" + wide.substr(1)}}));
}

// Covers a table with records whose texts are all empty and one with no records at all. In both
// the longest text has no bytes, so the width cannot come from the texts.
TEST_F(TableWriting, ATextColumnOfNothingButEmptyCellsIsSavedInAFieldOfOneByte) {
  // Many readers refuse a field of no width. A types file names such a column texts, as our own
  // export and GDAL write it.
  const struct {
    const char* csv;
    // Serves twice: its size is the number of records expected, and its values are those of the ID
    // column.
    std::vector<std::optional<std::string>> ids;
  } cases[] = {
      {"ID,NOTE\n1,\n2,\"\"\n3,\n", {"1", "2", "3"}},
      {"ID,NOTE\n", {}},
  };
  for (const auto& [csv, ids] : cases) {
    SCOPED_TRACE(csv);
    CsvTable cells;
    std::vector<std::string> names;
    // Must lie beside t.csv before that is read. With no text in NOTE, the cells themselves do not
    // tell that the column holds texts.
    folder.Write("t.csvt", "\"Integer\",\"String\"\n");
    const wxString path = folder.Write("t.csv", csv);
    ASSERT_TRUE(ReadCsvTable(path, cells, true, error, &names)) << error;
    Open(TableFromCsv(cells, names, path));
    ASSERT_EQ(table->GetColType(1), ColType::string);
    Written();

    const GdalLayer dbf = ReadWithGdal(folder.Path("out.dbf"));
    EXPECT_EQ(dbf.features, std::ssize(ids));
    EXPECT_EQ(dbf.Field("NOTE").type, "String");
    EXPECT_EQ(dbf.Field("NOTE").width, 1);
    EXPECT_EQ(dbf.Column("ID"), ids);
    // Optionals made this way hold no value, so GDAL has to report a missing text for each record.
    // With no records both sides are empty.
    EXPECT_EQ(dbf.Column("NOTE"), std::vector<std::optional<std::string>>(ids.size()));
    EXPECT_THAT(dbf.messages, testing::IsEmpty());
  }
}

// For a text field the decimals byte counts as the high byte of the width. The 2 that SHORT brings
// along would make it 2 * 256 + 10 = 522 bytes wide, and the 3 of TINY would give 773, so both
// have to be written as zero. LONG needs its 1.
TEST_F(TableWriting, ATextFieldsDecimalsByteHoldsOnlyWhatItsWidthNeeds) {
  const std::string wide(300, 'w');
  OpenDbf(DbfBytes({{"LONG", 'C', 300, 1}, {"N", 'N', 3}}, {{wide, "12"}, {"", "7"}}));
  // Merged in from another file, with decimals of its own.
  const DbfFileReader other(
      folder.Write("other.dbf", DbfBytes({{"SHORT", 'C', 10, 2}}, {{"short"}, {"s"}})));
  const MergedField merged[] = {{0, "SHORT"}};
  ASSERT_TRUE(MergeTable(*table, other, merged, std::array{0, 1}, error)) << error;
  ASSERT_TRUE(table->AdoptCol(3, DbfColContainer(2, {"TINY", ColType::string, 5, 3})));

  EXPECT_EQ(Written(),
            DbfBytes({{"N", 'N', 3}, {"SHORT", 'C', 10}, {"TINY", 'C', 5}, {"LONG", 'C', 300, 1}},
                     {{"12", "short", "", wide}, {"7", "s", "", ""}}));
  // Reading the file again shows that the widths are understood as meant: 522 or 773 in place of
  // 10 or 5 would put the later fields in the wrong place.
  const DbfFileReader back(folder.Path("out.dbf"));
  ASSERT_TRUE(back.IsOk()) << back.WithOpenProblem("");
  std::vector<int> lengths;
  for (const DbfFieldDesc& field : back.GetFieldDescs()) lengths.push_back(field.length);
  EXPECT_THAT(lengths, ElementsAre(3, 10, 5, 300));
}

// Reads the raw header, as the text that Written returns has its date evened out. The header holds
// the years since 1900, the month from 1 and the day in a byte each, while wxDateTime counts
// months from 0.
TEST_F(TableWriting, DatesTheFileToday) {
  const auto stamp = [] {
    const wxDateTime today = wxDateTime::Today();
    return LittleEndian(today.GetYear() - 1900, 1) + LittleEndian(today.GetMonth() + 1, 1) +
           LittleEndian(today.GetDay(), 1);
  };
  OpenDbf(SpaceBytes());
  // Taken again after the write, so that a test that runs across midnight still passes with either
  // day.
  const std::string before = stamp();
  Written();
  EXPECT_THAT(folder.Read("out.dbf").substr(1, 3), testing::AnyOf(before, stamp()));
}

// The header stores its own length and that of a record in 16 bits, at most 65535. With 2047
// fields the header takes 33 + 32 * 2047 = 65537 bytes, and 259 texts of 254 bytes make a record
// of 65787. One field fewer would fit in either case.
TEST_F(TableWriting, RefusesWhatTheFormatCannotHold) {
  for (const auto& [columns, length] : {std::pair{2047, 1}, {259, 254}}) {
    Open({.rows = 1});
    for (int col = 0; col < columns; ++col) table->InsertCol(col, {"A", ColType::string, length});
    StagedFiles files;
    // The refusal shows in the staged files: Commit returns false and Error holds the reason.
    table->WriteToDbf(files, folder.Path("t.dbf"));
    EXPECT_FALSE(files.Commit());
    EXPECT_THAT(files.Error().utf8_string(), HasSubstr("too large"));
  }
}

TEST_F(TableWriting, APairGoesByObservationAndThenPeriod) {
  ASSERT_EQ(OpenPair(), "");
  ExpectPair(space_id_first, DbfBytes({{"ID", 'N', 3}, {"YEAR", 'N', 18}, {"POP", 'N', 5}},
                                      {{"20", TimeId("2001"), "1"},
                                       {"20", TimeId("2002"), "2"},
                                       {"10", TimeId("2001"), "3"},
                                       {"10", TimeId("2002"), "4"}}));
}

// Saving a text that the code page cannot hold moves the whole time table to UTF-8. The first save
// says so in one note. The second finds the table already in UTF-8 and stays silent, while the
// texts shown remain the same throughout.
TEST_F(TableWriting, APairSavedInUtf8HoldsItsTextsSoAndTellsOfThatOnce) {
  // TOWN of ID 20 and 10, in 2001 and 2002, in ISO-8859-1, which the header names.
  std::string time =
      DbfBytes({{"YEAR", 'N', 4}, {"TOWN", 'C', 4}, {"ID", 'N', 6}}, {{"2002", "Caf\xE9", "10"},
                                                                      {"2001", "abcd", "20"},
                                                                      {"2002", "\xE9\xE9  ", "20"},
                                                                      {"2001", "x   ", "10"}});
  // Byte 29 of a DBF header names the code page. There is no .cpg beside this table, so the byte
  // decides how the texts are read.
  time[29] = static_cast<char>(kLatin1LanguageDriver);
  ASSERT_EQ(OpenPair(SpaceBytes(), time), "");
  const int town = table->FindColId("TOWN");
  ASSERT_TRUE(table->IsColTimeVariant(town));
  // Which ISO-8859-1 cannot hold, cut to the four bytes of the field in UTF-8.
  table->Column(town).SetCellText(0, 1,
                                  wxString::FromUTF8("\xC5\x81\xC3\xB3"
                                                     "d\xC5\xBA"));
  // By observation and then period: ID 20 in 2001 and 2002, then ID 10. The second was éé in the
  // file and is now what remains of the typed text, two letters of two bytes each.
  const std::vector<std::string> shown = {"abcd", "\xC5\x81\xC3\xB3", "x", "Caf\xC3\xA9"};
  const auto shown_now = [&] {
    std::vector<std::string> texts;
    for (int obs = 0; obs < 2; ++obs) {
      for (int period = 0; period < 2; ++period) {
        texts.push_back(table->Column(town).GetValueText(obs, period));
      }
    }
    return texts;
  };
  ASSERT_EQ(shown_now(), shown);
  for (const int save : {1, 2}) {
    SCOPED_TRACE(save);
    StagedFiles files;
    // Kept until the commit has succeeded, then moved into MarkSaved. The notes are counted before
    // that, as the move takes them along.
    DbfGridTableBase::Written written =
        table->WriteToSpaceTimeDbf(files, folder.Path("s.dbf"), folder.Path("s_time.dbf"));
    ASSERT_TRUE(files.Commit()) << files.Error();
    EXPECT_EQ(written.notes.size(), save == 1 ? 1U : 0U);
    table->MarkSaved(folder.Path("s.dbf"), folder.Path("s_time.dbf"), std::move(written));
    EXPECT_EQ(shown_now(), shown);
    EXPECT_EQ(folder.Read("s_time.cpg"), "UTF-8");
    DbfFileReader saved(folder.Path("s_time.dbf"));
    std::vector<std::string> cells;
    ASSERT_TRUE(saved.ReadCells(
        2, [&](int, std::string_view cell) { cells.emplace_back(GenUtils::Trim(cell)); }));
    // By observation and then period, Café as wide as it is in UTF-8.
    EXPECT_EQ(cells, shown);
    EXPECT_EQ(saved.GetFieldDesc(2).name, "TOWN");
    // Café takes four bytes in ISO-8859-1 and five in UTF-8, so the field grows by one. TOWN is
    // field 2, after the ID and the period.
    EXPECT_EQ(saved.GetFieldDesc(2).length, 5);
  }
}

// What is shown and what is saved must not drift apart. The test does not fix how much of a text
// is kept, only that the file holds what the column showed just before the save.
TEST_F(TableWriting, ATextTypedIntoATimeVariantColumnOfOursIsSavedAsItIsShown) {
  // A column made here that has a text for each period goes into the time table, whose code page
  // may hold fewer of its characters in four bytes than that of the space table.
  const struct {
    const char* name;
    const char* time_cpg;  ///< Beside the time table; both tables name ISO-8859-1 in byte 29.
    /// Typed first, into the first period of the first observation, and saved.
    const char* first;
  } cases[] = {
      {"a time table that names UTF-8", "UTF-8", "ab"},
      // Łó, which ISO-8859-1 cannot hold.
      {"a time table that a save has sent into UTF-8", nullptr, "\xC5\x81\xC3\xB3"},
  };
  for (const auto& [name, time_cpg, first] : cases) {
    SCOPED_TRACE(name);
    // A .cpg left by the case before would decide the encoding of this one, so the old output and
    // the old time .cpg go first.
    for (const char* file : {"t_time.cpg", "s.dbf", "s.cpg", "s_time.dbf", "s_time.cpg"}) {
      std::filesystem::remove(GenUtils::NativePath(folder.Path(file)));
    }
    std::string space = SpaceBytes();
    space[29] = static_cast<char>(kLatin1LanguageDriver);
    std::string time = TimeBytes();
    time[29] = static_cast<char>(kLatin1LanguageDriver);
    if (time_cpg) folder.Write("t_time.cpg", time_cpg);
    ASSERT_EQ(OpenPair(space, time), "");
    // Two time steps make the column one with a text for each period, and so a field of the time
    // table, where it ends up fourth, after ID, YEAR and POP.
    ASSERT_TRUE(table->InsertCol(
        table->GetNumberCols(),
        {.name = "NEWC", .type = ColType::string, .field_len = 4, .time_steps = 2}));
    DbfColContainer& column = table->Column(table->FindColId("NEWC"));
    column.SetCellText(0, 0, wxString::FromUTF8(first));
    // éééé, four bytes in ISO-8859-1 and eight in UTF-8.
    for (const char* typed : {"", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}) {
      SCOPED_TRACE(typed);
      if (*typed) column.SetCellText(1, 1, wxString::FromUTF8(typed));
      // Collected before the save and not after it, so that a text cut during the save shows up as
      // a difference.
      std::vector<std::string> shown;
      for (int obs = 0; obs < 2; ++obs) {
        for (int period = 0; period < 2; ++period) {
          shown.push_back(column.GetValueText(obs, period));
        }
      }
      StagedFiles files;
      DbfGridTableBase::Written written =
          table->WriteToSpaceTimeDbf(files, folder.Path("s.dbf"), folder.Path("s_time.dbf"));
      ASSERT_TRUE(files.Commit()) << files.Error();
      // Tells the table which encoding and widths the files now have. The next round types into
      // the same column and relies on them.
      table->MarkSaved(folder.Path("s.dbf"), folder.Path("s_time.dbf"), std::move(written));
      const DbfFileReader saved(folder.Path("s_time.dbf"));
      ASSERT_EQ(saved.GetFieldDesc(3).name, "NEWC");
      std::vector<std::string> cells;
      ASSERT_TRUE(saved.ReadCells(
          3, [&](int, std::string_view cell) { cells.emplace_back(GenUtils::Trim(cell)); }));
      EXPECT_EQ(cells, shown);
    }
  }
}

TEST_F(TableWriting, ATextTypedBeforeItsColumnIsGroupedIsSavedAsItIsShown) {
  // Grouping columns into one variable by period moves them between the tables of the pair, and
  // the texts typed into them were measured in the code page of the table that they left.
  // éééé, four bytes in ISO-8859-1 and eight in UTF-8, typed into fields of four.
  const std::string typed = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  // A space table with two fields of texts to group.
  const std::string two_texts =
      DbfBytes({{"NAME", 'C', 2}, {"ID", 'N', 3}, {"A", 'C', 4}, {"B", 'C', 4}},
               {{"aa", "20", "x", "y"}, {"bb", "10", "x", "y"}});
  const struct {
    const char* name;
    std::string space;
    std::string time;
    // The field numbers of the space table's ID, the time table's ID and its period, in that
    // order, as the fields of the third case show: there ID is field 2 and YEAR field 0.
    SpaceTimeKeys keys;
    const char* space_cpg;
    const char* time_cpg;
    std::vector<wxString> grouped;
    const char* saved_in;  ///< The file that then holds the variable.
  } cases[] = {
      {"from a space table in ISO-8859-1 to a time table that names UTF-8",
       two_texts,
       TimeBytes(),
       {1, 2, 0},
       nullptr,
       "UTF-8",
       {"A", "B"},
       "s_time.dbf"},
      {"from a space table in ISO-8859-1 to a time table that names no code page",
       two_texts,
       TimeBytes(),
       {1, 2, 0},
       nullptr,
       nullptr,
       {"A", "B"},
       "s_time.dbf"},
      // With one period the time table's columns stay in it, but a variable made of one goes
      // into the space table.
      {"from a time table of one period in ISO-8859-1 to a space table that names UTF-8",
       SpaceBytes(),
       DbfBytes({{"YEAR", 'N', 4}, {"A", 'C', 4}, {"ID", 'N', 6}},
                {{"2001", "x", "20"}, {"2001", "y", "10"}}),
       {1, 2, 0},
       "UTF-8",
       nullptr,
       {"A"},
       "s.dbf"},
  };
  for (const auto& [name, space_bytes, time_bytes, keys, space_cpg, time_cpg, grouped, saved_in] :
       cases) {
    SCOPED_TRACE(name);
    for (const char* file : {"t.cpg", "t_time.cpg", "s.dbf", "s.cpg", "s_time.dbf", "s_time.cpg"}) {
      std::filesystem::remove(GenUtils::NativePath(folder.Path(file)));
    }
    std::string space = space_bytes;
    std::string time = time_bytes;
    // A table without a .cpg names ISO-8859-1 in byte 29, but for one that names no page at all.
    if (!space_cpg) space[29] = static_cast<char>(kLatin1LanguageDriver);
    // Reached by the third case alone. The first has a .cpg for its time table, and in the second
    // neither table has one and the time table is left without a name in byte 29.
    if (!time_cpg && space_cpg) time[29] = static_cast<char>(kLatin1LanguageDriver);
    if (space_cpg) folder.Write("t.cpg", space_cpg);
    if (time_cpg) folder.Write("t_time.cpg", time_cpg);
    ASSERT_EQ(OpenPair(space, time, keys), "");
    // Has to exist before the text is typed, since a notice that the text was cut is given at that
    // moment. The messages are taken before the grouping, so that the check below sees those of
    // the typing alone.
    RecordedMessages messages;
    table->Column(table->FindColId("A")).SetCellText(0, 0, wxString::FromUTF8(typed));
    const std::vector<std::string> notices = messages.Take();
    ASSERT_EQ(GroupIntoTimeVariant(*table, grouped, "V"), "");
    const DbfColContainer& column = table->Column(table->FindColId("V"));
    // Observation 0 in period 0 is the typed text, as A is the first or the only column of the
    // group. It is also record 0 of either file, as ID 20 comes first in both.
    const std::string shown = column.GetValueText(0, 0);
    // Either it was cut when typed, and the user told so, or it is saved whole.
    EXPECT_EQ(shown, notices.empty() ? typed : "\xC3\xA9\xC3\xA9");

    StagedFiles files;
    DbfGridTableBase::Written written =
        table->WriteToSpaceTimeDbf(files, folder.Path("s.dbf"), folder.Path("s_time.dbf"));
    ASSERT_TRUE(files.Commit()) << files.Error();
    table->MarkSaved(folder.Path("s.dbf"), folder.Path("s_time.dbf"), std::move(written));
    const GdalLayer read = ReadWithGdal(folder.Path(saved_in));
    EXPECT_EQ(read.Cell(0, "V"), shown);
    EXPECT_EQ(column.GetValueText(0, 0), shown);
    // The column has to know the width that the file really has, or later typing would be measured
    // against the wrong one.
    EXPECT_EQ(column.Properties().field_len, read.Field("V").width);
  }
}

// With a single period nothing varies by time, yet the columns of the two files must not be mixed
// when they are saved. The time has 19 digits, one more than the 18 of the period field in the
// other pairs, so its field must keep its own width.
TEST_F(TableWriting, APairOfOnePeriodKeepsItsColumnsApartAndItsTimeWhole) {
  const std::string time = "1709596800000000000";
  const std::string bytes = DbfBytes({{"ID", 'N', 3}, {"NANOS", 'N', 19}, {"POP", 'N', 5}},
                                     {{"20", time, "1"}, {"10", time, "3"}});
  ASSERT_EQ(OpenPair(SpaceBytes(), bytes, {1, 0, 1}), "");
  EXPECT_FALSE(table->IsTimeVariant());
  ExpectPair(space_id_first, bytes);
}

TEST_F(TableWriting, ConvertingWritesAPairAndBindsTheTableToIt) {
  OpenDbf(SpaceBytes());
  // Set so that the last check proves that the conversion clears the flag, and not that it was
  // never set.
  table->SetChangedSinceLastSave(true);
  ASSERT_TRUE(Convert(1));
  EXPECT_EQ(Undated(folder.Read("t.dbf")), space_id_first);
  EXPECT_EQ(
      Undated(folder.Read("t_time.dbf")),
      DbfBytes(
          {{"ID", 'N', 3}, {"TIME", 'N', 18}},
          {{"20", TimeId("-5")}, {"20", TimeId("7")}, {"10", TimeId("-5")}, {"10", TimeId("7")}}));
  EXPECT_THAT(table->GetTimeStrings(), ElementsAre("-5", "7"));
  EXPECT_EQ(table->GetTimeDbfFileName(), folder.Path("t_time.dbf"));
  // Asked in lower case although the field is TIME, so the names are compared without regard to
  // case.
  EXPECT_TRUE(table->IsSpaceTimeIdField("time"));
  EXPECT_FALSE(table->IsColTimeVariant(0));
  EXPECT_FALSE(table->ChangedSinceLastSave());
}

TEST_F(TableWriting, ConvertingRefusesAPairThatCouldNotBeOpenedAgain) {
  OpenDbf(SpaceBytes());
  // The link leads back to t.dbf, so the space and the time table would be one file under two
  // names. The listing is taken after the link is made, and neither refusal may change it.
  std::filesystem::create_symlink("t.dbf", GenUtils::NativePath(folder.Path("link.dbf")));
  const auto before = folder.Contents();
  EXPECT_FALSE(Convert(1, "link.dbf"));

  // The field holds both as 999.
  table->Column(1).SetFromInt64Vec(std::vector<std::int64_t>{1000, 1001});
  EXPECT_FALSE(Convert(1));
  EXPECT_EQ(error, "ID has duplicate values.");
  EXPECT_EQ(folder.Contents(), before);
}

// Each run opens the table anew, since a conversion that succeeded would have left it bound to the
// pair. A run that fails must also leave the table in memory as it was, with no periods.
TEST_F(TableWriting, ConvertingIsAllOrNothing) {
  const wxString path = folder.Write("t.dbf", SpaceBytes());
  ExpectAllOrNothing(folder, [&] {
    Open(ReadDbfTable(DbfFileReader(path)).value());
    const bool converted = Convert(1);
    EXPECT_EQ(table->IsSpaceTime(), converted);
    return converted;
  });
}

TEST_F(TableWriting, CsvHasAColumnForEachPeriodAndWhatTheTableHolds) {
  ASSERT_EQ(OpenPair(), "");
  table->SetValue(0, 0, "a\n");
  table->SetValue(1, 0, ",");
  table->SetValue(1, 2, "");
  // Sorting changes the order in the grid but not in the export, which goes by the records: 20
  // still comes before 10. The cells are set before this, while row and record are the same.
  table->SortByCol(1, true);
  // Texts as they are shown, in quotes, but without the blanks that fill a DBF field.
  const std::string records = "\"a\n\",20,1,2\n\",\",10,,4\n";

  EXPECT_EQ(ExportTableToCsv(*table, folder.Path("t.csv"), true), "");
  EXPECT_EQ(folder.Read("t.csv"), "NAME,ID,POP_2001,POP_2002\n" + records);
  // The last argument chooses whether a line of names comes first. Here it is left out, so the
  // file holds nothing but the records.
  ExpectAllOrNothing(folder,
                     [&] { return ExportTableToCsv(*table, folder.Path("t.csv"), false).empty(); });
  EXPECT_EQ(folder.Read("t.csv"), records);
  EXPECT_EQ(folder.Read("t.csvt"), "\"String\",\"Integer\",\"Integer\",\"Integer\"\n");
  // An export is not a save: the edits are still unsaved as far as the table is concerned.
  EXPECT_TRUE(table->ChangedSinceLastSave());
}

// Checks both directions: blanks are added behind a text to fill its field and dropped again when
// the file is read, while blanks in front of it belong to the text and stay.
TEST_F(TableWriting, TextsOfOurOwnGoFirstInTheirFieldsAndComeBackAsTheyWere) {
  // The longest name, Papua New Guinea, sets the width at 16 bytes, so Fiji is followed by 12
  // blanks.
  OpenCsv("\"Fiji\",1\n\"Papua New Guinea\",2\n\"  lead\",3\n", {"NAME", "N"});
  ASSERT_TRUE(table->InsertCol(2, {"OWN", ColType::string, 5}));
  table->SetValue(0, 2, "ab");
  // As other readers take them: the blanks after a text fill its field.
  EXPECT_THAT(WrittenCells(0),
              ElementsAre("Fiji            ", "Papua New Guinea", "  lead          "));
  EXPECT_THAT(WrittenCells(2), ElementsAre("ab   ", "     ", "     "));

  Open(ReadDbfTable(DbfFileReader(folder.Path("out.dbf"))).value());
  EXPECT_EQ(ExportTableToCsv(*table, folder.Path("t.csv"), true), "");
  EXPECT_EQ(folder.Read("t.csv"),
            "NAME,N,OWN\n\"Fiji\",1,\"ab\"\n\"Papua New Guinea\",2,\"\"\n\"  lead\",3,\"\"\n");
}

TEST_F(TableWriting, CsvWritesTheTextsOfAFileWithoutTheBlanksThatFillTheirField) {
  OpenDbf(DbfBytes({{"NAME", 'C', 12}, {"CODE", 'C', 4}},
                   {{"Alleghany   ", "  1 "}, {"Ashe        ", "    "}, {" New Hanover", "a b "}}));
  // Texts of our own keep their blanks.
  ASSERT_TRUE(table->InsertCol(2, {"OWN", ColType::string, 4}));
  // Shorter than its field of 4 and typed here, so its two blanks are part of the text. They reach
  // the CSV, unlike those after Alleghany, which came from a file.
  table->SetValue(0, 2, "x  ");
  EXPECT_EQ(ExportTableToCsv(*table, folder.Path("t.csv"), true), "");
  EXPECT_EQ(folder.Read("t.csv"),
            "NAME,CODE,OWN\n\"Alleghany\",\"  1\",\"x  \"\n\"Ashe\",\"\",\"\"\n"
            "\" New Hanover\",\"a b\",\"\"\n");
}

// Gathers the cells that a CSV most easily spoils: quotes, commas and line breaks in texts, digits
// that are a text, a zero byte, bytes that are not UTF-8, empty columns, and whole numbers beyond
// 64 bits.
TEST_F(CsvRoundTrip, AnExportedCsvReadsBackAsTheSameTable) {
  // Texts are right-aligned, so that most begin with blanks.
  OpenDbf(DbfBytes({{"NAME", 'C', 8},
                    {"ID", 'N', 4},
                    {"X", 'N', 6, 2},
                    {"FIPS", 'C', 5},
                    {"POP", 'N', 11},
                    {"NOTE", 'C', 6},
                    {"BIG", 'N', 24, 15},
                    {"DAY", 'D', 8},
                    {"DIGITS", 'C', 3},
                    {"NONE", 'N', 9, 3},
                    {"HUGE", 'N', 21}},
                   {{"caf\xC3\xA9", "10", "1.50", "01001", "***********", "caf\xE9",
                     "0.123456789012345678", "20240305", "123", "", "99999999999999999999"},
                    {"\xE2\x82\xAC \"5\"", "-3", "", "02", "12", "a\r\nb,", "+1.5", "", "456", "",
                     "-12345678901234567890"},
                    {"x ", "", "**", "", "", std::string("a\0bc", 4), "1e3", "00000000", "7", "*",
                     "9223372036854775807"},
                    {"", "", "", "", "", "", "", "09991231", "", "", ""}}));
  ExpectSameAfterCsv();
  // As a number the code would lose its leading zero. The note below is five bytes in a field of
  // six, so its alignment puts one blank in front.
  EXPECT_EQ(Shown(3)[0], "01001");
  EXPECT_EQ(Shown(5)[1], " a\r\nb,");
  EXPECT_THAT(WrittenCells(10), ElementsAre(" 99999999999999999999", "-12345678901234567890",
                                            "  9223372036854775807", std::string(21, ' ')));
}

TEST_F(CsvRoundTrip, AColumnWithAMissingCellReadsBackWithEveryRecordInPlace) {
  OpenColumn({"X", 'N', 4, 1}, {"1.5", "", "3.0"});
  ExpectSameAfterCsv();
  // The missing number is written as a pair of quotes. In a table of one column it would otherwise
  // be an empty line, which readers may skip, and 3.0 would move up by a record.
  EXPECT_EQ(folder.Read("t.csv"), "X\n1.5\n\"\"\n3.0\n");
}

// The type goes by the values and not by the width: SMALL and NEGATIVE are both 11 wide, but
// -2147483649 is one below the range of 32 bits. A column that goes beyond 64 bits is still named
// Integer64.
TEST_F(TableWriting, CsvTypesAreThoseUnderWhichGdalReadsEveryCell) {
  OpenDbf(DbfBytes({{"SMALL", 'N', 11},
                    {"ALAND", 'N', 14},
                    {"NEGATIVE", 'N', 11},
                    {"HUGE", 'N', 21},
                    {"DAY", 'D', 8},
                    {"X", 'N', 6, 2}},
                   {{"-2147483648", "51947229509", "-2147483649", "1", "20240305", "1.50"},
                    {"2147483647", "12", "", "99999999999999999999", "", ""},
                    {"", "", "", "", "09991231", ""}}));
  EXPECT_EQ(ExportTableToCsv(*table, folder.Path("t.csv"), true), "");
  EXPECT_EQ(folder.Read("t.csvt"),
            "\"Integer\",\"Integer64\",\"Integer64\",\"Integer64\",\"Date\",\"Real\"\n");
  // Dates are written with hyphens and numbers without the zeros that merely fill their decimals,
  // so 1.50 becomes 1.5. Missing cells leave nothing between the commas.
  EXPECT_EQ(folder.Read("t.csv"),
            "SMALL,ALAND,NEGATIVE,HUGE,DAY,X\n"
            "-2147483648,51947229509,-2147483649,1,2024-03-05,1.5\n"
            "2147483647,12,,99999999999999999999,,\n"
            ",,,,0999-12-31,\n");
}

TEST_F(TableWriting, CsvWritesEveryDigitThatTheFieldOfAFileHolds) {
  // More digits than a double or 64 bits hold, which the table keeps as the file's.
  OpenDbf(DbfBytes({{"BIG", 'N', 20}, {"R", 'N', 22, 1}},
                   {{"99999999999999999999", "1234567890123456789.1"},
                    {"-9223372036854775809", "-0.0"},
                    {"*", "1e3"},
                    {"7", "  12.50"}}));
  // Numbers given since hold more digits than their field, and no more than read back as them.
  table->Column(1).SetCells(std::vector{0.0, 0.0, 0x1p64, 1.0 / 3}, {false, false, false, false},
                            {false, false, true, true});
  // The last list given to SetCells picks the records that take a new value, here the third and
  // fourth. The first two keep the digits of the file. 2 to the power of 64 is written as
  // 18446744073709552000.0, which is enough to read back as the same double.
  EXPECT_EQ(ExportTableToCsv(*table, folder.Path("t.csv"), true), "");
  EXPECT_EQ(folder.Read("t.csv"),
            "BIG,R\n99999999999999999999,1234567890123456789.1\n-9223372036854775809,0.0\n"
            ",18446744073709552000.0\n7,0.3333333333333333\n");
}

TEST_F(TableWriting, CsvWritesTheDigitsOfWholeNumbersBeyond64BitsThatTheTableKeeps) {
  // The first number is one below the range of 64 bits and the last is 2 to the power of 64. Their
  // digits have to survive being sorted into periods, where BIG becomes one column for each year,
  // and the asterisk becomes a missing cell.
  ASSERT_EQ(OpenPair(DbfBytes({{"ID", 'N', 2}}, {{"5"}, {"1"}}),
                     DbfBytes({{"TIME", 'N', 4}, {"ID", 'N', 2}, {"BIG", 'N', 20}},
                              {{"2001", "5", "-9223372036854775809"},
                               {"2002", "5", "*"},
                               {"2001", "1", "9223372036854775807"},
                               {"2002", "1", "18446744073709551616"}}),
                     {0, 1, 0}),
            "");
  EXPECT_EQ(ExportTableToCsv(*table, folder.Path("t.csv"), true), "");
  EXPECT_EQ(folder.Read("t.csv"),
            "ID,BIG_2001,BIG_2002\n5,-9223372036854775809,\n"
            "1,9223372036854775807,18446744073709551616\n");
}

TEST_F(TableWriting, CsvExportSaysWhyItCannotBegin) {
  OpenDbf(SpaceBytes());
  // The folder "none" does not exist, so the file cannot be created. As there is nothing to
  // replace, the message speaks of creating and not of overwriting.
  const wxString missing = folder.Path("none/t.csv");
  EXPECT_EQ(
      ExportTableToCsv(*table, missing, true),
      "Unable to create CSV file.\nProblem opening \"" + missing + "\": No such file or directory");

  const wxString path = folder.Write("t.csv", "old");
  // The old file can now be read but not written. The export has to notice that before it touches
  // the contents, which are checked below.
  std::filesystem::permissions(GenUtils::NativePath(path), std::filesystem::perms::owner_read);
  EXPECT_EQ(ExportTableToCsv(*table, path, true),
            "Unable to overwrite t.csv\nProblem opening \"" + path + "\": Permission denied");
  EXPECT_EQ(folder.Read("t.csv"), "old");

  // A disk that fills up on the way.
  std::filesystem::permissions(GenUtils::NativePath(path), std::filesystem::perms::owner_all);
  // The permissions are given back first, so that this failure comes while writing and not on
  // opening. The disk keeps failing until the end of the test.
  const FailingDisk disk(1);
  EXPECT_THAT(ExportTableToCsv(*table, path, true).utf8_string(),
              testing::StartsWith("Unable to overwrite t.csv\nProblem writing \"" +
                                  path.utf8_string() + "\": "));
}

}  // namespace

// Merged texts may need more bytes in the table's encoding than in the file they came from. The
// save widens M from 4 to 8, and the column must learn of it through MarkSaved, or the text typed
// afterwards would be cut at 4. This holds for a single table and for the space table of a pair.
TEST_F(TableWriting, AFieldThatASaveWidensForMergedTextsIsTheOneThatTypingFills) {
  // éééé of a file in ISO-8859-1, four bytes there and eight in the UTF-8 of the table.
  const std::string latin1 = "\xE9\xE9\xE9\xE9";
  const std::string utf8 = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  for (const bool pair : {false, true}) {
    SCOPED_TRACE(pair ? "a pair" : "a table");
    // Makes the table UTF-8, while the header of the other file names ISO-8859-1. The merge has to
    // convert between the two.
    folder.Write("t.cpg", "UTF-8");
    if (pair) {
      ASSERT_EQ(OpenPair(), "");
    } else {
      OpenDbf(SpaceBytes());
    }
    std::string bytes = DbfBytes({{"ID", 'N', 3}, {"M", 'C', 4}}, {{"20", latin1}, {"10", "ab"}});
    bytes[29] = static_cast<char>(kLatin1LanguageDriver);
    const DbfFileReader other(folder.Write("other.dbf", bytes));
    const MergedField merged[] = {{1, "M"}};
    ASSERT_TRUE(MergeTable(*table, other, merged, std::array{0, 1}, error)) << error;
    DbfColContainer& column = table->Column(table->FindColId("M"));
    // The merge itself already gives the whole text, though it is longer than the 4 bytes of the
    // field it came from. It is the save that settles the new width.
    ASSERT_EQ(column.GetValueText(0, 0), utf8);

    StagedFiles files;
    DbfGridTableBase::Written written =
        pair ? table->WriteToSpaceTimeDbf(files, folder.Path("s.dbf"), folder.Path("s_time.dbf"))
             : table->WriteToDbf(files, folder.Path("s.dbf"));
    ASSERT_TRUE(files.Commit()) << files.Error();
    table->MarkSaved(folder.Path("s.dbf"), folder.Path("s_time.dbf"), std::move(written));
    const GdalLayer read = ReadWithGdal(folder.Path("s.dbf"));
    EXPECT_EQ(read.Cell(0, "M"), utf8);
    EXPECT_EQ(read.Field("M").width, 8);
    EXPECT_EQ(column.Properties().field_len, 8);

    // As much as the saved field holds, without a word.
    RecordedMessages messages;
    // Typed into the record that held ab. The recorder is created just before, so a notice from
    // the merge or the save would not be counted here.
    column.SetCellText(1, 0, wxString::FromUTF8(utf8));
    EXPECT_THAT(messages.Take(), testing::IsEmpty());
    EXPECT_EQ(column.GetValueText(1, 0), utf8);
  }
}
