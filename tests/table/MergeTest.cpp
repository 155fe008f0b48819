/*
 * Checks the merging of fields from a DBF file into an open table by a key. MatchMergeKeys comes
 * first and gives, for each record of the file, the index of the observation with the same key;
 * MergeTable then takes that list and places the chosen fields by it as new columns. Keys must be
 * present, unique and of the same type, and both sides must hold the same set. A refusal is told
 * by an empty or false result and a text in the error argument, and a refused merge leaves the
 * table as it was.
 */
#include <numeric>

#include "table/TableMerge.h"
#include "table/TableTest.h"

namespace {

using testing::ElementsAre;

// The keys of its table are out of order, so values merged by position instead of by key end up in
// the wrong rows.
class Merge : public TableTest {
 protected:
  /// The table's ID is 3, 1, 2, and its V 5, undefined, 7.
  Merge() {
    OpenDbf(DbfBytes({{"ID", 'N', 2}, {"V", 'N', 3}}, {{"3", "5"}, {"1", ""}, {"2", "7"}}));
  }

  /// A file of ID, X (reals) and DAY, records in the order of `ids`.
  DbfFileReader File(const std::vector<std::string>& ids) {
    std::vector<RowBytes> rows;
    for (const std::string& id : ids) {
      const int k = std::stoi(id);
      // The other cells derive from the ID, so a misplaced record shows: ID 3 gives 30.5 and
      // 20010103. An ID must be a single digit for the date to keep eight characters, while a
      // blank before it is skipped by stoi and stays in the key.
      rows.push_back({id, std::to_string(k * 10) + ".5", "2001010" + std::to_string(k)});
    }
    return DbfFileReader(folder.Write(
        "other.dbf", DbfBytes({{"ID", 'N', 3}, {"X", 'N', 6, 1}, {"DAY", 'D', 8}}, rows)));
  }

  // Both keys are called "ID" in messages, whichever column and field are chosen.
  std::optional<std::vector<int>> Match(const DbfFileReader& file, int col = 0, int field = 0) {
    return MatchMergeKeys(*table, col, "ID", file, field, "ID", error);
  }

  wxString error;
};

TEST_F(Merge, FollowsTheKeysAndLeavesTheKeyColumnAlone) {
  const std::vector<bool> undefined_before = table->Column(1).GetUndefined();
  std::ignore = table->Column(0).GetDoubleVec();  // A key that has been read as numbers before.

  // The blank before 2 fills the field, as a trimmed key would not.
  const DbfFileReader file = File({"1", " 2", "3"});
  const std::optional<std::vector<int>> obs_of_record = Match(file);
  ASSERT_TRUE(obs_of_record) << error;
  // The table holds 3, 1, 2, so the file's key 1 belongs to observation 1, key 2 to observation 2
  // and key 3 to observation 0.
  EXPECT_THAT(*obs_of_record, ElementsAre(1, 2, 0));

  // Pairs the index of a field in the file with the name its column gets in the table.
  const MergedField fields[] = {{1, "X"}, {2, "DAY"}};
  ASSERT_TRUE(MergeTable(*table, file, fields, *obs_of_record, error)) << error;
  EXPECT_THAT(Labels(), ElementsAre("ID", "V", "X", "DAY"));
  // Row 0 has ID 3 and so takes 30.5 from the file's last record.
  EXPECT_THAT(Shown(2), ElementsAre("30.5", "10.5", "20.5"));
  EXPECT_THAT(Shown(3), ElementsAre("2001 01 03", "2001 01 01", "2001 01 02"));
  EXPECT_THAT(table->Column(3).GetUndefined(), ElementsAre(false, false, false));
  EXPECT_EQ(table->Column(1).GetUndefined(), undefined_before);
  EXPECT_TRUE(table->ChangedSinceLastSave());
}

TEST_F(Merge, RefusesKeysThatAreMissingNamingTheirRecords) {
  const std::string beyond = "12345678901234567890";
  // A line with a blank is a missing key in the table; in the file, an empty cell, one of blanks
  // only, or asterisks in a number field are. Where both sides lack a key, as in the first case,
  // the message is about the table, and it counts records from 1.
  const struct {
    std::string table;
    FieldBytes field;
    std::vector<std::string> cells;
    const char* error;
  } cases[] = {
      {"5\n \n7",
       {"K", 'N', 4},
       {"7", "", "5"},
       "Chosen table merge key field K has no value in record 2."},
      {"5\n6\n7",
       {"K", 'N', 4},
       {"7", "****", "5"},
       "Chosen DBF merge key field K has no value in record 2."},
      {"5\n6\n7",
       {"K", 'N', 4},
       {"", "6", ""},
       "Chosen DBF merge key field K has no value in records 1 and 3."},
      {"a\n \nc",
       {"K", 'C', 2},
       {"c", "", "a"},
       "Chosen table merge key field K has no value in record 2."},
      {"a\nb\nc",
       {"K", 'C', 2},
       {"c", "b", "  "},
       "Chosen DBF merge key field K has no value in record 3."},
  };
  for (const auto& [csv, field, cells, message] : cases) {
    SCOPED_TRACE(csv);
    OpenCsv(csv, {"K"});
    std::vector<RowBytes> rows;
    for (const std::string& cell : cells) rows.push_back({cell});
    const DbfFileReader file(folder.Write("keys.dbf", DbfBytes({field}, rows)));
    error.clear();
    EXPECT_FALSE(MatchMergeKeys(*table, 0, "K", file, 0, "K", error));
    // Only the start is compared, so the message may go on after the record numbers.
    EXPECT_THAT(error.utf8_string(), testing::StartsWith(message));
  }

  // Whole numbers that 64 bits cannot hold are told apart from repeated ones.
  const std::vector<RowBytes> big = {{beyond}, {"-" + std::string(19, '9')}, {"2"}};
  OpenDbf(DbfBytes({{"K", 'N', 20}}, big));
  const DbfFileReader file(folder.Write("keys.dbf", DbfBytes({{"K", 'N', 20}}, big)));
  EXPECT_FALSE(MatchMergeKeys(*table, 0, "K", file, 0, "K", error));
  EXPECT_EQ(error,
            "Chosen table merge key field K holds a whole number beyond what 64 bits can "
            "hold in records 1 and 2: " +
                beyond + ".");
}

TEST_F(Merge, MatchesKeysByWhatTheCellsHoldHoweverTheFileWritesThem) {
  // Each file holds the table's two keys in reverse order, so every case must give 1, 0. The
  // spellings differ in the encoding of a letter, in leading or trailing zeros, in blanks, and in
  // the sign of zero.
  const struct {
    std::string csv;
    FieldBytes field;
    std::vector<std::string> cells;
  } cases[] = {
      {"\"caf\xC3\xA9\"\n\"b\"", {"K", 'C', 4}, {"b", "caf\xE9"}},
      {"1001\n2", {"K", 'N', 5}, {"00002", "01001"}},
      {"1.5\n-2.25", {"K", 'N', 7, 3}, {"-2.250", " 1.500"}},
      {"-0.0\n1.5", {"K", 'N', 5, 1}, {"  1.5", "  0.0"}},
  };
  for (const auto& [csv, field, cells] : cases) {
    SCOPED_TRACE(csv);
    OpenCsv(csv, {"K"});
    std::vector<RowBytes> rows;
    for (const std::string& cell : cells) rows.push_back({cell});
    const DbfFileReader file(folder.Write("keys.dbf", DbfBytes({field}, rows)));
    const std::optional<std::vector<int>> obs_of_record =
        MatchMergeKeys(*table, 0, "K", file, 0, "K", error);
    ASSERT_TRUE(obs_of_record) << error;
    EXPECT_THAT(*obs_of_record, ElementsAre(1, 0));
  }
}

TEST_F(Merge, TakesTextsInTheCodePageOfTheirFile) {
  const std::string moscow = "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0";
  const std::string hedgehog = "\xD1\x91\xD0\xB6";
  OpenCsv("\"" + moscow + "\"\n\"" + hedgehog + "\"", {"K"});
  // Written before the reader is made for keys.dbf, which needs the code page for field names as
  // well as for cells.
  folder.Write("keys.cpg", "CP1251");
  const DbfFileReader file(folder.Write(
      "keys.dbf", DbfBytes({{"K", 'C', 6}, {"\xC8\xCC\xDF", 'C', 3}},
                           {{"\xB8\xE6", "\xE0"}, {"\xCC\xEE\xF1\xEA\xE2\xE0", "\xE1"}})));
  const std::optional<std::vector<int>> obs_of_record =
      MatchMergeKeys(*table, 0, "K", file, 0, "K", error);
  ASSERT_TRUE(obs_of_record) << error;
  // The file's first record, B8 E6 in CP1251, is the table's second text, so the order is
  // reversed.
  EXPECT_THAT(*obs_of_record, ElementsAre(1, 0));
  EXPECT_EQ(file.GetFieldDesc(1).name, wxString::FromUTF8("\xD0\x98\xD0\x9C\xD0\xAF"));

  const MergedField fields[] = {{1, "LETTER"}};
  ASSERT_TRUE(MergeTable(*table, file, fields, *obs_of_record, error)) << error;
  // The one-letter cells keep the two blanks that fill their field of three bytes in front of the
  // letter. Row 0 takes its letter from the file's second record.
  EXPECT_THAT(Shown(1), ElementsAre("  \xD0\xB1", "  \xD0\xB0"));
}

// Near 1.2e18 neighbouring doubles are 256 apart, so keys that differ by 0.1 would look like
// duplicates if they were compared as doubles.
TEST_F(Merge, MatchesRealKeysByTheDigitsThatTheirFieldsHold) {
  // More digits than a double holds, which would make all of them one number.
  OpenDbf(DbfBytes({{"K", 'N', 21, 1}}, {{"1234567890123456789.0"},
                                         {"1234567890123456789.1"},
                                         {"1234567890123456789.2"},
                                         {"-0.0"},
                                         {"1.5e0"}}));
  const DbfFileReader file(
      folder.Write("keys.dbf", DbfBytes({{"K", 'N', 23, 2}}, {{"   0.00"},
                                                              {"01234567890123456789.20"},
                                                              {"1234567890123456789.1"},
                                                              {"1.50"},
                                                              {"1234567890123456789"}})));
  const std::optional<std::vector<int>> obs_of_record =
      MatchMergeKeys(*table, 0, "K", file, 0, "K", error);
  ASSERT_TRUE(obs_of_record) << error;
  // By value, 0.00 is the table's -0.0 at 3, the key ending in 9.20 is the one ending in 9.2 at 2,
  // 1.50 is 1.5e0 at 4, and the whole number without a point is the one ending in 9.0 at 0.
  EXPECT_THAT(*obs_of_record, ElementsAre(3, 2, 1, 4, 0));
}

TEST_F(Merge, MatchesARealKeyComputedSinceOpeningAtWhatItsFieldStores) {
  OpenDbf(DbfBytes({{"K", 'N', 6, 3}}, {{"9.000"}, {"1.000"}}));
  // Shown, and saved, as 0.300.
  const double computed[] = {0.1 + 0.2, 1.0};
  table->Column(0).SetFromDoubleVec(computed, 0);
  const DbfFileReader file(
      folder.Write("keys.dbf", DbfBytes({{"K", 'N', 6, 3}}, {{"1.000"}, {"0.300"}})));
  const std::optional<std::vector<int>> obs_of_record =
      MatchMergeKeys(*table, 0, "K", file, 0, "K", error);
  ASSERT_TRUE(obs_of_record) << error;
  EXPECT_THAT(*obs_of_record, ElementsAre(1, 0));
}

TEST_F(Merge, RefusesKeysThatDoNotMatchOneToOne) {
  // The table's keys are 3, 1 and 2. The first case has a key the table lacks, the next two repeat
  // one, and the last two set the whole numbers of ID against the file's reals and dates.
  const struct {
    std::vector<std::string> file_ids;
    int col;
    int field;
    const char* error;
  } cases[] = {
      {{"1", "2", "4"}, 0, 0, "The set of values in the two chosen key fields do not match"},
      {{"1", "2", "2"}, 0, 0, "Chosen DBF merge key field ID contains duplicate values."},
      // A repeated key that the table lacks is a repetition all the same.
      {{"4", "4", "1"}, 0, 0, "Chosen DBF merge key field ID contains duplicate values."},
      {{"1", "2", "3"}, 0, 1, "Chosen merge key field ID and ID are not of the same type."},
      {{"1", "2", "3"}, 0, 2, "are not of the same type"},
  };
  for (const auto& [file_ids, col, field, message] : cases) {
    // The text is shared by all cases, and one left from the case before could satisfy the check.
    error.clear();
    EXPECT_FALSE(Match(File(file_ids), col, field));
    EXPECT_THAT(error.utf8_string(), testing::HasSubstr(message));
  }

  // This overload takes the keys themselves, without a table or a file.
  const std::string repeated[] = {"1", "1"};
  const std::string other[] = {"1", "2"};
  EXPECT_FALSE(MatchMergeKeys(repeated, "K", other, "L", error));
  EXPECT_EQ(error,
            "Chosen table merge key field K contains duplicate values. Key fields must "
            "contain all unique values.");
}

TEST_F(Merge, TakesATextFieldWiderThan255BytesWhole) {
  const std::string wide(300, 'w');
  const std::string middle(300, 'm');
  std::string last(300, 'a');
  // The last character differs from the rest, so a text cut short or put together wrongly cannot
  // pass as whole.
  last.back() = 'z';
  // A DBF field descriptor has one byte for the length, so a wider text field keeps the high byte
  // where the decimals go: 1 * 256 + 44 = 300.
  const DbfFileReader file(folder.Write(
      "wide.dbf",
      DbfBytes({{"LONG", 'C', 300, 1}, {"N", 'N', 2}}, {{wide, "1"}, {middle, "2"}, {last, "3"}})));
  const MergedField fields[] = {{0, "LONG"}};
  // The list of observations is given directly, as this test needs no key.
  ASSERT_TRUE(MergeTable(*table, file, fields, std::array{0, 1, 2}, error)) << error;
  EXPECT_EQ(table->Column(2).Properties().field_len, 300);
  EXPECT_THAT(Shown(2), ElementsAre(wide, middle, last));
}

TEST_F(Merge, InsertsNothingWhenAColumnCannotBeMade) {
  const DbfFileReader file = File({"1", "2", "3"});
  // "v" clashes with the table's V, as names are compared without regard to case. X could be made,
  // but must not be inserted when a later field is refused.
  const MergedField taken[] = {{1, "X"}, {2, "v"}};
  EXPECT_FALSE(MergeTable(*table, file, taken, {}, error));
  EXPECT_EQ(error, "\"v\" cannot name a column of the table.");

  const MergedField fields[] = {{1, "X"}};
  EXPECT_FALSE(
      MergeTable(*table, DbfFileReader(folder.Write("bad.dbf", "nonsense")), fields, {}, error));
  EXPECT_EQ(error, "There was a problem reading the DBF file.");
  EXPECT_THAT(Labels(), ElementsAre("ID", "V"));
  EXPECT_FALSE(table->ChangedSinceLastSave());
}

// The keys run in opposite directions, so searching the list from its start for each key would
// take about 5 * 10^11 comparisons. Matching must not grow with the square of the number of rows.
TEST(MergeKeys, MatchAMillionKeysInAnyOrder) {
  constexpr int kRows = 1'000'000;
  std::vector<std::string> table_keys;
  std::vector<std::string> file_keys;
  for (int i = 0; i < kRows; ++i) {
    table_keys.push_back(std::to_string(i));
    file_keys.push_back(std::to_string(kRows - 1 - i));
  }
  wxString error;
  const std::optional<std::vector<int>> obs =
      MatchMergeKeys(table_keys, "K", file_keys, "K", error);
  ASSERT_TRUE(obs) << error;
  // The file's first key is 999999, which is the table's last observation.
  EXPECT_EQ(obs->front(), kRows - 1);
  EXPECT_EQ(obs->back(), 0);
}

}  // namespace
