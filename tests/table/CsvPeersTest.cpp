// CSV files as GDAL writes them, read as their writer meant.

#include <filesystem>

#include "support/FileBytes.h"
#include "support/GdalReading.h"
#include "support/RecordedMessages.h"
#include "table/CsvExport.h"
#include "table/TableTest.h"
#include "util/FileNames.h"

namespace {

using testing::ElementsAre;

// Runs GDAL's own ogr2ogr to make a file, then reads that file with the table's code, so that each
// expected cell rests on what another program wrote.
class CsvPeers : public TableTest {
 protected:
  /// The table of `ogr2ogr` given these options, of a DBF file of codes, with one missing, and
  /// numbers and dates, some missing.
  void OpenAsGdalWritesIt(const std::vector<wxString>& options) {
    // The records hold what is easily lost: codes with leading zeros, a NAME of digits only, an
    // ALAND of 51947229509 that 32 bits cannot hold, a year below 1000, and a missing cell in each
    // column but NAME.
    const wxString source = folder.Write(
        "source.dbf", DbfBytes({{"FIPS", 'C', 5},
                                {"NAME", 'C', 8},
                                {"ALAND", 'N', 14},
                                {"X", 'N', 10, 2},
                                {"DAY", 'D', 8}},
                               {{"01001", "Autauga", "51947229509", "1.50", "20240305"},
                                {"", "Barbour", "12", "", ""},
                                {"01005", "1812", "", "-2.25", "09991231"}}));
    // A types file left beside t.csv would give types to a run that asks for none. Removing a file
    // that is not there is no error.
    std::filesystem::remove(GenUtils::NativePath(folder.Path("t.csvt")));
    std::vector<wxString> arguments = {"-f", "CSV", folder.Path("t.csv"), source};
    arguments.insert(arguments.end(), options.begin(), options.end());
    RunOgr2ogr(arguments);

    CsvTable cells;
    wxString error;
    std::vector<std::string> names;
    const wxString path = folder.Path("t.csv");
    // ASSERT_TRUE can stand only in a function that returns nothing, so the helper leaves its
    // result in the fixture's table.
    ASSERT_TRUE(ReadCsvTable(path, cells, true, error, &names)) << error;
    Open(TableFromCsv(cells, names, path));
  }
};

TEST_F(CsvPeers, ACsvFileThatGdalWritesByDefaultKeepsItsCodes) {
  // Made before the files are written and read, as the last check wants no message from either
  // step.
  RecordedMessages messages;
  // Texts that could be numbers in quotes, the others and a missing one bare.
  OpenAsGdalWritesIt({});
  ASSERT_THAT(Labels(), ElementsAre("FIPS", "NAME", "ALAND", "X", "DAY"));
  EXPECT_THAT(Shown(0), ElementsAre("01001", "", "01005"));
  EXPECT_EQ(table->GetColType(1), ColType::string);
  EXPECT_THAT(Shown(1), ElementsAre("Autauga", "Barbour", "1812"));
  EXPECT_THAT(Shown(2), ElementsAre("51947229509", "12", ""));
  // A missing number reads as 0 here, so only the flags checked next tell it from a zero that the
  // file holds.
  EXPECT_THAT(table->Column(3).GetDoubleVec(), ElementsAre(1.5, 0, -2.25));
  EXPECT_THAT(table->Column(3).GetUndefined(), ElementsAre(false, true, false));
  // Without the types, a date is a text, as GDAL writes it.
  EXPECT_THAT(Shown(4), ElementsAre("2024/03/05", "", "0999/12/31"));
  EXPECT_THAT(messages.Take(), testing::IsEmpty());
}

TEST_F(CsvPeers, ACsvFileThatGdalWritesWithItsTypesReadsWithThem) {
  RecordedMessages messages;
  OpenAsGdalWritesIt({"-lco", "CREATE_CSVT=YES"});
  // Without this file the checks below would say nothing about reading with types.
  ASSERT_TRUE(GenUtils::IsFile(folder.Path("t.csvt")));
  EXPECT_THAT(Shown(0), ElementsAre("01001", "", "01005"));
  EXPECT_THAT(Shown(1), ElementsAre("Autauga", "Barbour", "1812"));
  EXPECT_EQ(table->GetColType(1), ColType::string);
  EXPECT_EQ(table->GetColType(2), ColType::integer);
  EXPECT_THAT(Shown(2), ElementsAre("51947229509", "12", ""));
  EXPECT_THAT(table->Column(3).GetDoubleVec(), ElementsAre(1.5, 0, -2.25));
  // The same dates are texts with slashes when no types file is there; as dates they are shown
  // with blanks between their parts.
  EXPECT_EQ(table->GetColType(4), ColType::date);
  EXPECT_THAT(Shown(4), ElementsAre("2024 03 05", "", "0999 12 31"));
  EXPECT_THAT(messages.Take(), testing::IsEmpty());
}

TEST_F(CsvPeers, ADateOfEightZerosThatGdalWritesIsMissingAndKeepsItsBytes) {
  // GDAL writes a missing date into a DBF file as eight zeros.
  folder.Write("source.csv", "ID,DAY\n1,2024-03-05\n2,\n");
  // Makes DAY a date field of the DBF file rather than a text.
  folder.Write("source.csvt", "\"Integer\",\"Date\"\n");
  RunOgr2ogr({"-f", "ESRI Shapefile", folder.Path("t.dbf"), folder.Path("source.csv")});
  Open(ReadDbfTable(DbfFileReader(folder.Path("t.dbf"))).value());
  ASSERT_EQ(table->GetColType(1), ColType::date);
  EXPECT_THAT(Shown(1), ElementsAre("2024 03 05", ""));
  EXPECT_THAT(table->Column(1).GetUndefined(), ElementsAre(false, true));
  // The cell is shown empty and counts as undefined, yet saving must give back the eight zeros,
  // not blanks.
  EXPECT_THAT(WrittenCells(1), ElementsAre("20240305", "00000000"));

  ASSERT_EQ(ExportTableToCsv(*table, folder.Path("t.csv"), true), "");
  const GdalLayer csv = ReadWithGdal(folder.Path("t.csv"));
  EXPECT_EQ(csv.Field("DAY").type, "Date");
  // In the CSV file the zeros must not pass for a date: GDAL has to read null, and without a
  // message.
  EXPECT_THAT(csv.Column("DAY"), ElementsAre("2024/03/05", std::nullopt));
  EXPECT_THAT(csv.messages, testing::IsEmpty());
}

}  // namespace
