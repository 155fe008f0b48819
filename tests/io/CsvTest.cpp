/*
 * Checks how CSV text becomes fields, rows and numbers, and how rows are written back as text. The
 * tests of the grammar feed it single records and look at fields, quote flags and failures. The
 * tests of the reader write small files into a TempFolder, run ReadCsvHeader and ReadCsvTable on
 * them, and compare cells or error texts. The last test turns columns of tables built in memory
 * into integers and reals. Error texts are mostly compared whole, so a change of wording in the
 * reader has to be made here too.
 */
#include <filesystem>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "io/CsvGrammar.h"
#include "io/CsvReader.h"
#include "support/TempFolder.h"
#include "util/FileNames.h"

using testing::ElementsAre;

namespace {

using Texts = std::vector<std::string>;

// Copies the fields into strings of its own, so that the result depends neither on the local
// grammar nor on the line. A line that fails to parse gives nullopt, which is unequal to any
// expected list of fields.
std::optional<Texts> Parsed(std::string_view line) {
  CsvGrammar grammar;
  if (!grammar.Parse(line)) return std::nullopt;
  return Texts(grammar.Fields().begin(), grammar.Fields().end());
}

// Builds a table of one column, a row per cell. The address of the cell and the count 1 make up
// the row, so the table's width of 1 has to match.
CsvTable Column(std::initializer_list<std::string_view> cells) {
  CsvTable table(1);
  for (const std::string_view cell : cells) table.AppendRow({&cell, 1});
  return table;
}

TEST(CsvGrammar, SplitsLines) {
  // Blanks before a field are dropped, but blanks after an unquoted one belong to it: "  x  "
  // gives "x  ". Around a quoted field both are dropped, and those within the quotes stay. A line
  // of two blanks is one empty field rather than no field.
  const std::pair<std::string_view, Texts> cases[] = {
      {"a,,b", {"a", "", "b"}},
      {"a,b,", {"a", "b", ""}},
      {"  ", {""}},
      {"  x  ,\ty z", {"x  ", "y z"}},
      {R"("x,y","a""b","")", {"x,y", "a\"b", ""}},
      {R"( "  a " , """" )", {"  a ", "\""}},
      {R"("New York, NY","5"" tall, ")", {"New York, NY", "5\" tall, "}},
      {"\"a\nb\",\"\r\n\"", {"a\nb", "\r\n"}},
      {"caf\xC3\xA9,\"\xE2\x82\xAC, \xF0\x9F\x8C\x8D\"",
       {"caf\xC3\xA9", "\xE2\x82\xAC, \xF0\x9F\x8C\x8D"}},
  };
  for (const auto& [line, fields] : cases) EXPECT_EQ(Parsed(line), fields) << line;

  CsvGrammar grammar;
  ASSERT_TRUE(grammar.Parse(R"(1,"2", "x" ,y)"));
  // The third field counts as quoted although blanks surround its quotes.
  EXPECT_THAT(grammar.Quoted(), ElementsAre(false, true, true, false));
  // Beyond the fields wanted, the rest are only counted.
  ASSERT_TRUE(grammar.Parse("a,\"b\",c,d", 2));
  // With 2 fields wanted, "c" and "d" are not kept, yet NumFields still gives the 4 that the
  // record has.
  EXPECT_THAT(grammar.Fields(), ElementsAre("a", "b"));
  EXPECT_EQ(grammar.NumFields(), 4u);
}

TEST(CsvGrammar, SaysWhereARecordStopsMakingSense) {
  using Kind = CsvGrammar::Failure::Kind;
  // Offsets count bytes from 0, fields from 1. In "a,x\xED\xA0\x80" the bad sequence starts at
  // byte 3, in field 2. An unclosed quote is reported where it opens, not where the text ends: in
  // three quotes in a row the last two stand for one quote character, so the one at byte 0 is left
  // open. Texts with a zero byte give their length, as a string_view made from the bare literal
  // would end at that byte.
  const struct {
    std::string_view line;
    std::size_t offset;
    int field;
    Kind kind;
  } broken[] = {
      {"\"\xE9\"", 1, 1, Kind::not_utf8},         {"caf\xC3", 3, 1, Kind::not_utf8},
      {"\xC3\xA9\xC0\xAF", 2, 1, Kind::not_utf8}, {"a,x\xED\xA0\x80", 3, 2, Kind::not_utf8},
      {"\xF4\x90\x80\x80", 0, 1, Kind::not_utf8}, {"\xFF", 0, 1, Kind::not_utf8},
      {{"1,x\0y", 5}, 3, 2, Kind::zero_byte},     {{"1,\"x\0\"", 6}, 4, 2, Kind::zero_byte},
      {"a\"b", 1, 1, Kind::stray_quote},          {R"(a,"a" "b")", 6, 2, Kind::stray_quote},
      {R"("a"b)", 3, 1, Kind::after_quote},       {"a,\"x\ny", 2, 2, Kind::unclosed_quote},
      {R"(""")", 0, 1, Kind::unclosed_quote},
  };
  for (const auto& [line, offset, field, kind] : broken) {
    SCOPED_TRACE(line);
    CsvGrammar grammar;
    EXPECT_FALSE(grammar.Parse(line));
    const CsvGrammar::Failure failure = grammar.GetFailure();
    EXPECT_EQ(failure.offset, offset);
    EXPECT_EQ(failure.field, field);
    EXPECT_EQ(failure.kind, kind);
    // The cast matters where char is signed: 0xE9 would otherwise be compared as -23.
    EXPECT_EQ(failure.byte, static_cast<unsigned char>(line[offset]));
  }
}

TEST(CsvGrammar, QuotesWhatWouldNotReadBackAsItIs) {
  // " d" needs quotes because the grammar drops blanks before an unquoted field, so the text would
  // come back as "d".
  EXPECT_EQ(FormatCsvRow(Texts{"a", "b,c", "x\"y", " d", ""}), R"(a,"b,c","x""y"," d",)");
  // A lone CR needs quotes as much as LF does, since the reader ends a line at either.
  EXPECT_EQ(FormatCsvRow(Texts{"a\nb", "\r"}), "\"a\nb\",\"\r\"");
  // The flags ask for quotes where the text alone needs none, which keeps "01" and the empty field
  // marked as quoted.
  EXPECT_EQ(FormatCsvRow(Texts{"1", "01", ""}, {false, true, true}), R"(1,"01","")");
  // Else an empty line, which is no record.
  EXPECT_EQ(FormatCsvRow(Texts{""}), R"("")");
  // The comma already keeps this line from being empty, so neither field needs quotes.
  EXPECT_EQ(FormatCsvRow(Texts{"", ""}), ",");
}

TEST(CsvReader, ReadsAnyLineEndsAndSkipsEmptyLines) {
  const TempFolder folder;
  // With CRLF, 2 + 3 + 2 bytes come before the long cell, which has 16384 - 7 - 2 = 16375, and the
  // comma makes it 16383. The CR is then byte 16384 and its LF opens the next block. A reader that
  // forgot the CR there would see two line ends for one.
  for (const std::string end : {"\n", "\r", "\r\n"}) {
    // The long one puts a CR at the end of the first block that is read.
    const std::string long_cell(16384 - 7 - end.size(), 'x');
    // The last line has to be read whether or not a line end follows it.
    for (const std::string& last : {end, std::string()}) {
      // Empty lines stand at the start, between the rows and inside a quoted field. The first two
      // kinds are skipped, while the third is part of the cell and must come back with its line
      // ends unchanged.
      const wxString path = folder.Write("t.csv", end + "A,B" + end + long_cell + "," + end + end +
                                                      "3,\"  y" + end + end + "z \"" + last);
      // Reading that succeeds must leave the error text as it was, which the last check of the
      // loop confirms.
      wxString error = "untouched";
      CsvHeader header;
      ASSERT_TRUE(ReadCsvHeader(path, header, error));
      EXPECT_THAT(header.first_line, ElementsAre("A", "B"));

      CsvTable table;
      std::vector<std::string> names;
      ASSERT_TRUE(ReadCsvTable(path, table, true, error, &names));
      EXPECT_THAT(names, ElementsAre("A", "B"));
      ASSERT_EQ(table.NumRows(), 2);
      EXPECT_THAT(
          (std::array{table.Cell(0, 0), table.Cell(0, 1), table.Cell(1, 0), table.Cell(1, 1)}),
          ElementsAre(long_cell, "", "3", "  y" + end + end + "z "));
      EXPECT_FALSE(table.IsQuoted(0));
      // An empty cell holds nothing that quotes could mark.
      EXPECT_TRUE(table.IsQuoted(1));
      // The same table is read into again. Without names the line "A,B" becomes a row, so there
      // are 3 rows; had the new rows been added to the old ones, there would be 5.
      ASSERT_TRUE(ReadCsvTable(path, table, false, error));
      EXPECT_EQ(table.NumRows(), 3);
      EXPECT_EQ(table.Cell(0, 1), "B");
      EXPECT_EQ(error, "untouched");
    }
  }
}

TEST(CsvReader, NamesTheLineTheFieldAndTheByteOfWhatIsWrong) {
  // The name is one byte longer than what is shown of it, so the message cuts it to
  // kShownFieldBytes and puts an ellipsis, three bytes in UTF-8, after it.
  const std::string long_name = "a," + std::string(kShownFieldBytes + 1, 'n') + "\n1,2\"\n";
  const std::string shown_name = std::string(kShownFieldBytes, 'n') + "\xE2\x80\xA6";
  // This wording and the one for tabs serve the files whose first line gives the separator away.
  // Cases where the second line does so spell out their message.
  const std::string kSemicolons =
      "The CSV file separates its fields by \";\", not by \",\", as its first line shows. Please "
      "save it with its fields separated by commas, and a point before the decimals of its "
      "numbers.";
  const std::string kTabs =
      "The CSV file separates its fields by tabs, not by \",\", as its first line shows. Please "
      "save it with its fields separated by commas, and a point before the decimals of its "
      "numbers.";
  const struct {
    std::string_view text;
    bool has_names;
    std::string message;
  } cases[] = {
      {"", false, "First line of CSV is empty"},
      {"\n\r\n", false, "First line of CSV is empty"},
      {"\na\"\n", false,
       "Problem parsing first line of CSV.\nThe double quote at byte 2 of line 2, in field 1, is "
       "out of place."},
      {"\"a\nb\",\"c\n\xE9\"\n", false,
       "Problem parsing first line of CSV.\nThe byte 0xE9 at byte 1 of line 3, in field 2, is not "
       "UTF-8 text."},
      {"A,B\n\n\n\xC3\xA9,x\xE9\n", true,
       "Problem parsing CSV file line 4.\nThe byte 0xE9 at byte 5 of the line, in field 2 (B), is "
       "not UTF-8 text."},
      {"A,B\n\n\n\xC3\xA9,x\xE9\n", false,
       "Problem parsing CSV file line 4.\nThe byte 0xE9 at byte 5 of the line, in field 2, is not "
       "UTF-8 text."},
      {{"a,b\n1,x\0y\n", 10},
       true,
       "Problem parsing CSV file line 2.\nThe byte 0x00 at byte 4 of the line, in field 2 (b), is "
       "not text."},
      {"a,b\n\"1\n\n2\",\"x\" y\n", false,
       "Problem parsing CSV file line 4.\nThe text at byte 8 of the line, in field 2, follows a "
       "closing double quote."},
      {"a,b\n1,\"2\n3,4\n", false,
       "Problem parsing CSV file line 2.\nThe double quote at byte 3 of the line, in field 2, is "
       "not closed."},
      {"\xEF\xBB\xBF"
       "a,b\n1,2\"\n",
       true,
       "Problem parsing CSV file line 2.\nThe double quote at byte 4 of the line, in field 2 (b), "
       "is out of place."},
      {long_name, true,
       "Problem parsing CSV file line 2.\nThe double quote at byte 4 of the line, in field 2 (" +
           shown_name + "), is out of place."},
      // As spreadsheets write them where the comma marks decimals.
      {"Name;Income;Share\nA;1;0,5\nB;2;1,25\n", true, kSemicolons},
      {"Name;Income\nA;1\nB;2\n", false, kSemicolons},
      {"\"Name\";\"Income, median\"\n\"A\";1\n", true, kSemicolons},
      // As R's write.csv2 writes them, and a spreadsheet with a byte-order mark, CRLF and the line
      // that says which separator it uses.
      {"\"\";\"x\";\"y\"\n\"1\";1;0,5\n", true, kSemicolons},
      {"\xEF\xBB\xBFsep=;\r\nName;Income\r\nA;1\r\n", true, kSemicolons},
      // A comma out of quotes in a name of the first line.
      {"Name;Income, median;Share\nA;1;2\n", true,
       "The CSV file separates its fields by \";\", not by \",\", as its line 2 shows. Please save "
       "it with its fields separated by commas, and a point before the decimals of its numbers."},
      // A comma out of quotes on each line, where the first fault is a quote beside a ";".
      {"Name, Vorname;Wert\n\"M\xC3\xBCller, Hans\";1,5\n", true,
       "The CSV file separates its fields by \";\", not by \",\", as its line 2 shows. Please save "
       "it with its fields separated by commas, and a point before the decimals of its numbers."},
      {"ID;\"Name, Vorname\";Wert, netto\n1;\"M\xC3\xBCller, Hans\";1,5\n", true, kSemicolons},
      {"Name, Vorname\tWert\n\"M\xC3\xBCller, Hans\"\t1,5\n", true,
       "The CSV file separates its fields by tabs, not by \",\", as its line 2 shows. Please save "
       "it with its fields separated by commas, and a point before the decimals of its numbers."},
      // Spreadsheets that separate fields by tabs.
      {"Name\tIncome\tShare\nA\t1\t0.5\n", true, kTabs},
      {"\"Name\"\t\"Income, median\"\nA\t1\n", false, kTabs},
      {"a,b\n1,2\n\n3,4\n  \n", false,
       "First line of CSV file line has 2 fields, but line 5 has 1 fields.  This is not valid in a "
       "CSV file."},
      {"a,b\n1,\"2\n\",3,4,5\n", true,
       "First line of CSV file line has 2 fields, but line 2 has 5 fields.  This is not valid in a "
       "CSV file."},
      {{"\xFF\xFE\0\0a\0\0\0", 8},
       false,
       "The CSV file is UTF-32 (little-endian) text, as its byte-order mark says. Please save it "
       "as UTF-8."},
      {{"\0\0\xFE\xFF\0\0\0a", 8},
       false,
       "The CSV file is UTF-32 (big-endian) text, as its byte-order mark says. Please save it as "
       "UTF-8."},
      {{"\xFF\xFE"
        "a\0",
        4},
       false,
       "The CSV file is UTF-16 (little-endian) text, as its byte-order mark says. Please save it "
       "as UTF-8."},
      {{"\xFE\xFF\0a", 4},
       false,
       "The CSV file is UTF-16 (big-endian) text, as its byte-order mark says. Please save it as "
       "UTF-8."},
  };
  const TempFolder folder;
  CsvTable table;
  wxString error;
  // Table and error are shared by the cases, so a failing call has to replace the message that the
  // case before it left.
  for (const auto& [text, has_names, message] : cases) {
    SCOPED_TRACE(std::string(text));
    EXPECT_FALSE(ReadCsvTable(folder.Write("t.csv", text), table, has_names, error));
    EXPECT_EQ(error.utf8_string(), message);
  }
}

TEST(CsvReader, ReadsSemicolonsAndTabsWithinTheFieldsOfAFileOfCommas) {
  // Counterparts to the files refused for their separator: a semicolon or tab is plain text when a
  // comma separates the fields, when quotes enclose it, or when it first turns up below a heading
  // that has none.
  const struct {
    std::string_view text;
    std::string cell;
  } cases[] = {
      {"A,B\nx;y,1\n", "x;y"},   {"\"a;b\"\n1\n", "1"},  {"NOTE\nred;green\n", "red;green"},
      {"A,B\nx\ty,1\n", "x\ty"}, {"\"a\tb\"\n1\n", "1"},
  };
  const TempFolder folder;
  for (const auto& [text, cell] : cases) {
    SCOPED_TRACE(std::string(text));
    CsvTable table;
    wxString error;
    ASSERT_TRUE(ReadCsvTable(folder.Write("t.csv", text), table, true, error)) << error;
    EXPECT_EQ(table.Cell(0, 0), cell);
  }
}

TEST(CsvReader, SaysWhyAFileCannotBeOpened) {
  const TempFolder folder;
  const wxString missing = folder.Path("missing.csv");
  const wxString pipe = folder.Path("pipe.csv");
  // Nothing writes to this pipe, so a plain blocking open for reading would hang the test instead
  // of failing.
  ASSERT_EQ(mkfifo(GenUtils::NativePath(pipe).c_str(), 0600), 0);
  const std::pair<wxString, const char*> cases[] = {
      {missing, "No such file or directory"},
      {pipe, "Operation not supported"},
  };
  for (const auto& [path, reason] : cases) {
    CsvHeader header;
    wxString error;
    // Both functions give the same reason but start their message differently: "Unable to open"
    // here, "Error: unable to open" for the table.
    EXPECT_FALSE(ReadCsvHeader(path, header, error));
    EXPECT_EQ(error, "Unable to open CSV file.\nProblem opening \"" + path + "\": " + reason);
    // The table is read once the first line has been, so it could be opened before.
    CsvTable table;
    EXPECT_FALSE(ReadCsvTable(path, table, true, error));
    EXPECT_EQ(error,
              "Error: unable to open CSV file.\nProblem opening \"" + path + "\": " + reason);
  }

  // Gone while the question whether its first line holds names was asked.
  const wxString gone = folder.Write("gone.csv", "A,B\n1,2\n");
  CsvHeader header;
  wxString error;
  ASSERT_TRUE(ReadCsvHeader(gone, header, error));
  // ReadCsvHeader has succeeded by now, so ReadCsvTable must notice by itself that the file is
  // gone.
  std::filesystem::remove(GenUtils::NativePath(gone));
  CsvTable table;
  EXPECT_FALSE(ReadCsvTable(gone, table, true, error));
  EXPECT_EQ(error, "Error: unable to open CSV file.\nProblem opening \"" + gone +
                       "\": No such file or directory");
}

TEST(CsvReader, ShowsTheFirstLineAsFarAsThereIsRoomForIt) {
  const std::string accents = "\xC3\xA9\xC3\xA9";
  // Room is counted in bytes, with two blanks between fields, and the ellipsis comes on top of it.
  // "ID  X  Y" takes 8 bytes, so room for 7 cuts off the Y. A cut does not split a character:
  // "abc" and two accented letters are 3 + 2 + 2 bytes, so room for 6 shows just one of the
  // letters, and room for 4 shows neither.
  const struct {
    Texts fields;
    std::size_t room;
    std::string shown;
  } cases[] = {
      {{"ID", "X", "Y"}, 20, "ID  X  Y"},
      {{"", "1", ""}, 20, "  1  "},
      {{"ID", "X", "Y"}, 8, "ID  X  Y"},
      {{"ID", "X", "Y"}, 7, "ID  X  \xE2\x80\xA6"},
      {{"abc" + accents}, 6, "abc\xC3\xA9\xE2\x80\xA6"},
      {{"abc" + accents}, 4, "abc\xE2\x80\xA6"},
      {{std::string(5'000'000, 'x'), "y"}, 3, "xxx\xE2\x80\xA6"},
  };
  for (const auto& [fields, room, shown] : cases) {
    EXPECT_EQ(ShownFirstLine(fields, room), shown) << shown;
  }
}

TEST(CsvTable, TurnsColumnsIntoNumbers) {
  std::vector<std::int64_t> integers;
  std::vector<double> reals;
  std::vector<bool> undefined;
  int row = -1;
  // Blanks after a number and a plus sign are accepted. A blank cell is no failure: it gives 0 and
  // is marked undefined.
  ASSERT_TRUE(CsvColumnToInt64(Column({"12 ", " ", "+7"}), 0, integers, undefined, row));
  EXPECT_THAT(integers, ElementsAre(12, 0, 7));
  EXPECT_THAT(undefined, ElementsAre(false, true, false));

  // The second cell is 2^63, one more than the largest 64-bit integer, so the integer conversion
  // stops there and reports row 1. The empty cell before it is accepted, and the "1.5" after it is
  // not the one reported.
  const CsvTable mixed = Column({"", "9223372036854775808", "1.5"});
  EXPECT_FALSE(CsvColumnToInt64(mixed, 0, integers, undefined, row));
  EXPECT_EQ(row, 1);
  ASSERT_TRUE(CsvColumnToDouble(mixed, 0, reals, undefined, row));
  // A double holds 2^63 exactly, so the comparison needs no tolerance.
  EXPECT_THAT(reals, ElementsAre(0, 0x1p63, 1.5));
  EXPECT_THAT(undefined, ElementsAre(true, false, false));

  // The table has one column, so column 1 does not exist and the call fails.
  EXPECT_FALSE(CsvColumnToDouble(mixed, 1, reals, undefined, row));
  // The C function strtod takes "nan" and "inf" as numbers and stops quietly at the x of "1.5x";
  // the conversion must refuse all three.
  for (const char* text : {"1.5x", "nan", "inf"}) {
    EXPECT_FALSE(CsvColumnToDouble(Column({text}), 0, reals, undefined, row)) << text;
  }
}

}  // namespace
