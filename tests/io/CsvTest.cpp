#include <gmock/gmock.h>

#include "io/CsvGrammar.h"
#include "io/CsvReader.h"
#include "support/TempFolder.h"

using testing::ElementsAre;

namespace {

using Texts = std::vector<std::string>;

std::optional<Texts> Parsed(std::string_view line) {
  CsvGrammar grammar;
  if (!grammar.Parse(line)) return std::nullopt;
  return Texts(grammar.Fields().begin(), grammar.Fields().end());
}

CsvTable Column(std::initializer_list<std::string_view> cells) {
  CsvTable table(1);
  for (const std::string_view cell : cells) table.AppendRow({&cell, 1});
  return table;
}

TEST(CsvGrammar, SplitsLines) {
  const std::pair<const char*, Texts> cases[] = {
      {"a,,b", {"a", "", "b"}},
      {"a,b,", {"a", "b", ""}},
      {"  ", {""}},
      {"  x  ,\ty z", {"x  ", "y z"}},
      {R"("x,y","a""b","")", {"x,y", "a\"b", ""}},
      {R"( "  a " , """" )", {"a ", "\""}},
      {R"("New York, NY","5"" tall, ")", {"New York, NY", "5\" tall, "}},
      {"caf\xC3\xA9,\"\xE2\x82\xAC, \xF0\x9F\x8C\x8D\"",
       {"caf\xC3\xA9", "\xE2\x82\xAC, \xF0\x9F\x8C\x8D"}},
  };
  for (const auto& [line, fields] : cases) EXPECT_EQ(Parsed(line), fields) << line;

  // The column of the first character that cannot be read, and the byte when it is no UTF-8.
  const struct {
    const char* line;
    int column;
    int byte;
  } broken[] = {
      {"\"\xE9\"", 2, 0xE9},
      {"caf\xC3", 4, 0xC3},
      {"\xC3\xA9\xC0\xAF", 2, 0xC0},
      {"x\xED\xA0\x80", 2, 0xED},
      {"\xF4\x90\x80\x80", 1, 0xF4},
      {"\xFF", 1, 0xFF},
      {"a\"b", 2, -1},
      {R"("a"b)", 4, -1},
      {R"("a" "b")", 5, -1},
      {R"("a)", 3, -1},
      {R"(""")", 4, -1},
  };
  for (const auto& [line, column, byte] : broken) {
    SCOPED_TRACE(line);
    CsvGrammar grammar;
    EXPECT_FALSE(grammar.Parse(line));
    EXPECT_EQ(grammar.ErrorColumn(), column);
    EXPECT_EQ(grammar.ErrorByte(), byte < 0 ? std::nullopt : std::optional<unsigned char>(byte));
  }
}

TEST(CsvGrammar, QuotesOnlyCommasAndQuotes) {
  EXPECT_EQ(FormatCsvRow(Texts{"a", "b,c", "x\"y", " d", ""}), R"(a,"b,c","x""y", d,)");
  EXPECT_EQ(FormatCsvRow(Texts{"a\nb", "\r"}), "\"a\nb\",\"\r\"");
}

TEST(CsvReader, ReadsAnyLineEndsAndSkipsEmptyLines) {
  // The long one puts a CR at the end of the first block that is read.
  const std::string long_cell(16384 - 7, 'x');
  const TempFolder folder;
  for (const std::string end : {"\n", "\r", "\r\n"}) {
    for (const std::string& last : {end, std::string()}) {
      const wxString path =
          folder.Write("t.csv", "A,B" + end + long_cell + "," + end + end + "3,\"y\"" + last);
      wxString error = "untouched";
      CsvHeader header;
      ASSERT_TRUE(ReadCsvHeader(path, header, error));
      EXPECT_EQ(header.num_records, 3);
      EXPECT_THAT(header.first_line, ElementsAre("A", "B"));

      CsvTable table;
      ASSERT_TRUE(ReadCsvTable(path, table, true, error));
      ASSERT_EQ(table.NumRows(), 2);
      EXPECT_THAT(
          (std::array{table.Cell(0, 0), table.Cell(0, 1), table.Cell(1, 0), table.Cell(1, 1)}),
          ElementsAre(long_cell, "", "3", "y"));
      ASSERT_TRUE(ReadCsvTable(path, table, false, error));
      EXPECT_EQ(table.NumRows(), 3);
      EXPECT_EQ(table.Cell(0, 1), "B");
      EXPECT_EQ(error, "untouched");
    }
  }
}

TEST(CsvReader, NamesWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "First line of CSV is empty"},
      {"\na,b\n", "First line of CSV is empty"},
      {"a\"\n",
       "Problem parsing first line of CSV.\nThe double quote at column 2 is out of place."},
      {"a,b\n1,2\n\n3,4\n\xC3\xA9\xE9,6\n",
       "Problem parsing CSV file line 4.\nThe byte 0xE9 at column 2 is not UTF-8 text."},
      {"a,b\n1,\"2\n", "Problem parsing CSV file line 2.\nA double quote is not closed."},
      {"\xEF\xBB\xBF"
       "a,b\n1,2\"\n",
       "Problem parsing CSV file line 2.\nThe double quote at column 4 is out of place."},
      {"a,b\n1,2\n\n3,4\n  \n",
       "First line of CSV file line has 2 fields, but line 4 has 1 fields.  This is not valid in a "
       "CSV file."},
  };
  const TempFolder folder;
  CsvTable table;
  wxString error;
  for (const auto& [text, message] : cases) {
    for (const bool has_names : {false, true}) {
      EXPECT_FALSE(ReadCsvTable(folder.Write("t.csv", text), table, has_names, error));
      EXPECT_EQ(error, message);
    }
  }
  EXPECT_FALSE(ReadCsvTable(folder.Path("missing.csv"), table, true, error));
  EXPECT_EQ(error, "Unable to open CSV file.");
}

TEST(CsvTable, TurnsColumnsIntoNumbers) {
  std::vector<std::int64_t> integers;
  std::vector<double> reals;
  std::vector<bool> undefined;
  int row = -1;
  ASSERT_TRUE(CsvColumnToInt64(Column({"12 ", " ", "+7"}), 0, integers, undefined, row));
  EXPECT_THAT(integers, ElementsAre(12, 0, 7));
  EXPECT_THAT(undefined, ElementsAre(false, true, false));

  const CsvTable mixed = Column({"", "9223372036854775808", "1.5"});
  EXPECT_FALSE(CsvColumnToInt64(mixed, 0, integers, undefined, row));
  EXPECT_EQ(row, 1);
  ASSERT_TRUE(CsvColumnToDouble(mixed, 0, reals, undefined, row));
  EXPECT_THAT(reals, ElementsAre(0, 0x1p63, 1.5));
  EXPECT_THAT(undefined, ElementsAre(true, false, false));

  EXPECT_FALSE(CsvColumnToDouble(mixed, 1, reals, undefined, row));
  for (const char* text : {"1.5x", "nan", "inf"}) {
    EXPECT_FALSE(CsvColumnToDouble(Column({text}), 0, reals, undefined, row)) << text;
  }
}

}  // namespace
