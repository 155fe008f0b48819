/*
 * Writes small DBF and CSV files into a test folder, opens them as tables and checks what a user
 * would meet: labels, column types, shown cells, messages, and the bytes written back. The tests
 * go from single DBF files through CSV files, with or without a types file beside them, to pairs
 * of a space and a time DBF that are joined. Many of them loop over cases that reuse the same file
 * names, so a .cpg or .csvt of the case before has to be removed or overwritten first. Messages
 * are taken after each opening, so that each expectation concerns that opening alone.
 */
#include <filesystem>

#include "io/CsvReader.h"
#include "support/GdalReading.h"
#include "support/RecordedMessages.h"
#include "table/CsvExport.h"
#include "table/TableReading.h"
#include "table/TableTest.h"
#include "util/FileNames.h"

namespace {

using testing::ElementsAre;
using TableReading = TableTest;

// Record length and field widths disagree here. The header still counts 1 + 2 + 3 = 6 bytes a
// record, the first being the deletion flag, while the one field left accounts for only 3. A
// reader that added up the widths would look for the second record inside the slack "xxx" of the
// first.
TEST_F(TableReading, StepsByTheRecordLengthOfTheHeader) {
  // The second descriptor is taken out, so that its bytes are slack at the end of each record.
  const std::string bytes =
      DbfBytes({{"A", 'N', 2}, {"SLACK", 'C', 3}}, {{"1", "xxx"}, {"2", "yyy"}});
  // The file header takes 32 bytes and each descriptor 32 more, so the second descriptor begins at
  // 64. The byte 0x0D ends the list of fields, and put there it hides SLACK without moving any
  // record.
  OpenDbf(Patched(bytes, 64, "\x0D"));
  EXPECT_THAT(Labels(), ElementsAre("A"));
  EXPECT_THAT(Shown(), ElementsAre("1", "2"));
}

// The nearest double of 99999999.9999999999 is 100000000, so a cell shown by way of a double would
// gain a digit before the point. The first value fills its field to the last byte: a sign, 8
// digits, the point and 10 decimals make 20. A value with fewer decimals is shown with the field's
// ten, so 1.5 becomes 1.5000000000.
TEST_F(TableReading, ShowsTheDigitsThatTheFieldHoldsAndNoOthers) {
  // Eighteen significant digits, more than a double keeps, whose nearest double would show a whole
  // part that the field does not hold.
  OpenDbf(
      DbfBytes({{"R", 'N', 20, 10}}, {{"-12345678.0123456789"}, {"1.5"}, {"99999999.9999999999"}}));
  EXPECT_THAT(Shown(), ElementsAre("-12345678.0123456789", "1.5000000000", "99999999.9999999999"));
}

TEST_F(TableReading, FailsWhenTheFileIsCutShortAfterItsHeaderWasRead) {
  const std::string bytes = SpaceBytes();
  // The reader takes in the header while the file is still whole, so its count of records no
  // longer agrees with the file once that is rewritten below.
  const DbfFileReader reader(folder.Write("t.dbf", bytes));
  // A DBF may end in an end-of-file byte that belongs to no record. Two bytes fewer reach into the
  // last record whether or not there is one.
  folder.Write("t.dbf", bytes.substr(0, bytes.size() - 2));
  // The reading has to fail as a whole: a table whose last record is only partly filled would look
  // like a good one.
  EXPECT_FALSE(ReadDbfTable(reader));
}

// Without rows there is no first value to start a sort, a minimum or a cell from, so each of these
// calls has to manage on its own. The last check compares whole files, which shows that types,
// widths and decimals of the columns survive with no record to infer them from.
TEST_F(TableReading, ATableWithoutRowsKeepsItsColumns) {
  OpenDbf(DbfBytes({{"X", 'N', 8, 2}, {"NAME", 'C', 4}}, {}));
  table->SortByCol(0, true);
  std::vector<double> min;
  std::vector<double> max;
  table->GetMinMaxVals(0, min, max);
  // One value for the single period, and 0 rather than whatever a search for the maximum starts
  // with.
  EXPECT_THAT(max, ElementsAre(0));
  // Row 0 is already past the end here, and gives an empty text instead of a failure.
  EXPECT_EQ(table->GetValue(0, 0), "");
  EXPECT_EQ(Written(), folder.Read("t.dbf"));
}

TEST_F(TableReading, ChosenFieldsOfAnotherFileJoinTheTableInItsOrder) {
  // The rows stand in the order 3, 1, 2, while the other file's records belong to the IDs 1, 2, 3
  // in turn. The row order passed below brings them together.
  OpenColumn({"ID", 'N', 1}, {"3", "1", "2"});
  const DbfFileReader other(folder.Write(
      "other.dbf", DbfBytes({{"X", 'F', 4, 1}, {"SKIP", 'C', 1}, {"DAY", 'D', 8}},
                            {{"10", "a", "20010101"}, {"20", "b", ""}, {"30", "c", "20030303"}})));
  // The other file has the fields 0 to 2, so 3 names none of them, and the call gives no columns
  // at all.
  EXPECT_FALSE(ReadDbfColumns(other, std::array{3}));

  // The first array picks fields in the order wanted, DAY before X. The second gives for each
  // record the row it goes to, not the record for each row: record 0 goes to row 1, record 1 to
  // row 2 and record 2 to row 0. X, read as 10, 20, 30, thus becomes 30, 10, 20.
  auto columns = ReadDbfColumns(other, std::array{2, 0}, std::array{1, 2, 0}).value();
  for (DbfColContainer& column : columns) {
    // Adding at the current number of columns appends, so DAY becomes column 1 and X column 2. The
    // column is moved from and must not be used after this.
    ASSERT_TRUE(table->AdoptCol(table->GetNumberCols(), std::move(column)));
  }
  // The empty date of record 1 lands in row 2 and stays empty.
  EXPECT_THAT(Shown(1), ElementsAre("2003 03 03", "2001 01 01", ""));
  EXPECT_THAT(table->GetColDataForTime(2, 0), ElementsAre(30, 10, 20));
  // The table has three rows. A column of two is refused, since every column must have a cell for
  // each row.
  EXPECT_FALSE(table->AdoptCol(0, DbfColContainer(2, {"SHORT", ColType::integer, 3})));
}

TEST_F(TableReading, TextsAreShownInTheCodePageThatTheFileNames) {
  // Bytes that are UTF-8 are taken as that, whatever the file names, as our own texts are.
  const struct {
    // Goes into byte 29 of the DBF header, where the format keeps the language driver. With 0 the
    // header names no code page.
    std::uint8_t language_driver;
    // The content of the .cpg file, or null for no such file. Where both name a page, the .cpg
    // decides, as in the case of 0x57 with CP1251.
    const char* cpg;
    // At most 12 bytes, the width of the field, or the count of blanks computed in the loop would
    // wrap around. A literal is split where a hex digit follows an escape: "\x9B" directly before
    // "benhavn" would take in the "be" as well.
    std::string bytes;
    // In UTF-8, and without the blanks that fill the field, which the loop puts before it.
    std::string shown;
  } cases[] = {
      {0, "1251", "\xCC\xEE\xF1\xEA\xE2\xE0", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},
      {0xC9, nullptr, "\xCC\xEE\xF1\xEA\xE2\xE0",
       "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},
      {0x57, "CP1251", "\xB8\xE6", "\xD1\x91\xD0\xB6"},
      {0x03, nullptr, "\x80 5 \x93hi\x94", "\xE2\x82\xAC 5 \xE2\x80\x9Chi\xE2\x80\x9D"},
      {0, "ANSI 1252", "\x85", "\xE2\x80\xA6"},
      {0x01, nullptr, "caf\x82", "caf\xC3\xA9"},
      {0x02, nullptr,
       "K\x9B"
       "benhavn",
       "K\xC3\xB8"
       "benhavn"},
      {0, "GBK", "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
      // Bytes that would be UTF-8 are read in the code page too, as every reader that honours it
      // reads them.
      {0xC9, nullptr, "\xC3\xA9t\xC3\xA9", "\xD0\x93\xC2\xA9t\xD0\x93\xC2\xA9"},
      {0, nullptr, "caf\xE9", "caf\xC3\xA9"},
      {0, "NO SUCH PAGE", "caf\xE9", "caf\xC3\xA9"},
      {0x77, nullptr, "caf\xE9", "caf\xC3\xA9"},
      // 0x81 stands for nothing in CP1252: the text is shown as ISO-8859-1, as it is saved.
      {0x03, nullptr, "a\x81\xE9", "a\xC2\x81\xC3\xA9"},
      // A character of two bytes cut after its first, before the blanks that fill the field, is
      // left out; a byte that begins no character is no cut.
      {0, "CP936", "\xD6\xD0\xCE", "\xE4\xB8\xAD"},
      {0x4E, nullptr, "\xB1\xB8\xBC", "\xEA\xB5\xAC"},
      {0, "CP950", "\xA4\xA4\xA4", "\xE4\xB8\xAD"},
      {0, "CP932", "J\x95W\x92", "J\xE6\xA8\x99"},
      {0, "CP936", "\xD6\xD0\xFF", "\xC3\x96\xC3\x90\xC3\xBF"},
      // Pages of more bytes a character than one or two, in the spellings that other programs
      // write in a .cpg: 서울, 北京, 東京, 丂 of three bytes in EUC-JP, 😀 of four in GB18030,
      // Москва.
      {0, "EUC-KR", "\xBC\xAD\xBF\xEF", "\xEC\x84\x9C\xEC\x9A\xB8"},
      {0, "euckr", "\xBC\xAD\xBF", "\xEC\x84\x9C"},
      {0, "KS_C_5601-1987", "\xBC\xAD\xBF\xEF", "\xEC\x84\x9C\xEC\x9A\xB8"},
      {0, "GB2312", "\xB1\xB1\xBE\xA9", "\xE5\x8C\x97\xE4\xBA\xAC"},
      {0, "EUC-CN", "\xB1\xB1\xBE", "\xE5\x8C\x97"},
      {0, "EUC-JP", "\xC5\xEC\xB5\xFE", "\xE6\x9D\xB1\xE4\xBA\xAC"},
      {0, "eucJP", "\xC5\xEC\x8F\xB0\xA1", "\xE6\x9D\xB1\xE4\xB8\x82"},
      {0, "EUC-JP", "\xC5\xEC\x8F\xB0", "\xE6\x9D\xB1"},
      {0, "GB18030", "\xB1\xB1\x94\x39\xFC\x36", "\xE5\x8C\x97\xF0\x9F\x98\x80"},
      {0, "GB18030", "\xB1\xB1\x94\x39\xFC", "\xE5\x8C\x97"},
      {0, "GB18030", "\xB1\xB1\x94\x39", "\xE5\x8C\x97"},
      {0, "GB18030", "x\x94", "x"},
      {0, "KOI8-R", "\xED\xCF\xD3\xCB\xD7\xC1", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},
      {0, "88595", "\xBC\xDE\xE1\xDA\xD2\xD0", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},
      {0, "ISO8859-5", "\xBC\xDE\xE1\xDA\xD2\xD0",
       "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},
      // Vietnamese, whose converter joins a letter with the accent after it: á.
      {0, "1258", "a\xEC", "\xC3\xA1"},
      // EBCDIC, whose blank is 0x40: "Cafe" and eight of them.
      {0, "CP037", "\xC3\x81\x86\x85" + std::string(8, '\x40'), "Cafe        "},
      // Where the file names UTF-8, a character cut short is left out after ASCII too.
      {0, "UTF-8", "Descripci\xC3", "Descripci"},
      {0, "65001", "caf\xE9", "caf"},
      {0, "UTF-8", "\xE5\x8C\x97\xF0\x9F\x98", "\xE5\x8C\x97"},
  };
  for (const auto& [language_driver, cpg, bytes, shown] : cases) {
    SCOPED_TRACE(bytes + " " + (cpg ? cpg : std::to_string(language_driver)));
    // A .cpg left by the case before would go on naming its page, and the cases that rely on the
    // header byte alone would be read in the wrong one.
    std::filesystem::remove(GenUtils::NativePath(folder.Path("t.cpg")));
    if (cpg) folder.Write("t.cpg", cpg);
    // Built with a length, since 0 is one of the values: taken from a C string, a zero byte would
    // end the text and leave nothing to patch in.
    const std::string driver(1, static_cast<char>(language_driver));
    OpenDbf(Patched(DbfBytes({{"NAME", 'C', 12}}, {{bytes}}), 29, driver));
    // The blanks are counted from the stored bytes, not from the characters shown: the three bytes
    // of the first CP936 case leave 9 blanks, though only one character follows them.
    const std::string fill(12 - bytes.size(), ' ');
    EXPECT_THAT(Shown(), ElementsAre(fill + shown));
    // The table and the column each give out the text of a cell, and both have to decode it alike.
    EXPECT_EQ(table->Column(0).GetValueText(0, 0), fill + shown);
  }
}

// Names are decoded by the same code page as texts, but have limits of their own. A DBF name has
// room for ten bytes, so a longer one may end inside a character, and the rest of that character
// is dropped from the label. The bytes themselves have to be kept, since the file written back
// must equal the one read.
TEST_F(TableReading, FieldNamesAreShownInTheCodePageThatTheFileNames) {
  // Names that GDAL cut at ten bytes inside their last character: Descripción in UTF-8, and A北😀
  // in GB18030.
  const struct {
    // Null for no .cpg. In that case the name is still read as UTF-8, although its last character
    // is cut.
    const char* cpg;
    // At most ten bytes. "Descripci" and the first byte of the ó make exactly ten.
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"CP1251", "\xC8\xCC\xDF", "\xD0\x98\xD0\x9C\xD0\xAF"},
      {"UTF-8", "Descripci\xC3", "Descripci"},
      {"GB18030", "AB\xB1\xB1\xB1\xB1\x94\x39\xFC\x36",
       "AB\xE5\x8C\x97\xE5\x8C\x97\xF0\x9F\x98\x80"},
      {"GB18030", "ABC\xB1\xB1\xB1\xB1\x94\x39\xFC", "ABC\xE5\x8C\x97\xE5\x8C\x97"},
      // The blank before a cut is no part of the name, as one at its end is not.
      {"UTF-8", "AB \xC3", "AB"},
      {nullptr, "\xC3\xA9 \xE5\x8C", "\xC3\xA9"},
  };
  for (const auto& [cpg, bytes, shown] : cases) {
    SCOPED_TRACE((cpg ? cpg : "none") + (" " + bytes));
    // As with the texts above, a .cpg of the case before must not decide this one.
    std::filesystem::remove(GenUtils::NativePath(folder.Path("t.cpg")));
    if (cpg) folder.Write("t.cpg", cpg);
    // The second field shows that a shortened name leaves the descriptor after it in place.
    OpenDbf(DbfBytes({{bytes, 'C', 2}, {"ID", 'N', 1}}, {{"a", "1"}}));
    EXPECT_THAT(Labels(), ElementsAre(shown, "ID"));
    // A column is found by its decoded name, the one the user sees, not by its raw bytes.
    EXPECT_EQ(table->FindColId(wxString::FromUTF8(shown)), 0);
    // Written back as they were.
    EXPECT_EQ(Written(), folder.Read("t.dbf"));
  }
}

// Names are trimmed and put in capitals before they are compared, so " Area " becomes AREA and
// "area" is then taken. Names made up for the others must avoid the valid names of all columns,
// also of later ones: VAR_1 belongs to the fourth column, so the first gets VAR_2 and the third
// VAR_3.
TEST_F(TableReading, CsvNamesThatAreInvalidOrTakenAreReplaced) {
  RecordedMessages messages;
  OpenCsv("1,2,3,4", {"pop 90", " Area ", "area", "VAR_1"});
  EXPECT_THAT(Labels(), ElementsAre("VAR_2", "AREA", "VAR_3", "VAR_1"));
  // No cell was edited, yet the table already counts as changed after the import.
  EXPECT_TRUE(table->ChangedSinceLastSave());
  EXPECT_THAT(messages.Take(),
              ElementsAre("Message: 2 names of the CSV file that cannot be field names, or that a "
                          "column before them has, are replaced: \"pop 90\" by VAR_2, \"area\" by "
                          "VAR_3."));

  // Two names cannot be matched to three columns, so neither is used, and all columns get made-up
  // names. That is not reported as a replacement, as the next two checks show.
  OpenCsv("1,2,3", {"A", "B"});
  EXPECT_THAT(Labels(), ElementsAre("VAR_1", "VAR_2", "VAR_3"));
  EXPECT_THAT(messages.Take(), testing::IsEmpty());
}

// Checks the wording for one name, for several, and for more than the message lists: five are
// spelled out and the others counted, so seven replacements end in "and 2 more". The number in
// VAR_n counts replacements and not columns: "k l" is the eighth column but the seventh replaced,
// and becomes VAR_7.
TEST_F(TableReading, CsvNamesThatAreReplacedAreToldOf) {
  RecordedMessages messages;
  const struct {
    // Joined by commas without quotes, so no name here may hold a comma, a quote or a line break.
    Texts names;
    // The column labels expected, in the order of the names. POPULATION2020 has 14 characters,
    // more than the ten a DBF name can hold, and is replaced although its characters are all
    // allowed.
    Texts labels;
    // Empty when no message is expected at all.
    std::string told;
  } cases[] = {
      // As spreadsheets name their columns.
      {{"Median Income", "County Name", "Pct.White"},
       {"VAR_1", "VAR_2", "VAR_3"},
       "3 names of the CSV file that cannot be field names, or that a column before them has, are "
       "replaced: \"Median Income\" by VAR_1, \"County Name\" by VAR_2, \"Pct.White\" by "
       "VAR_3."},
      {{"ID", "Pct.White"},
       {"ID", "VAR_1"},
       "A name of the CSV file that cannot be a field name, or that a column before it has, is "
       "replaced: \"Pct.White\" by VAR_1."},
      {{"1a", "b c", "d.e", "f-g", "h i", "POPULATION2020", "ok", "k l"},
       {"VAR_1", "VAR_2", "VAR_3", "VAR_4", "VAR_5", "VAR_6", "OK", "VAR_7"},
       "7 names of the CSV file that cannot be field names, or that a column before them has, are "
       "replaced: \"1a\" by VAR_1, \"b c\" by VAR_2, \"d.e\" by VAR_3, \"f-g\" by VAR_4, \"h i\" "
       "by VAR_5 and 2 more."},
      // A column without a name, as R writes its row names, has no name to tell of.
      {{"", "NAME"}, {"VAR_1", "NAME"}, ""},
  };
  for (const auto& [names, labels, told] : cases) {
    std::string header = names.front();
    for (std::size_t i = 1; i < names.size(); ++i) header += "," + names[i];
    SCOPED_TRACE(header);
    CsvTable cells;
    wxString error;
    std::vector<std::string> read_names;
    // One record of empty cells: n names need n - 1 commas, so three names give ",,".
    std::string row(names.size() - 1, ',');
    const wxString path = folder.Write("t.csv", header + "\n" + row + "\n");
    // The names have to pass through the CSV reader here, not straight into the table, so that
    // they are tested as a file holds them. A failure ends the whole test, since there would be no
    // cells to build a table from.
    ASSERT_TRUE(ReadCsvTable(path, cells, true, error, &read_names)) << error;
    Open(TableFromCsv(cells, read_names, path));
    EXPECT_EQ(Labels(), labels);
    EXPECT_EQ(messages.Take(), told.empty() ? Texts() : Texts{"Message: " + told});
  }
}

// The expected DBF is compared byte for byte, header included, so each case pins the type, width
// and decimals of the field as well as the cells. The field must suit both cells at once: with
// 123456.5 beside 0.000123456789 it takes the 12 decimals of the second, and the first is written
// with only 10, since 6 digits, the point and 10 decimals fill the 17 bytes.
TEST_F(TableReading, CsvColumnsGetAFieldThatHoldsThem) {
  // More than the 255 that one length byte can count. 300 is 1 * 256 + 44, which is why the
  // expected field has 1 as its decimals.
  const std::string long_text(300, 'x');
  const struct {
    std::string first;
    std::string second;
    // Whole numbers get 18 bytes until a cell needs more: 19 digits take 19, and the lowest 64-bit
    // integer takes 20 with its sign. For 12.25 and -123456.7, the decimals and the digits before
    // the point make 15 together: 13 + 2 and 9 + 6.
    FieldBytes field;
    // The decimals on screen, which may be fewer than those stored: 12.25 is saved with 13 and
    // displayed with 4.
    int displayed;
    // The cells as the saved file holds them. A text stands at the left of its field, so the 12 in
    // the column of "abc" is spelled with its blank, "12 ".
    RowBytes written;
  } cases[] = {
      // Whole numbers in a field that GDAL reads as integers, where one holds them all.
      {"1", " ", {"V", 'N', 18}, 0, {"1", ""}},
      {" ", " ", {"V", 'N', 18}, 0, {"", ""}},
      {"999999999999999999",
       "-99999999999999999",
       {"V", 'N', 18},
       0,
       {"999999999999999999", "-99999999999999999"}},
      {"1000000000000000000", "-1", {"V", 'N', 19}, 0, {"1000000000000000000", "-1"}},
      {"9223372036854775807",
       "-9223372036854775808",
       {"V", 'N', 20},
       0,
       {"9223372036854775807", "-9223372036854775808"}},
      {"0.5", "12.25", {"V", 'N', 17, 13}, 4, {"0.5000000000000", "12.2500000000000"}},
      {"-123456.7", " ", {"V", 'N', 17, 9}, 4, {"-123456.700000000", ""}},
      {"0.0", "0", {"V", 'N', 17, 1}, 1, {"0.0", "0.0"}},
      {"1e-8", "1e-20", {"V", 'N', 17, 15}, 4, {"0.000000010000000", "0.000000000000000"}},
      {"-1e20", "1.5", {"V", 'N', 22, 1}, 1, {"-100000000000000000000", "1.5"}},
      // Shown as 1e+23, whose binary value is 99999999999999991611392.
      {"100000000000000000000000",
       "1.5",
       {"V", 'N', 24, 1},
       1,
       {"100000000000000000000000", "1.5"}},
      // Decimals enough for every digit, which the largest whole part may leave a number fewer.
      {"123456.5",
       "0.000123456789",
       {"V", 'N', 17, 12},
       4,
       {"123456.5000000000", "0.000123456789"}},
      {"12345678901.5",
       "-0.000123456789",
       {"V", 'N', 17, 12},
       4,
       {"12345678901.50000", "-0.000123456789"}},
      {"0.25", "123456789012345680", {"V", 'N', 19, 2}, 2, {"0.25", "123456789012345680"}},
      {"-1234567.123456789", "1", {"V", 'N', 18, 9}, 4, {"-1234567.123456789", "1.000000000"}},
      {"1.5",
       "12345678901234567000",
       {"V", 'N', 20, 1},
       1,
       {"                 1.5", "12345678901234567000"}},
      {"0.1234567890123456",
       "1",
       {"V", 'N', 17, 15},
       4,
       {"0.123456789012346", "1.000000000000000"}},
      {"abc", "12", {"V", 'C', 3}, 0, {"abc", "12 "}},
      // The high byte of a text field's length is kept in its decimals.
      {long_text, " ", {"V", 'C', 300, 1}, 0, {long_text, ""}},
  };
  for (const auto& [first, second, field, displayed, written] : cases) {
    SCOPED_TRACE(first);
    // The name is given in small letters and expected as V, as names are put in capitals.
    OpenCsv(first + "\n" + second, {"v"});
    EXPECT_EQ(table->Column(0).Properties().displayed_decimals, displayed);
    EXPECT_EQ(Written(), DbfBytes({field}, {{written[0]}, {written[1]}}));
  }
}

// The rule behind the cases: no cell may show another number than the file wrote, unless a types
// file asks for reals. Doubles hold every whole number only up to 9007199254740992, so
// 9007199254740993 would turn into its neighbour, and without a type its column becomes texts.
// Values that come through a double with their digits intact, such as 100000000000000000000 beside
// 1.5, make a column of reals.
TEST_F(TableReading, CsvCellsShowTheNumbersThatTheFileWrote) {
  const struct {
    // Names the case in the trace of a failure, and has no part in the test itself.
    const char* shape;
    // The cells alone, one to a line. The name of the column is passed apart from them.
    std::string text;
    std::string types;  ///< Of the file beside it, when there is one.
    // A type from the file beside the CSV is followed only where the cells allow it. Keys such as
    // 01001 stay texts even if they are called integers, reals or dates, since a number would lose
    // the zero. Without quotes and beside a real, though, 01 is read as the number 1.
    ColType type;
    // A missing cell is shown empty. A bare NA counts as missing among numbers, dates, quoted
    // texts and keys with leading zeros, but among bare texts, or where the type says String, it
    // stays the text NA. A quoted NA is a text, and turns a column of numbers into texts.
    Texts shown;
  } cases[] = {
      {"whole numbers beyond 64 bits, and one that a double would round",
       "12345678901234567891\n99999999999999999999\n9007199254740993",
       "",
       ColType::string,
       {"12345678901234567891", "99999999999999999999", "9007199254740993"}},
      {"a whole number that a double would round, with a real",
       "-9007199254740993\n1.5",
       "",
       ColType::string,
       {"-9007199254740993", "1.5"}},
      {"whole numbers written with a point, one that a double would round",
       "9007199254740993.0\n1.5\n2.000",
       "",
       ColType::string,
       {"9007199254740993.0", "1.5", "2.000"}},
      {"whole numbers in the form of an exponent, that a double would round",
       "12345678901234567891e0\n1.5\n9.007199254740993e15\n-9.0071992547409930E+15",
       "",
       ColType::string,
       {"12345678901234567891e0", "1.5", "9.007199254740993e15", "-9.0071992547409930E+15"}},
      {"a whole number in the form of an exponent, that a double holds",
       "1.2345678901234567e19\n1.5",
       "",
       ColType::real,
       {"12345678901234567000", "1.5"}},
      {"a whole number written with a point, that a double holds",
       "9007199254740992.00\n1.5",
       "",
       ColType::real,
       {"9007199254740992.0", "1.5"}},
      {"a whole number beyond 64 bits that a double would show rounded",
       "18446744073709551616\n1.5",
       "",
       ColType::string,
       {"18446744073709551616", "1.5"}},
      {"a whole number beyond 64 bits that a double shows",
       "100000000000000000000\n1.5",
       "",
       ColType::real,
       {"100000000000000000000.0", "1.5"}},
      {"quoted whole numbers",
       "\"1\"\n\"58805\"\n\" 7\"",
       "",
       ColType::integer,
       {"1", "58805", "7"}},
      {"quoted reals", "\"57982.5\"\n\"\"", "", ColType::real, {"57982.5000", ""}},
      {"quoted keys with leading zeros", "\"01001\"\n\"2\"", "", ColType::string, {"01001", "2"}},
      {"digits that their type calls texts",
       "123\n456",
       "\"String\"",
       ColType::string,
       {"123", "456"}},
      {"whole numbers that their type calls reals",
       "1\n ",
       "\"Real(12,4)\"",
       ColType::real,
       {"1.0000", ""}},
      {"a whole number that a double would round, that its type calls a real",
       "9007199254740993\n1.5",
       "\"Real\"",
       ColType::real,
       {"9007199254740992.0", "1.5"}},
      {"quoted keys that their type calls whole numbers",
       "\"01001\"\n\"2\"",
       " integer ",
       ColType::string,
       {"01001", "2"}},
      {"unquoted keys with leading zeros, as spreadsheets write them",
       "01001\n1003\n ",
       "",
       ColType::string,
       {"01001", "1003", ""}},
      {"quoted keys with an empty one outside quotes, as GDAL writes them",
       "\"01001\"\n \n\"01005\"",
       "",
       ColType::string,
       {"01001", "", "01005"}},
      {"quoted keys with leading zeros beside a real",
       "\"01\"\n\"1.5\"",
       "",
       ColType::string,
       {"01", "1.5"}},
      {"keys with leading zeros that their type calls reals",
       "0621\n12",
       "\"Real\"",
       ColType::string,
       {"0621", "12"}},
      {"keys with leading zeros that their type calls dates",
       "\"0621\"\n\"0622\"",
       "\"Date\"",
       ColType::string,
       {"0621", "0622"}},
      {"keys with leading zeros that their type calls 64-bit integers",
       "-01\nNA",
       "\"Integer64\"",
       ColType::string,
       {"-01", ""}},
      {"quoted keys with a bare NA, as R writes a missing text",
       "\"01001\"\nNA\n\"01005\"",
       "",
       ColType::string,
       {"01001", "", "01005"}},
      {"unquoted keys with a bare NA", "01001\nNA", "", ColType::string, {"01001", ""}},
      {"quoted keys with a bare NA that their type calls texts, as GDAL writes the text NA",
       "\"01001\"\nNA",
       "\"String\"",
       ColType::string,
       {"01001", "NA"}},
      {"zeros alone, which are no leading zeros",
       "0\n10\n-0\n+0",
       "",
       ColType::integer,
       {"0", "10", "0", "0"}},
      {"whole numbers with a leading zero beside a real, unquoted",
       "01\n1.5",
       "",
       ColType::real,
       {"1.0000", "1.5000"}},
      {"a bare NA among whole numbers, as R writes a missing one",
       "1\nNA\n3",
       "",
       ColType::integer,
       {"1", "", "3"}},
      {"a bare NA among reals", "NA\n1.5", "", ColType::real, {"", "1.5000"}},
      {"a bare NA among dates", "2024-03-05\nNA", "\"Date\"", ColType::date, {"2024 03 05", ""}},
      {"a bare NA among whole numbers beyond 64 bits",
       "NA\n12345678901234567891",
       "\"Integer\"",
       ColType::integer,
       {"", ""}},
      {"a quoted NA among numbers, which is a text", "1\n\"NA\"", "", ColType::string, {"1", "NA"}},
      {"a bare NA among quoted texts, as R writes a missing text",
       "\"AL\"\nNA\n\"NA\"",
       "",
       ColType::string,
       {"AL", "", "NA"}},
      {"a bare NA among bare texts, as Python writes the code of Namibia",
       "AL\nNA",
       "",
       ColType::string,
       {"AL", "NA"}},
      {"a bare NA with blanks after it", "1\nNA  \n3", "", ColType::integer, {"1", "", "3"}},
      {"NA alone", "NA\nNA", "", ColType::integer, {"", ""}},
      {"64-bit integers that their type calls so",
       "5000000000\n-1",
       "\"Integer64\"",
       ColType::integer,
       {"5000000000", "-1"}},
      {"texts that their type calls whole numbers",
       "a\n2",
       "\"Integer\"",
       ColType::string,
       {"a", "2"}},
      {"dates", "20240305\n ", "\"Date\"", ColType::date, {"2024 03 05", ""}},
      {"dates in the forms that GDAL writes and reads",
       "2024-03-05\n 0999/12/31\n20240307",
       "\"Date\"",
       ColType::date,
       {"2024 03 05", "0999 12 31", "2024 03 07"}},
      {"dates without their type",
       "2024-03-05\n20240305",
       "",
       ColType::string,
       {"2024-03-05", "20240305"}},
      {"dates without their type, with a bare NA, as R writes a missing date",
       "2024-03-05\nNA\n2024/03/07",
       "",
       ColType::string,
       {"2024-03-05", "", "2024/03/07"}},
      {"what is no date in the form of one, that its type calls dates",
       "2024-03-05\n2024-0305",
       "\"Date\"",
       ColType::string,
       {"2024-03-05", "2024-0305"}},
      {"a date before the year 1000", "09991231", "\"Date\"", ColType::date, {"0999 12 31"}},
      {"what is no date, that its type calls dates",
       "20240305\n-1\n123456789",
       "\"Date\"",
       ColType::integer,
       {"20240305", "-1", "123456789"}},
      {"whole numbers of fewer digits than a date, that their type calls dates",
       "5\n-0\n 20240305",
       "\"Date\"",
       ColType::integer,
       {"5", "0", "20240305"}},
      {"a type that has no column of its own",
       "20240305\n ",
       "\"Binary\"",
       ColType::integer,
       {"20240305", ""}},
      {"types for another number of columns",
       "123\n456",
       "\"String\",\"String\"",
       ColType::integer,
       {"123", "456"}},
  };
  for (const auto& [shape, text, types, type, shown] : cases) {
    SCOPED_TRACE(shape);
    // Has to come before the reading: a types file of the case before would otherwise decide the
    // type of this column.
    std::filesystem::remove(GenUtils::NativePath(folder.Path("t.csvt")));
    if (!types.empty()) folder.Write("t.csvt", types + "\n");
    OpenCsv(text, {"v"});
    // Checked apart from the cells, since 123 and 456 look the same in a column of texts and in
    // one of integers.
    EXPECT_EQ(table->GetColType(0), type);
    EXPECT_EQ(Shown(), shown);
  }
}

// A number is told of when the double shows other digits than the file wrote, not whenever it is
// inexact in binary. So 0.30000000000000004 and 1e-300 pass in silence, while the long pi,
// 1.000000000000000056e-01 and 9007199254740993.5 are counted. Doubles lie 2 apart at the size of
// the last, which is why it becomes 9007199254740994.
TEST_F(TableReading, CsvNumbersThatARealHoldsOnlyRoundedAreTold) {
  RecordedMessages messages;
  // What a double is read from is not always what it shows: it holds the nearest that it can.
  OpenCsv(
      "9007199254740993.5\n3.14159265358979323846\n0.30000000000000004\n1e-300\n"
      "1.000000000000000056e-01\n2",
      {"v"});
  EXPECT_EQ(table->GetColType(0), ColType::real);
  // The column holds the nearest double of the 21 digits written, not a value cut off somewhere.
  EXPECT_EQ(table->Column(0).GetDoubleVec()[1], 3.141592653589793);
  EXPECT_THAT(messages.Take(),
              ElementsAre("Message: 3 numbers of the CSV file have more digits than a real number "
                          "holds, and are the nearest that it holds: the first, 9007199254740993.5 "
                          "in column V, is 9007199254740994.0."));

  // Each of these is shown with the same value as in the file, so the second opening adds no
  // message.
  OpenCsv("0.1\n0.30000000000000004\n1e-300\n-0\n12345678901234567000", {"v"});
  EXPECT_THAT(messages.Take(), testing::IsEmpty());

  // Of a number of any length, a message shows what it can.
  OpenCsv("0." + std::string(100'000, '3'), {"v"});
  // The number is cut to kShownFieldBytes bytes before the ellipsis. Two of them are the "0.",
  // which leaves that many less 2 for the threes.
  EXPECT_THAT(messages.Take(),
              ElementsAre("Message: 1 number of the CSV file has more digits than a real number "
                          "holds, and is the nearest that it holds: 0." +
                          std::string(kShownFieldBytes - 2, '3') +
                          "\xE2\x80\xA6 in column V is 0.3333333333333333."));
}

// Two kinds of message are covered: bare NAs read as missing, and columns that became texts
// because of a cell that does not fit. Rows are counted from 1 below the names. The first cell is
// sought column by column: in the first case B already has an NA in row 1, but A comes first with
// its NA in row 2.
TEST_F(TableReading, CsvColumnsSayWhatIsMissingAndWhyTheyAreTexts) {
  RecordedMessages messages;
  const struct {
    const char* shape;
    // A whole file, names included. Quotes count as a sign of text only where some cells go
    // without them: "1812" beside bare numbers is a text with nothing to report, while in a file
    // that quotes every cell the "nan" among numbers is named.
    std::string text;
    // One entry for each message. Only the first cell that does not fit is named in each column,
    // so 31/01/2020 in row 3 goes unmentioned after 2020/1/5 in row 2. The date 00000000 is not
    // objected to either: the message names 2021-02-29 in the row after it, a day that year does
    // not have.
    std::vector<std::string> told;
    std::string types = {};  ///< Of the file beside it, when there is one.
  } cases[] = {
      {"bare NAs among numbers, and among texts in quotes",
       "A,B,C\n1,NA,\"x\"\nNA,2.5,NA\n3,NA,\"y\"\n",
       {"Message: 4 cells of the CSV file are a bare NA, which is read as a missing value: the "
        "first in column A, row 2."}},
      {"one bare NA",
       "A,B\nNA,\"NA\"\n1,\"x\"\n",
       {"Message: 1 cell of the CSV file is a bare NA, which is read as a missing value: in "
        "column A, row 1."}},
      {"a column of numbers with a cell that is none",
       "A,B\n1,x\n n/a ,y\n",
       {"Message: The column A is read as texts, for its cell \"n/a\" in row 2 is not a number."}},
      {"columns of numbers with cells that are none, and a bare NA",
       "A,B,C\n1,-,2\nx,NA,3\nNA,2,.\n",
       {"Message: 3 columns are read as texts, for cells that are not numbers: A (its cell \"x\" "
        "in row 2), B (its cell \"-\" in row 1), C (its cell \".\" in row 3)."}},
      // As Python's csv.writer writes a missing real with QUOTE_ALL.
      {"numbers in a file that quotes every cell, with a cell that is none",
       "\"A\",\"B\"\r\n\"1.0\",\"x\"\r\n\"nan\",\"y\"\r\n\"2.5\",\"\"\r\n",
       {"Message: The column A is read as texts, for its cell \"nan\" in row 2 is not a number."}},
      {"texts in quotes that look like numbers, beside numbers that are bare",
       "A,B\n\"1812\",1\n\"x\",2\n",
       {}},
      {"dates that the types file names, two of them in no form that is read",
       "ID,DAY\n1,2020-01-31\n2,2020/1/5\n3,31/01/2020\n4,20200201\n",
       {"Message: The column DAY is read as texts, for its cell \"2020/1/5\" in row 2 is not a "
        "date "
        "as YYYY-MM-DD, YYYY/MM/DD or yyyymmdd."},
       "\"Integer\",\"Date\"\n"},
      {"dates that the types file names, one of them no day of the calendar",
       "ID,DAY\n1,2020-02-29\n2,00000000\n3,2021-02-29\n4,2020-13-05\n",
       {"Message: The column DAY is read as texts, for its cell \"2021-02-29\" in row 3 is not "
        "a date as YYYY-MM-DD, YYYY/MM/DD or yyyymmdd."},
       "\"Integer\",\"Date\"\n"},
      {"numbers and dates that the types file names, each with a cell that is none",
       "A,DAY,B\n1,2020-01-31,x\n-,2020/1/5,2\n",
       {"Message: 3 columns are read as texts, for cells that are not numbers or not dates: A (its "
        "cell \"-\" in row 2), DAY (its cell \"2020/1/5\" in row 2, not a date), B (its cell \"x\" "
        "in row 1)."},
       "\"Real\",\"Date\",\"Integer\"\n"},
      {"columns of texts, codes and long whole numbers, which have nothing to tell",
       "A,B,C\n\"x\",01,9007199254740993\n\"2\",02,1.5\n",
       {}},
  };
  for (const auto& [shape, text, told, types] : cases) {
    SCOPED_TRACE(shape);
    // A types file left over would add its own claims to this case, and with them other messages.
    std::filesystem::remove(GenUtils::NativePath(folder.Path("t.csvt")));
    if (!types.empty()) folder.Write("t.csvt", types);
    CsvTable cells;
    wxString error;
    std::vector<std::string> names;
    const wxString path = folder.Write("t.csv", text);
    ASSERT_TRUE(ReadCsvTable(path, cells, true, error, &names)) << error;
    Open(TableFromCsv(cells, names, path));
    EXPECT_EQ(messages.Take(), told);
  }
  // The table of the last case is still open, and its column A holds both texts without their
  // quotes.
  EXPECT_THAT(Shown(0), ElementsAre("x", "2"));
}

// The three modes of Python's csv module quote nothing here, every cell, or only what is not a
// number. NaN is a float to Python, so NONNUMERIC leaves it bare. The outcome must not depend on
// this: ID stays a column of integers, and VAL is reported as texts because of "nan" in each mode.
TEST_F(TableReading, AColumnOfNumbersThatPythonWritesWithANanIsNamedInEveryQuoting) {
  RecordedMessages messages;
  for (const char* quoting : {"MINIMAL", "ALL", "NONNUMERIC"}) {
    SCOPED_TRACE(quoting);
    const wxString path = folder.Path("t.csv");
    WriteWithPythonCsv(path, quoting, R"([["ID", "VAL"], [1, 1.0], [2, NaN], [3, 2.5]])");
    CsvTable cells;
    wxString error;
    std::vector<std::string> names;
    ASSERT_TRUE(ReadCsvTable(path, cells, true, error, &names)) << error;
    Open(TableFromCsv(cells, names, path));
    EXPECT_EQ(table->GetColType(0), ColType::integer);
    // The column holds texts, so 1.0 keeps its spelling and is not shown as 1.0000 like a real.
    EXPECT_THAT(Shown(1), ElementsAre("1.0", "nan", "2.5"));
    EXPECT_THAT(messages.Take(), ElementsAre("Message: The column VAL is read as texts, for its "
                                             "cell \"nan\" in row 2 is not a number."));
  }
}

TEST_F(TableReading, ACsvFileAsRWritesItReadsAsItMeant) {
  // As write.csv writes a data frame: quoted texts and names, bare numbers, a bare NA for a
  // missing value, and the row names first.
  const std::filesystem::path fixture = PLEXA_TEST_DATA_DIR "/csv/r-write-csv.csv";
  CsvTable cells;
  wxString error;
  std::vector<std::string> names;
  const wxString path = wxString::FromUTF8(fixture.native());
  ASSERT_TRUE(ReadCsvTable(path, cells, true, error, &names)) << error;
  RecordedMessages messages;
  Open(TableFromCsv(cells, names, path));
  // The column of row names has no name in the file and is called VAR_1. No message about that is
  // expected below.
  EXPECT_THAT(Labels(), ElementsAre("VAR_1", "NAME", "FIPS", "INC2015", "POORPCT", "ISO2"));
  EXPECT_THAT((std::vector{table->GetColType(0), table->GetColType(1), table->GetColType(2),
                           table->GetColType(3), table->GetColType(4), table->GetColType(5)}),
              ElementsAre(ColType::integer, ColType::string, ColType::string, ColType::integer,
                          ColType::real, ColType::string));
  // FIPS is a column of texts, so the leading zeros stay, and the missing code is empty instead of
  // the letters NA.
  EXPECT_THAT(Shown(2), ElementsAre("01001", "01003", "", "01007"));
  EXPECT_THAT(Shown(3), ElementsAre("51947", "", "39203", "41667"));
  EXPECT_THAT(Shown(4), ElementsAre("15.4000", "12.2000", "", "29.3000"));
  // Namibia's code, in quotes, beside a missing one.
  EXPECT_THAT(Shown(5), ElementsAre("US", "NA", "", "CA"));
  // The four are one each in FIPS, INC2015, POORPCT and ISO2. INC2015 has its gap in row 2, but
  // FIPS is the earlier column, so its row 3 is the one named.
  EXPECT_THAT(messages.Take(),
              ElementsAre("Message: 4 cells of the CSV file are a bare NA, which is read as a "
                          "missing value: the first in column FIPS, row 3."));
}

// The types file makes the difference here: without it, whole numbers that a double rounds would
// keep their digits as texts. Called Real, they become doubles, and the message says what was
// lost. Both long numbers are counted, but only the first is spelled out.
TEST_F(TableReading, ARealOfMoreDigitsThanADoubleHoldsIsTheNearestThatItHolds) {
  RecordedMessages messages;
  folder.Write("t.csvt", "\"Real\"\n");
  // As a DBF field N(30,1) holds it, and Data Export writes it.
  OpenCsv("1234567890123456789012.0\n-98765432109876543210\n1.5", {"v"});
  EXPECT_EQ(table->GetColType(0), ColType::real);
  // The compiler rounds these literals to the nearest double, and the reader has to arrive at the
  // same ones.
  EXPECT_THAT(table->Column(0).GetDoubleVec(),
              ElementsAre(1234567890123456789012.0, -98765432109876543210.0, 1.5));
  EXPECT_THAT(messages.Take(),
              ElementsAre("Message: 2 numbers of the CSV file have more digits than a real number "
                          "holds, and are the nearest that it holds: the first, "
                          "1234567890123456789012.0 in column V, is 1234567890123456800000.0."));
}

// A types file that cannot be matched to the columns is dropped as a whole, not applied to the
// columns it might fit. The message has to give the reason, since the file would otherwise seem to
// have been used.
TEST_F(TableReading, ATypesFileThatDoesNotFitTheTableSaysWhyItIsPassedOver) {
  RecordedMessages messages;
  const struct {
    std::string types;
    // The end of the message, after the name of the file and "for". In the last case the bad byte
    // is the 14th: the first type takes 8 bytes with its quotes, the comma 1, and the quote and
    // "Str" 4 more.
    std::string told;
  } cases[] = {
      {"\"String\",\"String\"\n", "it names 2 types for the 3 columns of the CSV file."},
      {"\"String\",\"String\",\"Integer\",\"Real\"\n",
       "it names 4 types for the 3 columns of the CSV file."},
      {"String;String;Integer\n", "its types are separated by \";\", not by \",\"."},
      {"\"String\";\"String\";\"Integer\"\r\n", "its types are separated by \";\", not by \",\"."},
      {"String\tString\tInteger\n", "its types are separated by tabs, not by \",\"."},
      {"\"String\",\"Str\xE9ing\",\"Integer\"\n",
       "it cannot be read: Problem parsing first line of CSV.\nThe byte 0xE9 at byte 14 of line "
       "1, in field 2, is not UTF-8 text."},
  };
  for (const auto& [types, told] : cases) {
    SCOPED_TRACE(types);
    // Overwrites the types of the case before, so nothing has to be removed between cases.
    folder.Write("t.csvt", types);
    OpenCsv("01001,123,x\n01003,456,y", {"A", "B", "C"});
    // Each column is then of the first type that holds its cells.
    EXPECT_THAT(Shown(0), ElementsAre("01001", "01003"));
    // Several of the files passed over call the second column String. That it holds integers shows
    // that none of their types were taken.
    EXPECT_EQ(table->GetColType(1), ColType::integer);
    EXPECT_THAT(messages.Take(),
                ElementsAre("Message: The types file t.csvt is passed over, for " + told));
  }
  // The counterpart: a file that fits is followed without a message, and 123 is then a text. The
  // refusals before it leave no trace.
  folder.Write("t.csvt", "\"String\",\"String\",\"String\"\n");
  OpenCsv("01001,123,x", {"A", "B", "C"});
  EXPECT_THAT(Shown(0), ElementsAre("01001"));
  EXPECT_EQ(table->GetColType(1), ColType::string);
  EXPECT_THAT(messages.Take(), testing::IsEmpty());
}

// With no cells to judge by, the types file alone decides the columns. It must survive the way
// through the table and out again: the export writes only the names, and GDAL then has to find the
// same types.
TEST_F(TableReading, ACsvFileOfNamesAloneOpensAsATableWithoutRows) {
  // As Data Export writes a table of no records, and R a data frame filtered to nothing.
  const std::pair<const char*, ColType> cases[] = {
      {"Real", ColType::real},     {"Integer", ColType::integer}, {"Integer64", ColType::integer},
      {"String", ColType::string}, {"Date", ColType::date},
  };
  for (const auto& [type, read] : cases) {
    SCOPED_TRACE(type);
    // Names two types for the two columns. With another count the file would be passed over.
    folder.Write("t.csvt", "\"" + std::string(type) + "\",\"String\"\n");
    CsvTable cells;
    wxString error;
    std::vector<std::string> names;
    const wxString path = folder.Write("t.csv", "X,NAME\n");
    ASSERT_TRUE(ReadCsvTable(path, cells, true, error, &names)) << error;
    Open(TableFromCsv(cells, names, path));
    EXPECT_EQ(table->GetNumberRows(), 0);
    // Integer64 and Integer both end as integer columns, so the table no longer tells them apart.
    EXPECT_EQ(table->GetColType(0), read);
    EXPECT_EQ(ExportTableToCsv(*table, folder.Path("out.csv"), true), "");
    EXPECT_EQ(folder.Read("out.csv"), "X,NAME\n");
    const GdalLayer by_gdal = ReadWithGdal(folder.Path("out.csv"));
    EXPECT_EQ(by_gdal.features, 0);
    // The next line indexes the first field, so the test must stop here if there is none.
    ASSERT_EQ(by_gdal.fields.size(), 2u);
    // A line of names holds no types, so those that GDAL reports have to come from what the export
    // leaves beside the file. Integer64 comes back as Integer, the difference having been lost on
    // reading.
    EXPECT_EQ(by_gdal.fields[0].type, std::string(type) == "Integer64" ? "Integer" : type);
  }
}

TEST_F(TableReading, CsvTextsAreReadWholeOrSayHowManyWereCut) {
  // One byte of each record is the deletion flag, which leaves 65534 for a single text.
  const std::string longest(kDbfMaxHeaderOrRecordLength - 1, 'x');
  RecordedMessages messages;
  // The last is cut between two characters, a byte short of the longest.
  const std::string two_bytes = "\xC3\xA9";
  // 65533 letters and a character of two bytes make 65535, one too many. A cut at 65534 would
  // split the character, so all of it goes and 65533 bytes remain.
  const std::string accents = std::string(kDbfMaxHeaderOrRecordLength - 2, 'a') + two_bytes;
  OpenCsv(longest + "\n" + std::string(254, 'y') + "\nz\n" + longest + "x\n" + accents);
  // The field is as long as the longest text kept, not as the longest in the file.
  EXPECT_EQ(table->Column(0).Properties().field_len, longest.size());
  EXPECT_THAT(Shown(), ElementsAre(longest, std::string(254, 'y'), "z", longest,
                                   accents.substr(0, accents.size() - 2)));
  // The first row is exactly as long as allowed and is not counted. Only the row with the added x
  // and the one with the accent are.
  EXPECT_THAT(messages.Take(),
              ElementsAre("Message: 2 texts of the CSV file were longer than a table "
                          "can hold, and were cut to at most 65534 bytes."));
}

// The time table has a record for each pair of id and period. Its id and time fields become no
// columns: its other field is spread over the periods as a single column, shown with the current
// one in brackets.
TEST_F(TableReading, APairIsJoinedByIdAndTimeWhateverTheOrderOfItsRecords) {
  ASSERT_EQ(OpenPair(), "");
  EXPECT_THAT(Labels(), ElementsAre("NAME", "ID", "POP (2001)"));
  EXPECT_THAT(table->GetTimeStrings(), ElementsAre("2001", "2002"));
  // The outer list goes by period, the inner by row: the first row has 1 in 2001 and 2 in 2002,
  // the second 3 and 4.
  EXPECT_THAT(table->GetColData(2), ElementsAre(ElementsAre(1, 3), ElementsAre(2, 4)));
  // The lookup ignores case and outer blanks, and takes the plain name without the period.
  EXPECT_TRUE(table->IsColTimeVariantByName(" pop "));
  EXPECT_FALSE(table->IsColTimeVariantByName("NAME"));
  // The periods are 0 and 1, so 2 lies past the end and gives an empty text.
  EXPECT_EQ(table->GetTimeString(2), "");
}

// Both time records belong to id 10, the second row. Two records over two periods pass the check
// of the count, so the gap is found only in the joining, and the first row has to be missing
// rather than 0.
TEST_F(TableReading, AMissingTimeRecordIsUndefined) {
  ASSERT_EQ(OpenPair(SpaceBytes(), TimeBytes({{"1", "5", "10"}, {"2", "6", "10"}})), "");
  EXPECT_THAT(Shown(2), ElementsAre("", "5"));
}

// Each case breaks one condition of the join and expects the full text of its error. Ids are
// compared as numbers, so 10 and 010 are duplicates. An empty or starred cell has no value, but 0
// is one: the record of the year 0 and those of the id 0 are not among the records named.
TEST_F(TableReading, RefusesPairsThatDoNotJoin) {
  const struct {
    // Empty stands for a space table that cannot be opened, and likewise for the time table below.
    std::string space;
    std::string time;
    const char* error;
    // Field numbers from 0: the id in the space table, then the id and the time in the time table.
    // {1, 2, 3} asks for a time field that is not there, and {0, 2, 0} looks for the ids in NAME.
    SpaceTimeKeys keys = {1, 2, 0};
  } cases[] = {
      {"", TimeBytes(), "Error: could not open space DBF for reading"},
      {SpaceBytes(), "", "Error: could not open time DBF for reading"},
      {SpaceBytes(), TimeBytes({}), "Error: unable to read time column data"},
      {SpaceBytes(), TimeBytes(), "Error: unable to read time column data", {1, 2, 3}},
      {SpaceBytes(), TimeBytes({{"1", "", "10"}, {"2", "", "10"}, {"1", "", "20"}}),
       "Error: the number of time DBF records must be a multiple of  the number of time column "
       "values.\nNumber of time dbf records: 3, number of unique time values: 2"},
      {DbfBytes({{"NAME", 'C', 2}, {"ID", 'N', 3}}, {{"a", "10"}, {"b", "010"}}), TimeBytes(),
       "Error: duplicate space id found"},
      // Here the count of records still fits, since another pair is missing.
      {SpaceBytes(),
       TimeBytes({{"1", "5", "10"}, {"2", "", "20"}, {"1", "6", "10"}, {"2", "", "10"}}),
       "Error: duplicate space id and time found: space id 10 at time 1, in time records 1 and 3"},
      {SpaceBytes(), TimeBytes({{"1", "", "30"}}),
       "Error: Table space id 30 not found in time table."},
      {SpaceBytes(), TimeBytes(), "Error: Table space id 10 not found in time table.", {0, 2, 0}},
      // A missing id or time would be taken for 0, and join records that have none, or make a
      // period of its own. Records are counted from 1.
      {SpaceBytes(), TimeBytes({{"2001", "1", "20"}, {"2001", "3", " "}}),
       "Error: the space id field ID has no value in record 2 of the time table."},
      {DbfBytes({{"NAME", 'C', 2}, {"ID", 'N', 3}}, {{"aa", ""}, {"bb", "10"}}),
       TimeBytes({{"1", "5", ""}, {"1", "6", "10"}}),
       "Error: the space id field ID has no value in record 1 of the space table."},
      {DbfBytes({{"NAME", 'C', 2}, {"ID", 'N', 3}}, {{"aa", "0"}, {"bb", "10"}}),
       TimeBytes({{"1", "5", "0"}, {"1", "6", "10"}, {"2", "7", ""}, {"2", "8", "***"}}),
       "Error: the space id field ID has no value in records 3 and 4 of the time table."},
      {SpaceBytes(),
       TimeBytes({{"2001", "1", "20"},
                  {"", "3", "10"},
                  {"2002", "2", "20"},
                  {"0", "4", "10"},
                  {"2001", "5", "10"},
                  {"****", "6", "20"}}),
       "Error: the time field YEAR has no value in records 2 and 6 of the time table."},
  };
  for (const auto& [space, time, error, keys] : cases)
    EXPECT_EQ(OpenPair(space, time, keys), error);
  // No pair was accepted, and none may leave a half-joined table behind.
  EXPECT_EQ(table, nullptr);
}

}  // namespace
