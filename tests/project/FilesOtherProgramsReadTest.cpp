#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include <gmock/gmock.h>
#include <wx/filename.h>

#include "project/ProjectLoading.h"
#include "project/ProjectSaving.h"
#include "support/FileBytes.h"
#include "support/RecordedMessages.h"
#include "support/TableAsGdalReads.h"
#include "table/CsvExport.h"
#include "table/TableMerge.h"
#include "util/FileNames.h"
#include "util/NumberText.h"

// What the programs on GDAL, R's and Python's among them, read of the files that a save or an
// export writes: every text in the code page that the file names, and the layer's coordinate
// system.

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kCsv[] =
    "X,Y,NAME,POP\n"
    "500000,4500000,C\xC3\xB4te d'Ivoire,12\n"
    "500100,4500200,Zo\xC3\xAB,7\n"
    "500300,4500100,Plain,3\n";

/// A layer as R's sf and GDAL write one by default in ISO-8859-1, which the header names (byte 29 =
/// 87) and no .cpg does, in UTM zone 18N (a .prj).
wxString WriteLatin1Layer(const TempFolder& folder) {
  const wxString csv = folder.Write("source.csv", kCsv);
  RunOgr2ogr({"-f", "ESRI Shapefile", "-lco", "ENCODING=LDID/87", "-a_srs", "EPSG:32618", "-oo",
              "X_POSSIBLE_NAMES=X", "-oo", "Y_POSSIBLE_NAMES=Y", "-oo", "AUTODETECT_TYPE=YES",
              folder.Path("t.shp"), csv});
  return folder.Path("t.shp");
}

const GdalExpectation kLatin1{"ISO-8859-1", "EPSG:32618"};
const GdalExpectation kUtf8{"UTF-8", "EPSG:32618"};

class FilesOtherProgramsRead : public testing::Test {
 protected:
  void Open(const wxString& shp) { Open(LoadShapefileProject(shp)); }
  void Open(LoadedProject loaded) {
    ASSERT_EQ(loaded.error, "");
    project = std::move(loaded.project);
  }

  DbfGridTableBase& Table() { return *project->GetGridBase(); }

  /// Each writes the project's table, and returns the main file that it wrote.
  using Writer = std::function<wxString(FilesOtherProgramsRead&)>;

  wxString Saved() {
    EXPECT_TRUE(SaveProject(*project));
    return project->GetMainFullPath();
  }
  wxString SavedAs() {
    EXPECT_TRUE(SaveProjectAs(*project, folder->Path("copy.shp")));
    return folder->Path("copy.shp");
  }
  /// The layer's own table becomes the space table of a pair.
  wxString Paired() {
    wxString error;
    EXPECT_TRUE(Table().ConvertToSpaceTime(GenUtils::SiblingFile(project->GetMainFullPath(), "dbf"),
                                           folder->Path("t_time.dbf"), Table().FindColId("POP"),
                                           "TIME", {2001, 2002}, error))
        << error;
    time_table = folder->Path("t_time.dbf");
    return project->GetMainFullPath();
  }
  wxString Exported(DerivedLayer layer) {
    EXPECT_TRUE(ExportLayer(*project, layer.index, layer.main, folder->Path("derived.shp")));
    return folder->Path("derived.shp");
  }

  const std::map<std::string, Writer> writers = {
      {"Save", &FilesOtherProgramsRead::Saved},
      {"Save As", &FilesOtherProgramsRead::SavedAs},
      {"space-time pair", &FilesOtherProgramsRead::Paired},
      {"centroids",
       [](auto& test) {
         return test.Exported(test.project->GetGeometry().BuildCentersLayer(CenterKind::centroid));
       }},
      {"mean centres",
       [](auto& test) {
         return test.Exported(
             test.project->GetGeometry().BuildCentersLayer(CenterKind::mean_center));
       }},
      {"Thiessen polygons",
       [](auto& test) { return test.Exported(test.project->GetGeometry().BuildVoronoiLayer()); }},
  };

  std::unique_ptr<TempFolder> folder = std::make_unique<TempFolder>();
  RecordedMessages messages;
  std::unique_ptr<Project> project;
  /// Of a pair that a writer made.
  wxString time_table;
};

TEST_F(FilesOtherProgramsRead, ALatin1LayerStaysLatin1WhileThatHoldsEveryText) {
  const struct {
    const char* edit;
    std::function<void(DbfGridTableBase&)> make;
    GdalExpectation expected;
    const char* notice;
  } cases[] = {
      {"none", [](DbfGridTableBase&) {}, kLatin1, nullptr},
      {"a number column",
       [](DbfGridTableBase& table) {
         ASSERT_TRUE(table.InsertCol(4, {"RATE", ColType::real, 10, 2, 2}));
         table.Column(4).SetFromDoubleVec(std::vector{0.5, 1.25, 3.0});
       },
       kLatin1, nullptr},
      {"a text that ISO-8859-1 holds",
       [](DbfGridTableBase& table) { table.SetValue(2, 2, wxString::FromUTF8("Ma\xC3\xAFs")); },
       kLatin1, nullptr},
      {"a text that it cannot hold",
       [](DbfGridTableBase& table) {
         table.SetValue(2, 2,
                        wxString::FromUTF8("\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1"));
       },
       kUtf8, "are saved in UTF-8"},
  };
  for (const auto& [edit, make, expected, notice] : cases) {
    for (const auto& [writer_name, write] : writers) {
      SCOPED_TRACE(std::string(edit) + ", " + writer_name);
      project.reset();
      folder = std::make_unique<TempFolder>();
      Open(WriteLatin1Layer(*folder));
      make(Table());
      time_table.clear();
      const wxString path = write(*this);
      ExpectGdalReadsAsShown(Table(), path, expected);
      // It holds numbers alone, which its code page holds.
      if (!time_table.empty()) {
        EXPECT_EQ(ReadWithGdal(time_table).encoding, kLatin1.encoding);
      }
      if (notice) {
        EXPECT_THAT(messages.Take(), ElementsAre(HasSubstr(notice)));
      } else {
        EXPECT_THAT(messages.Take(), IsEmpty());
      }
    }
  }
}

/// A layer that GDAL writes from `csv` with a creation option of its ENCODING, in UTM zone 18N.
wxString WriteLayerIn(const TempFolder& folder, const char* csv, const char* encoding) {
  RunOgr2ogr({"-f", "ESRI Shapefile", "-lco", wxString("ENCODING=") + encoding, "-a_srs",
              "EPSG:32618", "-oo", "X_POSSIBLE_NAMES=X", "-oo", "Y_POSSIBLE_NAMES=Y", "-oo",
              "AUTODETECT_TYPE=YES", folder.Path("t.shp"), folder.Write("source.csv", csv)});
  return folder.Path("t.shp");
}

/// Each in UTF-8, with its texts in the third column, where GDAL puts them too.
constexpr char kCyrillicCsv[] =
    "X,Y,\xD0\x98\xD0\x9C\xD0\xAF,POP\n"
    "500000,4500000,\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0,12\n"
    "500100,4500200,\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0,7\n"
    "500300,4500100,Plain,3\n";
constexpr char kWesternCsv[] =
    "X,Y,NAME,POP\n"
    "500000,4500000,\xE2\x82\xAC 5,12\n"
    "500100,4500200,\xE2\x80\x9CZo\xC3\xAB\xE2\x80\x9D,7\n"
    "500300,4500100,Plain,3\n";

struct OtherCodePage {
  const char* csv;
  const char* encoding;  ///< As GDAL's creation option names it.
  GdalExpectation expected;
  /// One that the code page holds too.
  const char* typed;
};
const OtherCodePage kOtherCodePages[] = {
    // In a .cpg, and in byte 29 alone.
    {kCyrillicCsv, "CP1251", {"CP1251", "EPSG:32618"}, "\xD0\xB6"},
    {kCyrillicCsv, "LDID/201", {"CP1251", "EPSG:32618"}, "\xD0\xB6"},
    {kWesternCsv, "LDID/3", {"CP1252", "EPSG:32618"}, "\xE2\x80\x94"},
};

/// The cells of the third column of `csv`, and its name.
std::vector<std::string> TextsOf(const std::string& csv) {
  std::vector<std::string> texts;
  for (std::size_t at = 0; at < csv.size(); at = csv.find('\n', at) + 1) {
    const std::size_t begin = csv.find(',', csv.find(',', at) + 1) + 1;
    texts.push_back(csv.substr(begin, csv.find(',', begin) - begin));
  }
  return texts;
}

TEST_F(FilesOtherProgramsRead, ALayerInAnotherCodePageIsShownAsItsWriterMeantIt) {
  for (const auto& [csv, encoding, expected, typed] : kOtherCodePages) {
    SCOPED_TRACE(encoding);
    folder = std::make_unique<TempFolder>();
    Open(WriteLayerIn(*folder, csv, encoding));
    const std::vector<std::string> texts = TextsOf(csv);
    EXPECT_EQ(Table().GetColLabelValue(2).utf8_string(), texts[0]);
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(Table().GetValue(row, 2).Strip(wxString::trailing).utf8_string(), texts[row + 1]);
    }

    ASSERT_EQ(ExportTableToCsv(Table(), folder->Path("export.csv"), true), "");
    const GdalLayer exported = ReadWithGdal(folder->Path("export.csv"));
    ASSERT_EQ(exported.fields.size(), 4);
    EXPECT_EQ(exported.fields[2].name, texts[0]);
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(exported.Cell(row, texts[0]).value_or(""), texts[row + 1]);
    }
  }
}

TEST_F(FilesOtherProgramsRead, ALayerInAnotherCodePageIsSavedInItWhileThatHoldsEveryText) {
  for (const auto& [csv, encoding, expected, typed] : kOtherCodePages) {
    for (const bool types : {false, true}) {
      for (const auto& [writer_name, write] : writers) {
        SCOPED_TRACE(std::string(encoding) + (types ? ", typed, " : ", ") + writer_name);
        project.reset();
        folder = std::make_unique<TempFolder>();
        Open(WriteLayerIn(*folder, csv, encoding));
        if (types) Table().SetValue(2, 2, wxString::FromUTF8(typed));
        time_table.clear();
        ExpectGdalReadsAsShown(Table(), write(*this), expected);
        if (!time_table.empty()) {
          EXPECT_EQ(ReadWithGdal(time_table).encoding, expected.encoding);
        }
        EXPECT_THAT(messages.Take(), IsEmpty());
      }
    }
  }
}

TEST_F(FilesOtherProgramsRead, TextsMergedFromAFileInAnotherCodePageAreSavedAsTheyAreShown) {
  Open(WriteLayerIn(*folder, kCsv, "UTF-8"));
  const auto other = std::make_unique<TempFolder>();
  const DbfFileReader cyrillic(
      GenUtils::SiblingFile(WriteLayerIn(*other, kCyrillicCsv, "CP1251"), "dbf"));
  // Under its own name, which is no name that we would give a field.
  const MergedField merged[] = {{2, cyrillic.GetFieldDesc(2).name}};
  wxString error;
  ASSERT_TRUE(MergeTable(Table(), cyrillic, merged, {}, error)) << error;
  const std::vector<std::string> texts = TextsOf(kCyrillicCsv);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(Table().GetValue(row, 4).Strip(wxString::trailing).utf8_string(), texts[row + 1]);
  }

  ExpectGdalReadsAsShown(Table(), SavedAs(), kUtf8);
  EXPECT_THAT(messages.Take(), IsEmpty());
}

TEST_F(FilesOtherProgramsRead, TextsMergedFromAnotherCodePageAreWrittenInTheTablesOwn) {
  RunOgr2ogr({"-f", "ESRI Shapefile", "-lco", "ENCODING=UTF-8", "-a_srs", "EPSG:32618", "-oo",
              "X_POSSIBLE_NAMES=X", "-oo", "Y_POSSIBLE_NAMES=Y", "-oo", "AUTODETECT_TYPE=YES",
              folder->Path("t.shp"), folder->Write("source.csv", kCsv)});
  Open(folder->Path("t.shp"));
  // A field exactly as wide as its texts in ISO-8859-1, where UTF-8 takes a byte more.
  const std::string latin1 = Patched(
      DbfBytes({{"KEY", 'N', 3}, {"FRENCH", 'C', 13}},
               {{"12", "C\xF4te d'Ivoire"}, {"7", "No\xEBl         "}, {"3", "Plain        "}}),
      29, "\x57");
  const DbfFileReader other(folder->Write("other.dbf", latin1));
  const MergedField merged[] = {{1, "FRENCH"}};
  wxString error;
  ASSERT_TRUE(MergeTable(Table(), other, merged, {}, error)) << error;

  ExpectGdalReadsAsShown(Table(), SavedAs(), kUtf8);
  EXPECT_EQ(ReadWithGdal(folder->Path("copy.dbf")).Field("FRENCH").width, 14);
  EXPECT_THAT(messages.Take(), IsEmpty());
}

TEST_F(FilesOtherProgramsRead, BytesThatAreNoTextInTheirCodePageAreSavedAsWeShowThem) {
  // 0x81 stands for nothing in CP1252, the code page that the header names.
  Open(LoadDbfProject(folder->Write(
      "t.dbf", Patched(DbfBytes({{"NAME", 'C', 5}}, {{"a\x81\xE9  "}, {"plain"}}), 29, "\x03"))));
  Table().SetValue(1, 0, wxString::FromUTF8("\xCE\x95\xCE\xBB"));
  ASSERT_TRUE(SaveProject(*project));
  ExpectGdalReadsAsShown(Table(), folder->Path("t.dbf"), {"UTF-8", ""});
  EXPECT_THAT(messages.Take(), ElementsAre(HasSubstr("(CP1252) cannot hold them all")));
}

TEST_F(FilesOtherProgramsRead, ALayerWithoutACoordinateSystemLeavesNoneOfAnotherBehindIt) {
  Open(WriteLatin1Layer(*folder));
  const std::string prj = folder->Read("t.prj");
  Open(SquaresLayer(1, 3).WriteTo(*folder, "plain"));
  // Left by another layer of the name.
  const auto plant = [&](const wxString& stem) {
    folder->Write(stem + ".prj", prj);
    folder->Write(stem + ".cpg", "CP1251");
  };
  plant("copy");
  for (const auto& [writer_name, write] : writers) {
    // Those that write shapes.
    if (writer_name == "Save" || writer_name == "space-time pair") continue;
    SCOPED_TRACE(writer_name);
    plant("derived");
    ExpectGdalReadsAsShown(Table(), write(*this), {"UTF-8", ""});
  }
}

TEST_F(FilesOtherProgramsRead, ACpgLeftByAnotherTableSaysNoMoreThanTheTableNames) {
  // The header names no code page, or one that we do not know, and nothing is typed. Readers then
  // read the copy as they read the table that it came from: with no .cpg, or by the header.
  const struct {
    const char* header_names;
    const char* cpg;  ///< Null for none.
  } cases[] = {
      {"none", nullptr},
      {"a code page that we do not know", ""},
  };
  for (const auto& [header_names, cpg] : cases) {
    SCOPED_TRACE(header_names);
    folder = std::make_unique<TempFolder>();
    const std::string table = DbfBytes({{"NAME", 'C', 13}, {"ID", 'N', 3}},
                                       {{"C\xF4te d'Ivoire", "1"}, {"Plain        ", "2"}});
    const bool named = std::string_view(header_names) != "none";
    Open(LoadDbfProject(folder->Write("t.dbf", named ? Patched(table, 29, "\x99") : table)));
    folder->Write("copy.cpg", "UTF-8");
    ASSERT_TRUE(SaveProjectAs(*project, folder->Path("copy.dbf")));
    EXPECT_EQ(GenUtils::IsFile(folder->Path("copy.cpg")), cpg != nullptr);
    if (cpg) {
      EXPECT_EQ(folder->Read("copy.cpg"), cpg);
    }
    EXPECT_EQ(ReadWithGdal(folder->Path("copy.dbf")).rows,
              ReadWithGdal(folder->Path("t.dbf")).rows);
    EXPECT_THAT(messages.Take(), IsEmpty());
  }
}

TEST_F(FilesOtherProgramsRead, NamesTooLongForADescriptorInUtf8AreShortenedApartAndNamed) {
  // Ten bytes in ISO-8859-1, twelve in UTF-8.
  Open(LoadDbfProject(
      folder->Write("t.dbf", Patched(DbfBytes({{"\xC9T\xC9_ABCDE1", 'C', 5},
                                               {"\xC9T\xC9_ABCDE2", 'N', 3},
                                               {"\xC9T\xC9", 'N', 3}},
                                              {{"caf\xE9", "1", "7"}, {"plain", "2", "8"}}),
                                     29, "\x57"))));
  Table().SetValue(1, 0, wxString::FromUTF8("\xCE\x95\xCE\xBB"));
  ASSERT_TRUE(SaveProject(*project));
  EXPECT_THAT(messages.Take(),
              ElementsAre(HasSubstr("are saved in UTF-8"),
                          "Message: Some field names are saved shorter, for a DBF file holds no "
                          "more than 11 bytes of a name, and in UTF-8 they take more:\n"
                          "\xC3\x89T\xC3\x89_ABCDE1: \xC3\x89T\xC3\x89_ABCDE\n"
                          "\xC3\x89T\xC3\x89_ABCDE2: \xC3\x89T\xC3\x89_ABC_1"));
  const GdalLayer gdal = ReadWithGdal(folder->Path("t.dbf"));
  EXPECT_EQ(gdal.encoding, "UTF-8");
  ASSERT_EQ(gdal.fields.size(), 3u);
  EXPECT_EQ(gdal.Column("\xC3\x89T\xC3\x89_ABCDE"),
            (std::vector<std::optional<std::string>>{"caf\xC3\xA9", "\xCE\x95\xCE\xBB"}));
  EXPECT_EQ(gdal.Column("\xC3\x89T\xC3\x89_ABC_1"),
            (std::vector<std::optional<std::string>>{"1", "2"}));
  EXPECT_EQ(gdal.Column("\xC3\x89T\xC3\x89"), (std::vector<std::optional<std::string>>{"7", "8"}));
}

TEST_F(FilesOtherProgramsRead, ANameShortenedForUtf8EndsInNoBlank) {
  // Ten bytes in ISO-8859-1, of which the first eleven in UTF-8 end in a blank.
  Open(LoadDbfProject(
      folder->Write("t.dbf", Patched(DbfBytes({{"\xC9\xC9\xC9\xC9\xC9 \xC9\xC9\xC9\xC9", 'C', 5},
                                               {"\xC9\xC9\xC9\xC9\xC9", 'N', 3}},
                                              {{"caf\xE9", "1"}, {"plain", "2"}}),
                                     29, "\x57"))));
  Table().SetValue(1, 0, wxString::FromUTF8("\xCE\x95\xCE\xBB"));
  ASSERT_TRUE(SaveProject(*project));
  // Without its blank the name would meet the other one, and is numbered apart from it.
  EXPECT_THAT(
      messages.Take(),
      ElementsAre(HasSubstr("are saved in UTF-8"),
                  "Message: Some field names are saved shorter, for a DBF file holds no "
                  "more than 11 bytes of a name, and in UTF-8 they take more:\n"
                  "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89 \xC3\x89\xC3\x89\xC3\x89\xC3\x89: "
                  "\xC3\x89\xC3\x89\xC3\x89\xC3\x89_1"));
  const GdalLayer gdal = ReadWithGdal(folder->Path("t.dbf"));
  ASSERT_EQ(gdal.fields.size(), 2u);
  EXPECT_EQ(gdal.Column("\xC3\x89\xC3\x89\xC3\x89\xC3\x89_1"),
            (std::vector<std::optional<std::string>>{"caf\xC3\xA9", "\xCE\x95\xCE\xBB"}));
  EXPECT_EQ(gdal.Column("\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89"),
            (std::vector<std::optional<std::string>>{"1", "2"}));
}

TEST_F(FilesOtherProgramsRead, ANameShortenedForUtf8KeepsNoBlankAtItsEnd) {
  Open(LoadDbfProject(
      folder->Write("t.dbf", Patched(DbfBytes({{"\xC9\xC9\xC9\xC9\xC9 \xC9\xC9\xC9\xC9", 'C', 5}},
                                              {{"caf\xE9"}, {"plain"}}),
                                     29, "\x57"))));
  Table().SetValue(1, 0, wxString::FromUTF8("\xCE\x95\xCE\xBB"));
  ASSERT_TRUE(SaveProject(*project));
  EXPECT_THAT(messages.Take(), ElementsAre(HasSubstr("are saved in UTF-8"),
                                           EndsWith(": \xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89")));
  const GdalLayer gdal = ReadWithGdal(folder->Path("t.dbf"));
  ASSERT_EQ(gdal.fields.size(), 1u);
  EXPECT_EQ(gdal.fields[0].name, "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89");
  Open(LoadDbfProject(folder->Path("t.dbf")));
  EXPECT_EQ(Table().GetColName(0).utf8_string(), "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89");
}

/// The texts of each field of a DBF as the readers read it that take a field's width from its
/// length byte alone, as R's foreign::read.dbf and GDAL do: by name, a record each, without the
/// blanks at their ends.
std::map<std::string, std::vector<std::string>> ReadByLengthBytes(const std::string& dbf) {
  const auto number = [&](std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(dbf.at(at + i));
    return value;
  };
  const std::uint32_t records = number(4, 4);
  const std::uint32_t header_length = number(8, 2);
  const std::uint32_t record_length = number(10, 2);
  std::vector<std::pair<std::string, std::size_t>> fields;
  for (std::size_t at = 32; dbf.at(at) != '\x0D'; at += 32) {
    fields.emplace_back(dbf.substr(at, dbf.find('\0', at) - at), number(at + 16, 1));
  }
  std::map<std::string, std::vector<std::string>> texts;
  for (std::uint32_t record = 0; record < records; ++record) {
    std::size_t at = header_length + record * record_length + 1;
    for (const auto& [name, width] : fields) {
      const std::string text = dbf.substr(at, width);
      const std::size_t first = std::min(text.find_first_not_of(' '), text.size());
      texts[name].push_back(text.substr(first, text.find_last_not_of(' ') + 1 - first));
      at += width;
    }
  }
  return texts;
}

TEST_F(FilesOtherProgramsRead, ATextOfMoreThan255BytesMisleadsNoReaderAboutTheOtherFields) {
  const std::string txt(300, 't');
  const std::string note = std::string(599, 'n') + "N";
  Open(LoadCsvProject(
      folder->Write("wide.csv", "TXT,ID,NOTE,NAME\n" + txt + ",1," + note + ",aa\nshort,2,,bb\n"),
      true));
  ASSERT_TRUE(SaveProjectAs(*project, folder->Path("wide.dbf")));
  EXPECT_THAT(
      messages.Take(),
      ElementsAre("Message: Texts longer than 255 bytes are saved whole, after all other "
                  "fields, but programs that take the width of a field from one byte of its "
                  "description, such as those built on GDAL, read them otherwise:\nTXT: its "
                  "first 44 of 300 bytes\nNOTE: 88 bytes from the wrong place"));

  const auto texts = ReadByLengthBytes(folder->Read("wide.dbf"));
  EXPECT_THAT(texts.at("ID"), ElementsAre("1", "2"));
  EXPECT_THAT(texts.at("NAME"), ElementsAre("aa", "bb"));
  EXPECT_THAT(texts.at("TXT"), ElementsAre(txt.substr(0, 44), "short"));
  const GdalLayer gdal = ExpectGdalReadsAsShown(Table(), folder->Path("wide.dbf"), {"", ""});
  EXPECT_EQ(gdal.Cell(0, "TXT"), txt.substr(0, 44));
  // We read them whole.
  const auto reopened = LoadDbfProject(folder->Path("wide.dbf"));
  ASSERT_EQ(reopened.error, "");
  EXPECT_EQ(reopened.project->GetGridBase()->Column(3).GetCellText(0, 0), note);
}

TEST_F(FilesOtherProgramsRead, WholeNumbersOfACsvFileAreSavedForOthersToReadAsIntegers) {
  // Around 2^31, 2^53 and 2^63, the cells of hexagon indices, and the widest whole numbers that
  // GDAL reads as integers. Those of 19 and 20 characters it reads as reals, whatever their field.
  Open(LoadCsvProject(
      folder->Write("n.csv",
                    "SMALL,NEAR_2_31,NEAR_2_53,H3,WIDEST,ENDS\n"
                    "1,2147483647,9007199254740993,617700169958293503,999999999999999999,"
                    "9223372036854775807\n"
                    "-7,2147483648,-9007199254740993,617700169958424575,-99999999999999999,"
                    "-9223372036854775808\n"
                    ",-2147483649,9007199254740992,,0,1000000000000000000\n"),
      true));
  ASSERT_EQ(Table().GetColType(Table().FindColId("ENDS")), ColType::integer);
  const GdalExpectation expected{.wide_integers = {"ENDS"}};
  const struct {
    const char* writer;
    std::function<wxString()> write;
  } writers[] = {
      {"Save As",
       [&] {
         EXPECT_TRUE(SaveProjectAs(*project, folder->Path("copy.dbf")));
         return folder->Path("copy.dbf");
       }},
      {"Save", [&] { return Saved(); }},
      {"space-time pair",
       [&] {
         wxString error;
         EXPECT_TRUE(Table().ConvertToSpaceTime(folder->Path("pair.dbf"),
                                                folder->Path("pair_time.dbf"),
                                                Table().FindColId("SMALL"), "TIME", {2001}, error))
             << error;
         return folder->Path("pair.dbf");
       }},
  };
  for (const auto& [writer, write] : writers) {
    SCOPED_TRACE(writer);
    const wxString path = GenUtils::SiblingFile(write(), "dbf");
    const GdalLayer gdal = ExpectGdalReadsAsShown(Table(), path, expected);
    EXPECT_EQ(gdal.Cell(1, "H3"), "617700169958424575");
    EXPECT_THAT(ReadByLengthBytes(folder->Read(wxFileName(path).GetFullName())).at("ENDS"),
                ElementsAre("9223372036854775807", "-9223372036854775808", "1000000000000000000"));
  }
}

/// Names whose bytes in GBK are UTF-8 too, as those of 平山, 台山 and 小 are, and others.
constexpr char kChineseCsv[] =
    "X,Y,NAME,POP\n"
    "500000,4500000,\xE5\xB9\xB3\xE5\xB1\xB1,12\n"
    "500100,4500200,\xE5\x8F\xB0\xE5\xB1\xB1,7\n"
    "500300,4500100,\xE5\x8C\x97\xE4\xBA\xAC,3\n"
    "500400,4500300,\xE8\x90\xA5\xE5\x8F\xA3,5\n"
    "500500,4500400,\xE5\xB0\x8F,1\n";
/// "Ç±", whose bytes in ISO-8859-1 are UTF-8 too, and "à€Œ", whose bytes in CP1252 are an overlong
/// form of UTF-8.
constexpr char kLatin1Csv[] =
    "X,Y,NAME,POP\n"
    "500000,4500000,\xC3\x87\xC2\xB1,12\n"
    "500100,4500200,Plain,3\n";
constexpr char kCp1252Csv[] =
    "X,Y,NAME,POP\n"
    "500000,4500000,\xC3\xA0\xE2\x82\xAC\xC5\x92,7\n"
    "500100,4500200,Plain,3\n";

/// The files of the layer t in `from`, copied into `to`, so that each writer starts from the same.
void CopyLayer(const TempFolder& from, const TempFolder& to) {
  for (const char* extension : {"shp", "shx", "dbf", "prj", "cpg"}) {
    const wxString name = wxString("t.") + extension;
    if (GenUtils::IsFile(from.Path(name))) to.Write(name, from.Read(name));
  }
}

/// The bytes of each text field of the DBF that a writer wrote beside `path`, by name.
std::map<std::string, std::vector<std::string>> DbfTexts(const wxString& path) {
  return ReadByLengthBytes(ReadBytes(GenUtils::SiblingFile(path, "dbf")));
}

TEST_F(FilesOtherProgramsRead, TextsAreReadInTheCodePageThatTheFileNamesAndSavedAsTheyWere) {
  const struct {
    const char* csv;
    const char* encoding;  ///< As GDAL's creation option names it.
  } cases[] = {
      {kChineseCsv, "CP936"},
      {kChineseCsv, "LDID/77"},
      {kLatin1Csv, "LDID/87"},
      {kCp1252Csv, "CP1252"},
  };
  for (const auto& [csv, encoding] : cases) {
    const TempFolder written;
    const GdalLayer source = ReadWithGdal(WriteLayerIn(written, csv, encoding));
    const std::vector<std::string> bytes = DbfTexts(written.Path("t.dbf")).at("NAME");
    for (const auto& [writer_name, write] : writers) {
      SCOPED_TRACE(std::string(encoding) + ", " + writer_name);
      project.reset();
      folder = std::make_unique<TempFolder>();
      CopyLayer(written, *folder);
      Open(folder->Path("t.shp"));
      const std::vector<std::string> texts = TextsOf(csv);
      for (int row = 0; row < Table().GetNumberRows(); ++row) {
        EXPECT_EQ(Table().GetValue(row, 2).Strip(wxString::trailing).utf8_string(), texts[row + 1]);
      }
      // A number is edited, and the texts are not.
      Table().SetValue(1, 3, "8");
      time_table.clear();
      const wxString path = write(*this);
      ExpectGdalReadsAsShown(Table(), path, {source.encoding, "EPSG:32618"});
      EXPECT_EQ(DbfTexts(path).at("NAME"), bytes);
      EXPECT_THAT(messages.Take(), IsEmpty());
    }
  }
}

/// 北京 sixty times, as R's foreign::write.dbf cuts it to 254 bytes, inside 北.
std::string CutAsRCutsIt() {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "\xE5\x8C\x97\xE4\xBA\xAC";
  return text.substr(0, 254);
}

TEST_F(FilesOtherProgramsRead, UTF8CutInsideACharacterIsShownAsTheUtf8BeforeItAndSavedAsItWas) {
  // GDAL cuts a name to ten bytes, inside 称; the file names no code page.
  RunOgr2ogr({"-f", "ESRI Shapefile", "-lco", "ENCODING=", "-oo", "X_POSSIBLE_NAMES=X", "-oo",
              "Y_POSSIBLE_NAMES=Y", folder->Path("t.shp"),
              folder->Write("source.csv",
                            "X,Y,\xE5\x90\x8D\xE7\xA7\xB0\xE5\x90\x8D\xE7\xA7\xB0,POP\n"
                            "500000,4500000,a,12\n500100,4500200,b,7\n500300,4500100,c,3\n")});
  const std::string gdal_name = "\xE5\x90\x8D\xE7\xA7\xB0\xE5\x90\x8D\xE7";
  Open(folder->Path("t.shp"));
  EXPECT_EQ(Table().GetColLabelValue(2).utf8_string(), "\xE5\x90\x8D\xE7\xA7\xB0\xE5\x90\x8D");
  Table().SetValue(0, 2, "x");
  ASSERT_TRUE(SaveProject(*project));
  EXPECT_EQ(DbfTexts(folder->Path("t.shp")).count(gdal_name), 1u);

  const std::string cut = CutAsRCutsIt();
  for (const bool save_as : {false, true}) {
    SCOPED_TRACE(save_as ? "Save As" : "Save");
    Open(LoadDbfProject(folder->Write(
        "r.dbf", DbfBytes({{gdal_name, 'C', 254}, {"POP", 'N', 3}}, {{cut, "1"}, {"b", "2"}}))));
    EXPECT_EQ(Table().GetColLabelValue(0).utf8_string(), "\xE5\x90\x8D\xE7\xA7\xB0\xE5\x90\x8D");
    EXPECT_EQ(Table().GetValue(0, 0).utf8_string(), cut.substr(0, 252));
    Table().SetValue(1, 1, "3");
    const wxString path = folder->Path(save_as ? "copy.dbf" : "r.dbf");
    ASSERT_TRUE(save_as ? SaveProjectAs(*project, path) : SaveProject(*project));
    const auto texts = ReadByLengthBytes(ReadBytes(path));
    ASSERT_EQ(texts.count(gdal_name), 1u);
    EXPECT_EQ(texts.at(gdal_name).front(), cut);
    EXPECT_THAT(messages.Take(), IsEmpty());
  }
}

TEST_F(FilesOtherProgramsRead, ATextOfTwoByteCharactersCutInsideOneIsShownAsTheTextBeforeIt) {
  // GDAL cuts a name to ten bytes and a text to 254, in each case inside the second byte of a
  // character: "A" and four characters, "a" and 126.
  const struct {
    const char* encoding;
    std::string name;  ///< "A" and five characters.
    std::string two;   ///< Two characters.
  } cases[] = {
      {"CP936", "A\xE5\xB9\xB3\xE5\xB1\xB1\xE5\x8C\x97\xE4\xBA\xAC\xE8\x90\xA5",
       "\xE5\xB9\xB3\xE5\xB1\xB1"},
      {"CP949", "A\xEC\x84\x9C\xEC\x9A\xB8\xEB\xB6\x80\xEC\x82\xB0\xEB\x8C\x80",
       "\xEC\x84\x9C\xEC\x9A\xB8"},
      {"CP950", "A\xE8\x87\xBA\xE5\x8C\x97\xE9\xAB\x98\xE9\x9B\x84\xE5\xB8\x82",
       "\xE8\x87\xBA\xE5\x8C\x97"},
      // The last is 標, whose second byte is "W".
      {"CP932", "A\xE6\x9D\xB1\xE4\xBA\xAC\xE5\xA4\xA7\xE9\x98\xAA\xE6\xA8\x99",
       "\xE6\x9D\xB1\xE4\xBA\xAC"},
      // The same in the EUC pages, whose second bytes are never ASCII, as ogr2ogr and R's sf spell
      // them.
      {"EUC-KR", "A\xEC\x84\x9C\xEC\x9A\xB8\xEB\xB6\x80\xEC\x82\xB0\xEB\x8C\x80",
       "\xEC\x84\x9C\xEC\x9A\xB8"},
      {"EUC-CN", "A\xE5\xB9\xB3\xE5\xB1\xB1\xE5\x8C\x97\xE4\xBA\xAC\xE8\x90\xA5",
       "\xE5\x8C\x97\xE4\xBA\xAC"},
      {"eucJP", "A\xE6\x9D\xB1\xE4\xBA\xAC\xE5\xA4\xA7\xE9\x98\xAA\xE6\xA8\x99",
       "\xE6\x9D\xB1\xE4\xBA\xAC"},
  };
  for (const auto& [encoding, name, two] : cases) {
    std::string text = "a";
    for (int i = 0; i < 64; ++i) text += two;
    const std::string csv = "X,Y," + name + ",POP\n500000,4500000," + text +
                            ",12\n500100,4500200,b,7\n500300,4500100,c,3\n";
    const TempFolder written;
    const GdalLayer source = ReadWithGdal(WriteLayerIn(written, csv.c_str(), encoding));
    const std::string shown_name = name.substr(0, 1 + 4 * 3);
    const std::string shown_text = text.substr(0, 1 + 126 * 3);
    // As GDAL reads them.
    ASSERT_EQ(source.fields.at(2).name, shown_name) << encoding;
    ASSERT_EQ(source.Cell(0, shown_name), shown_text) << encoding;
    // The name's bytes, and the texts of its field.
    auto bytes = DbfTexts(written.Path("t.dbf"));
    for (const char* other : {"X", "Y", "POP"}) bytes.erase(other);
    ASSERT_EQ(bytes.size(), 1u);
    const auto& [name_bytes, text_bytes] = *bytes.begin();
    {
      // And so in a CSV file.
      SCOPED_TRACE(std::string(encoding) + ", CSV");
      folder = std::make_unique<TempFolder>();
      CopyLayer(written, *folder);
      Open(folder->Path("t.shp"));
      ASSERT_EQ(ExportTableToCsv(Table(), folder->Path("export.csv"), true), "");
      const GdalLayer exported = ReadWithGdal(folder->Path("export.csv"));
      ASSERT_EQ(exported.fields.size(), 4);
      EXPECT_EQ(exported.fields[2].name, shown_name);
      EXPECT_EQ(exported.Cell(0, shown_name), shown_text);
      project.reset();
    }
    for (const auto& [writer_name, write] : writers) {
      SCOPED_TRACE(std::string(encoding) + ", " + writer_name);
      project.reset();
      folder = std::make_unique<TempFolder>();
      CopyLayer(written, *folder);
      Open(folder->Path("t.shp"));
      EXPECT_EQ(Table().GetColLabelValue(2).utf8_string(), shown_name);
      EXPECT_EQ(Table().GetValue(0, 2).Strip(wxString::trailing).utf8_string(), shown_text);
      Table().SetValue(1, 3, "8");
      time_table.clear();
      const wxString path = write(*this);
      ExpectGdalReadsAsShown(Table(), path, {source.encoding, "EPSG:32618"});
      // The cut bytes as they were, of the name and of the text.
      const auto saved = DbfTexts(path);
      ASSERT_EQ(saved.count(name_bytes), 1u);
      EXPECT_EQ(saved.at(name_bytes), text_bytes);
      EXPECT_THAT(messages.Take(), IsEmpty());
    }
  }
}

TEST_F(FilesOtherProgramsRead, ANameCutAfterAsciiOrInsideACharacterOfFourBytesIsShownAsBefore) {
  // GDAL cuts Descripción to the ten bytes "Descripci\xC3", and in GB18030 a name of "ABCD" and
  // three 😀 after the second byte of the second, and a text of "abcd" and 70 after the second of
  // the 63rd.
  std::string emoji;
  for (int i = 0; i < 70; ++i) emoji += "\xF0\x9F\x98\x80";
  const struct {
    const char* encoding;
    std::string name;
    std::string text;
    std::string shown_name;
    std::string shown_text;
  } cases[] = {
      {"GB18030", "ABCD" + emoji.substr(0, 12), "abcd" + emoji, "ABCD" + emoji.substr(0, 4),
       "abcd" + emoji.substr(0, 62 * 4)},
      {"UTF-8", "Descripci\xC3\xB3n", "caf\xC3\xA9", "Descripci", "caf\xC3\xA9"},
  };
  for (const auto& [encoding, name, text, shown_name, shown_text] : cases) {
    SCOPED_TRACE(encoding);
    const std::string csv = "X,Y," + name + ",POP\n500000,4500000," + text +
                            ",12\n500100,4500200,b,7\n500300,4500100,c,3\n";
    const TempFolder written;
    const GdalLayer source = ReadWithGdal(WriteLayerIn(written, csv.c_str(), encoding));
    auto bytes = DbfTexts(written.Path("t.dbf"));
    for (const char* other : {"X", "Y", "POP"}) bytes.erase(other);
    ASSERT_EQ(bytes.size(), 1u);
    const auto& [name_bytes, text_bytes] = *bytes.begin();

    folder = std::make_unique<TempFolder>();
    CopyLayer(written, *folder);
    Open(folder->Path("t.shp"));
    EXPECT_EQ(Table().GetColLabelValue(2).utf8_string(), shown_name);
    EXPECT_EQ(Table().GetValue(0, 2).Strip(wxString::trailing).utf8_string(), shown_text);
    ASSERT_EQ(ExportTableToCsv(Table(), folder->Path("export.csv"), true), "");
    const GdalLayer exported = ReadWithGdal(folder->Path("export.csv"));
    ASSERT_EQ(exported.fields.size(), 4);
    EXPECT_EQ(exported.fields[2].name, shown_name);
    EXPECT_EQ(exported.Cell(0, shown_name), shown_text);

    // The cut bytes are saved as they were, and other programs read them as before.
    Table().SetValue(1, 3, "8");
    ASSERT_TRUE(SaveProject(*project));
    EXPECT_EQ(DbfTexts(folder->Path("t.dbf")).at(name_bytes), text_bytes);
    const GdalLayer saved = ReadWithGdal(folder->Path("t.shp"));
    EXPECT_EQ(saved.encoding, source.encoding);
    ASSERT_EQ(saved.fields.size(), 4u);
    EXPECT_EQ(saved.fields[2].name, source.fields.at(2).name);
    EXPECT_EQ(saved.Cell(0, source.fields[2].name), source.Cell(0, source.fields[2].name));
    EXPECT_THAT(messages.Take(), IsEmpty());
  }
}

TEST_F(FilesOtherProgramsRead, ATableOfUtf8TextsNamesUtf8WhereItsFileNamedNoCodePage) {
  const struct {
    const char* csv;
    const char* cpg;  ///< Null for none.
    GdalExpectation expected;
  } cases[] = {
      {kCsv, "UTF-8", {"UTF-8", ""}},
      {"X,Y,NAME,POP\n1,2,Plain,12\n3,4,Other,7\n", nullptr, {"", ""}},
  };
  for (const auto& [csv, cpg, expected] : cases) {
    SCOPED_TRACE(csv);
    for (const bool pair : {false, true}) {
      folder = std::make_unique<TempFolder>();
      Open(LoadCsvProject(folder->Write("t.csv", csv), true));
      wxString error;
      if (pair) {
        ASSERT_TRUE(Table().ConvertToSpaceTime(folder->Path("t.dbf"), folder->Path("t_time.dbf"),
                                               Table().FindColId("POP"), "TIME", {2001}, error))
            << error;
      } else {
        ASSERT_TRUE(SaveProjectAs(*project, folder->Path("t.dbf")));
      }
      ExpectGdalReadsAsShown(Table(), folder->Path("t.dbf"), expected);
      const bool has_cpg = GenUtils::IsFile(folder->Path("t.cpg"));
      EXPECT_EQ(has_cpg, cpg != nullptr);
      if (cpg && has_cpg) {
        EXPECT_EQ(folder->Read("t.cpg"), cpg);
      }
      EXPECT_THAT(messages.Take(), IsEmpty());
    }
  }
  // A layer that names none, with each writer of a layer.
  for (const auto& [writer_name, write] : writers) {
    SCOPED_TRACE(writer_name);
    project.reset();
    folder = std::make_unique<TempFolder>();
    Open(WriteLayerIn(*folder, kCsv, ""));
    ASSERT_EQ(ReadWithGdal(folder->Path("t.shp")).encoding, "");
    Table().SetValue(1, 3, "8");
    ExpectGdalReadsAsShown(Table(), write(*this), kUtf8);
    EXPECT_THAT(messages.Take(), IsEmpty());
  }
}

TEST_F(FilesOtherProgramsRead, ATypedTextIsCutByTheBytesThatItTakesInTheCodePageOfTheSave) {
  constexpr char kTen[] = "X,Y,NAME,POP\n500000,4500000,Abcdefghij,12\n500100,4500200,Plain,7\n";
  const struct {
    const char* csv;
    const char* encoding;
    const char* typed;
    const char* kept;
    GdalExpectation expected;
  } cases[] = {
      // Ten bytes in ISO-8859-1, and eleven.
      {kTen, "LDID/87", "Zo\xC3\xAB\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "Zo\xC3\xAB\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", kLatin1},
      {kTen, "LDID/87",
       "Zo\xC3\xAB\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "Zo\xC3\xAB\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", kLatin1},
      // Greek, which ISO-8859-1 cannot hold, goes as far as the field holds it in UTF-8.
      {kTen, "LDID/87", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
       "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4", kUtf8},
      // Four bytes in GBK: 台山 of 台山北京.
      {kChineseCsv,
       "CP936",
       "\xE5\x8F\xB0\xE5\xB1\xB1\xE5\x8C\x97\xE4\xBA\xAC",
       "\xE5\x8F\xB0\xE5\xB1\xB1",
       {"CP936", "EPSG:32618"}},
  };
  for (const auto& [csv, encoding, typed, kept, expected] : cases) {
    SCOPED_TRACE(std::string(encoding) + " " + typed);
    project.reset();
    folder = std::make_unique<TempFolder>();
    RunOgr2ogr({"-f", "ESRI Shapefile", "-lco", wxString("ENCODING=") + encoding, "-lco",
                "RESIZE=YES", "-a_srs", "EPSG:32618", "-oo", "X_POSSIBLE_NAMES=X", "-oo",
                "Y_POSSIBLE_NAMES=Y", folder->Path("t.shp"), folder->Write("source.csv", csv)});
    Open(folder->Path("t.shp"));
    Table().SetValue(0, 2, wxString::FromUTF8(typed));
    EXPECT_EQ(Table().GetValue(0, 2).Strip(wxString::trailing).utf8_string(), kept);
    const bool cut = std::string_view(typed) != kept;
    if (cut) {
      EXPECT_THAT(messages.Take(), ElementsAre(HasSubstr("is cut to the")));
    } else {
      EXPECT_THAT(messages.Take(), IsEmpty());
    }
    ExpectGdalReadsAsShown(Table(), Saved(), expected);
    messages.Take();
  }
}

/// Place names in UTF-8 under a name of their own, of which 平山, 台山 and 小 have bytes in GBK
/// that are UTF-8 too, and 石家庄市 makes the field eight bytes wide.
constexpr char kChineseNamedCsv[] =
    "X,Y,\xE5\x90\x8D\xE7\xA7\xB0,POP\n"
    "500000,4500000,\xE5\xB9\xB3\xE5\xB1\xB1,12\n"
    "500100,4500200,\xE5\x8F\xB0\xE5\xB1\xB1,7\n"
    "500300,4500100,\xE5\x8C\x97\xE4\xBA\xAC,3\n"
    "500400,4500300,\xE7\x9F\xB3\xE5\xAE\xB6\xE5\xBA\x84\xE5\xB8\x82,5\n"
    "500500,4500400,\xE5\xB0\x8F,1\n";
/// 名称 in GBK.
constexpr char kGbkName[] = "\xC3\xFB\xB3\xC6";

/// A layer of GBK texts that names no code page, as one comes without its .cpg.
wxString WriteGbkLayerWithoutCpg(const TempFolder& folder) {
  RunOgr2ogr({"-f", "ESRI Shapefile", "-lco", "ENCODING=CP936", "-lco", "RESIZE=YES", "-a_srs",
              "EPSG:32618", "-oo", "X_POSSIBLE_NAMES=X", "-oo", "Y_POSSIBLE_NAMES=Y", "-oo",
              "AUTODETECT_TYPE=YES", folder.Path("t.shp"),
              folder.Write("source.csv", kChineseNamedCsv)});
  std::filesystem::remove(GenUtils::NativePath(folder.Path("t.cpg")));
  return folder.Path("t.shp");
}

/// The same texts as R's foreign::write.dbf wrote them from GBK strings on a Chinese system before
/// R 4.2: left-aligned, with byte 29 = 0 and no .cpg.
std::string GbkTableAsRWroteIt() {
  return DbfBytes({{kGbkName, 'C', 8}, {"POP", 'N', 3}}, {{"\xC6\xBD\xC9\xBD    ", "12"},
                                                          {"\xCC\xA8\xC9\xBD    ", "7"},
                                                          {"\xB1\xB1\xBE\xA9    ", "3"},
                                                          {"\xCA\xAF\xBC\xD2\xD7\xAF\xCA\xD0", "5"},
                                                          {"\xD0\xA1      ", "1"}});
}

/// Whether the DBF beside `path` names no code page, in byte 29 or in a .cpg.
void ExpectNoCodePageNamed(const wxString& path) {
  const wxString dbf = GenUtils::SiblingFile(path, "dbf");
  EXPECT_EQ(ReadBytes(dbf).at(29), '\0') << dbf;
  EXPECT_FALSE(GenUtils::IsFile(GenUtils::SiblingFile(path, "cpg"))) << dbf;
}

TEST_F(FilesOtherProgramsRead,
       ASaveKeepsTheBytesOfTextsThatNobodyTypedWhereTheFileNamesNoCodePage) {
  const TempFolder written;
  WriteGbkLayerWithoutCpg(written);
  ASSERT_EQ(ReadWithGdal(written.Path("t.shp")).encoding, "");
  const std::vector<std::string> bytes = DbfTexts(written.Path("t.dbf")).at(kGbkName);
  // A layer without its .cpg, through every writer.
  for (const auto& [writer_name, write] : writers) {
    SCOPED_TRACE(writer_name);
    project.reset();
    folder = std::make_unique<TempFolder>();
    CopyLayer(written, *folder);
    Open(folder->Path("t.shp"));
    Table().SetValue(1, 3, "8");
    const wxString path = write(*this);
    EXPECT_EQ(DbfTexts(path).at(kGbkName), bytes);
    ExpectNoCodePageNamed(path);
    EXPECT_THAT(messages.Take(), IsEmpty());
  }
  // R's table, by Save and Save As, over a .cpg that another table left.
  for (const bool save_as : {false, true}) {
    SCOPED_TRACE(save_as ? "R's table, Save As" : "R's table, Save");
    folder = std::make_unique<TempFolder>();
    const std::string table = GbkTableAsRWroteIt();
    Open(LoadDbfProject(folder->Write("r.dbf", table)));
    folder->Write("copy.cpg", "UTF-8");
    Table().SetValue(1, 1, "8");
    const wxString path = folder->Path(save_as ? "copy.dbf" : "r.dbf");
    ASSERT_TRUE(save_as ? SaveProjectAs(*project, path) : SaveProject(*project));
    EXPECT_EQ(ReadByLengthBytes(ReadBytes(path)).at(kGbkName),
              ReadByLengthBytes(table).at(kGbkName));
    ExpectNoCodePageNamed(path);
    EXPECT_THAT(messages.Take(), IsEmpty());
  }
}

TEST_F(FilesOtherProgramsRead, TypedTextsGoIntoUtf8BesideTextsOfACodePageThatTheFileDoesNotName) {
  const TempFolder written;
  WriteGbkLayerWithoutCpg(written);
  const std::vector<std::string> bytes = DbfTexts(written.Path("t.dbf")).at(kGbkName);
  const std::string typed[] = {"\xE5\x8C\x97\xE4\xBA\xAC", "Zo\xC3\xAB"};
  for (const auto& [writer_name, write] : writers) {
    SCOPED_TRACE(writer_name);
    project.reset();
    folder = std::make_unique<TempFolder>();
    CopyLayer(written, *folder);
    Open(folder->Path("t.shp"));
    Table().SetValue(0, 2, wxString::FromUTF8(typed[0]));
    Table().SetValue(3, 2, wxString::FromUTF8(typed[1]));
    Table().SetValue(1, 3, "8");
    const wxString path = write(*this);
    const wxString dbf = GenUtils::SiblingFile(path, "dbf");
    std::vector<std::string> expected = bytes;
    expected[0] = typed[0];
    expected[3] = typed[1];
    EXPECT_EQ(DbfTexts(path).at(kGbkName), expected);
    ExpectNoCodePageNamed(path);
    EXPECT_THAT(messages.Take(),
                ElementsAre("Message: These texts of \"" + dbf.utf8_string() +
                            "\" are saved in UTF-8, and its other texts as they were, in a code "
                            "page that the file does not name. So the file names no code page, "
                            "and programs may show the ones or the others otherwise:\n"
                            "\xC3\x83\xC3\xBB\xC2\xB3\xC3\x86: records 1, 4"));
    if (writer_name == "Save") {
      // The name is shown as ISO-8859-1, as its bytes are no UTF-8, and each text is read back as
      // it was shown.
      const LoadedProject reopened = LoadShapefileProject(path);
      ASSERT_EQ(reopened.error, "");
      for (int row = 0; row < Table().GetNumberRows(); ++row) {
        EXPECT_EQ(reopened.project->GetGridBase()->GetValue(row, 2).Strip(wxString::trailing),
                  Table().GetValue(row, 2).Strip(wxString::trailing));
      }
    }
  }
}

TEST_F(FilesOtherProgramsRead, TypedTextsAreSavedWholeWhereAnotherSendsTheTableToUtf8) {
  const struct {
    const char* csv;
    const char* encoding;
    const char* source;  ///< As the notice names it.
    std::vector<std::string> typed;
    std::vector<std::string> kept;
    int width;  ///< Of NAME, in UTF-8.
  } cases[] = {
      // Münster takes seven bytes in ISO-8859-1, which cannot hold Łódź.
      {"X,Y,NAME,POP\n500000,4500000,Abcdefg,12\n500100,4500200,Plain,7\n",
       "LDID/87",
       "ISO-8859-1",
       {"M\xC3\xBCnster",
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA"},
       {"M\xC3\xBCnster",
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA"},
       8},
      // 平山县 takes six bytes in GBK; Łódź, which it cannot hold, is cut to six in UTF-8 when it
      // is typed, and told of then.
      {"X,Y,NAME,POP\n500000,4500000,\xE7\x9F\xB3\xE5\xAE\xB6\xE5\xBA\x84,12\n"
       "500100,4500200,\xE5\xB0\x8F,7\n",
       "CP936",
       "CP936",
       {"\xE5\xB9\xB3\xE5\xB1\xB1\xE5\x8E\xBF",
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA"},
       {"\xE5\xB9\xB3\xE5\xB1\xB1\xE5\x8E\xBF",
        "\xC5\x81\xC3\xB3"
        "d"},
       9},
  };
  for (const auto& [csv, encoding, source, typed, kept, width] : cases) {
    const TempFolder written;
    RunOgr2ogr({"-f", "ESRI Shapefile", "-lco", wxString("ENCODING=") + encoding, "-lco",
                "RESIZE=YES", "-a_srs", "EPSG:32618", "-oo", "X_POSSIBLE_NAMES=X", "-oo",
                "Y_POSSIBLE_NAMES=Y", "-oo", "AUTODETECT_TYPE=YES", written.Path("t.shp"),
                written.Write("source.csv", csv)});
    for (const auto& [writer_name, write] : writers) {
      SCOPED_TRACE(std::string(encoding) + ", " + writer_name);
      project.reset();
      folder = std::make_unique<TempFolder>();
      CopyLayer(written, *folder);
      Open(folder->Path("t.shp"));
      for (int row = 0; row < 2; ++row) {
        Table().SetValue(row, 2, wxString::FromUTF8(typed[row]));
        EXPECT_EQ(Table().GetValue(row, 2).Strip(wxString::trailing).utf8_string(), kept[row]);
      }
      messages.Take();
      time_table.clear();
      const wxString path = write(*this);
      const GdalLayer gdal = ExpectGdalReadsAsShown(Table(), path, kUtf8);
      EXPECT_EQ(gdal.Field("NAME").width, width);
      const wxString dbf = GenUtils::SiblingFile(path, "dbf");
      EXPECT_THAT(messages.Take(),
                  ElementsAre("Message: The texts of \"" + dbf.utf8_string() +
                              "\" are saved in UTF-8, as \"" +
                              GenUtils::SiblingFile(path, "cpg").utf8_string() +
                              "\" says, for the code page of the file that they came from (" +
                              source + ") cannot hold them all."));
      if (writer_name == "Save") {
        const LoadedProject reopened = LoadShapefileProject(path);
        ASSERT_EQ(reopened.error, "");
        for (int row = 0; row < 2; ++row) {
          EXPECT_EQ(reopened.project->GetGridBase()->GetValue(row, 2).Strip(wxString::trailing),
                    Table().GetValue(row, 2).Strip(wxString::trailing));
        }
      }
    }
  }
}

/// The texts of the field, as the reopened file shows them.
std::vector<std::string> ShownOnReopening(const wxString& path, const std::string& field) {
  const LoadedProject reopened =
      path.Lower().EndsWith(".dbf") ? LoadDbfProject(path) : LoadShapefileProject(path);
  EXPECT_EQ(reopened.error, "") << path;
  std::vector<std::string> texts;
  if (!reopened.project) return texts;
  DbfGridTableBase& table = *reopened.project->GetGridBase();
  const int col = table.FindColId(wxString::FromUTF8(field));
  for (int row = 0; row < table.GetNumberRows(); ++row) {
    texts.push_back(table.GetValue(row, col).Strip(wxString::trailing).utf8_string());
  }
  return texts;
}

TEST_F(FilesOtherProgramsRead, ALaterWriteTellsOnlyOfWhatItChangesAndKeepsEveryTextAsShown) {
  constexpr char kLodz[] =
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA";
  // 254 bytes in ISO-8859-1, 454 in UTF-8.
  std::string long_text;
  for (int i = 0; i < 200; ++i) long_text += "\xC3\xA9";
  long_text += std::string(54, 'a');
  const auto latin1_layer = [](const std::string& csv) {
    return [csv](const TempFolder& to) {
      RunOgr2ogr({"-f", "ESRI Shapefile", "-lco", "ENCODING=LDID/87", "-lco", "RESIZE=YES",
                  "-a_srs", "EPSG:32618", "-oo", "X_POSSIBLE_NAMES=X", "-oo", "Y_POSSIBLE_NAMES=Y",
                  "-oo", "AUTODETECT_TYPE=YES", to.Path("t.shp"), to.Write("source.csv", csv)});
    };
  };
  const TempFolder gbk;
  WriteGbkLayerWithoutCpg(gbk);
  const std::vector<std::string> gbk_bytes = DbfTexts(gbk.Path("t.dbf")).at(kGbkName);
  const auto latin1_to_utf8 = [](const wxString& dbf) {
    return "Message: The texts of \"" + dbf.utf8_string() + "\" are saved in UTF-8, as \"" +
           GenUtils::SiblingFile(dbf, "cpg").utf8_string() +
           "\" says, for the code page of the file that they came from (ISO-8859-1) cannot hold "
           "them all.";
  };
  const std::string beijing = "\xE5\x8C\x97\xE4\xBA\xAC";
  const struct {
    const char* name;
    std::function<void(const TempFolder&)> layer;
    std::vector<std::string> typed;  ///< Into the first rows of the field of texts, the third.
    std::string field;               ///< Its name in the file.
    /// Of the first write, which alone tells of the texts' code page, and of every write.
    std::function<std::string(const wxString& dbf)> first_note;
    std::string every_note;
    /// Where the texts are no UTF-8 and no page is named, what the field holds byte for byte;
    /// otherwise GDAL reads what is shown, or the reopened file shows it where GDAL cuts it.
    std::vector<std::string> bytes;
    bool wide;
  } cases[] = {
      // Münster is seven bytes in ISO-8859-1 and fits; in UTF-8, where Łódź sends the texts,
      // it takes eight.
      {"a typed text wider in UTF-8",
       latin1_layer("X,Y,NAME,POP\n500000,4500000,Abcdefg,12\n500100,4500200,Plain,7\n"
                    "500300,4500100,Other,3\n"),
       {"M\xC3\xBCnster", kLodz},
       "NAME",
       latin1_to_utf8,
       "",
       {},
       false},
      // The file's own text grows past 255 bytes in UTF-8.
      {"a text of the file that grows past 255 bytes",
       latin1_layer("X,Y,NAME,POP\n500000,4500000,Abc,12\n500100,4500200," + long_text +
                    ",7\n500300,4500100,Other,3\n"),
       {kLodz},
       "NAME",
       latin1_to_utf8,
       "Message: Texts longer than 255 bytes are saved whole, after all other fields, but "
       "programs that take the width of a field from one byte of its description, such as those "
       "built on GDAL, read them otherwise:\nNAME: its first 198 of 454 bytes",
       {},
       true},
      // Typed texts in UTF-8 beside the file's GBK, which it does not name.
      {"typed texts beside those of a page that is not named",
       [&gbk](const TempFolder& to) { CopyLayer(gbk, to); },
       {beijing},
       kGbkName,
       [](const wxString& dbf) {
         return "Message: These texts of \"" + dbf.utf8_string() +
                "\" are saved in UTF-8, and its other texts as they were, in a code page that the "
                "file does not name. So the file names no code page, and programs may show the "
                "ones or the others otherwise:\n\xC3\x83\xC3\xBB\xC2\xB3\xC3\x86: record 1";
       },
       "",
       [&] {
         std::vector<std::string> bytes = gbk_bytes;
         bytes[0] = beijing;
         return bytes;
       }(),
       false},
  };
  const auto saved_as = [this](const char* name) {
    return [this, name](FilesOtherProgramsRead&) {
      EXPECT_TRUE(SaveProjectAs(*project, folder->Path(name)));
      return folder->Path(name);
    };
  };
  const auto table_saved_as = [this](FilesOtherProgramsRead&) {
    EXPECT_TRUE(SaveProjectAs(*project, folder->Path("alone.dbf")));
    return folder->Path("alone.dbf");
  };
  for (const auto& [name, layer, typed, field, first_note, every_note, bytes, wide] : cases) {
    // The first write tells of the code page; every one after it writes the same texts, and tells
    // only what is true of each.
    const std::vector<std::pair<std::string, Writer>> sequences[] = {
        {{"Save", writers.at("Save")},
         {"Save", writers.at("Save")},
         {"Save As", saved_as("copy.shp")},
         {"centroids", writers.at("centroids")},
         {"Save As again", saved_as("other.shp")},
         {"space-time pair", writers.at("space-time pair")}},
        {{"Save As", saved_as("copy.shp")},
         {"Save", writers.at("Save")},
         {"Thiessen polygons", writers.at("Thiessen polygons")}},
        {{"Save As of the table", table_saved_as}, {"Save", writers.at("Save")}},
    };
    for (const auto& sequence : sequences) {
      SCOPED_TRACE(std::string(name) + ", first " + sequence.front().first);
      project.reset();
      folder = std::make_unique<TempFolder>();
      layer(*folder);
      if (sequence.front().first == "Save As of the table") {
        Open(LoadDbfProject(folder->Path("t.dbf")));
      } else {
        Open(folder->Path("t.shp"));
      }
      constexpr int col = 2;
      for (std::size_t row = 0; row < typed.size(); ++row) {
        Table().SetValue(static_cast<int>(row), col, wxString::FromUTF8(typed[row]));
      }
      std::vector<std::string> shown;
      for (int row = 0; row < Table().GetNumberRows(); ++row) {
        shown.push_back(Table().GetValue(row, col).Strip(wxString::trailing).utf8_string());
      }
      messages.Take();
      bool first = true;
      for (const auto& [writer_name, write] : sequence) {
        SCOPED_TRACE(writer_name);
        const int pop = Table().FindColId("POP");
        if (!first && pop >= 0) Table().SetValue(2, pop, "8");
        time_table.clear();
        const wxString path = write(*this);
        const wxString dbf = GenUtils::SiblingFile(path, "dbf");
        std::vector<std::string> told;
        if (first) told.push_back(first_note(dbf));
        if (!every_note.empty()) told.push_back(every_note);
        EXPECT_EQ(messages.Take(), told);
        std::vector<std::string> in_memory;
        for (int row = 0; row < Table().GetNumberRows(); ++row) {
          in_memory.push_back(Table().GetValue(row, col).Strip(wxString::trailing).utf8_string());
        }
        EXPECT_EQ(in_memory, shown);
        if (!bytes.empty()) {
          EXPECT_EQ(DbfTexts(path).at(field), bytes);
          ExpectNoCodePageNamed(path);
        } else if (wide) {
          EXPECT_EQ(ShownOnReopening(path, field), shown);
        } else {
          const bool alone = path.Lower().EndsWith(".dbf");
          ExpectGdalReadsAsShown(Table(), path, alone ? GdalExpectation{"UTF-8"} : kUtf8);
        }
        first = false;
      }
    }
  }
}

TEST_F(FilesOtherProgramsRead, ATableThatNamesNoCodePageNamesNoneWhenItHoldsTextsOfBothKinds) {
  // One that ISO-8859-1 holds, and one that it cannot: the file's texts may be of any page.
  for (const char* typed : {"Ma\xC3\xAFs", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1"}) {
    SCOPED_TRACE(typed);
    std::filesystem::remove(GenUtils::NativePath(folder->Path("t.cpg")));
    // Texts, and a name, that we show as ISO-8859-1, as they are no UTF-8.
    Open(LoadDbfProject(
        folder->Write("t.dbf", DbfBytes({{"CAF\xC9", 'C', 13}, {"ID", 'N', 3}},
                                        {{"C\xF4te d'Ivoire", "1"}, {"Plain        ", "2"}}))));
    Table().SetValue(1, 0, wxString::FromUTF8(typed));
    ASSERT_TRUE(SaveProject(*project));
    EXPECT_THAT(DbfTexts(folder->Path("t.dbf")).at("CAF\xC9"),
                ElementsAre("C\xF4te d'Ivoire", typed));
    ExpectNoCodePageNamed(folder->Path("t.dbf"));
    EXPECT_THAT(messages.Take(),
                ElementsAre("Message: These texts of \"" + folder->Path("t.dbf").utf8_string() +
                            "\" are saved in UTF-8, and its other texts as they were, in a code "
                            "page that the file does not name. So the file names no code page, "
                            "and programs may show the ones or the others otherwise:\n"
                            "CAF\xC3\x89: record 2"));
  }
}

/// A number from the environment, as a test that generates its cases takes more of them and another
/// seed.
unsigned EnvironmentNumber(const char* name, unsigned fallback) {
  const char* const text = std::getenv(name);
  const std::optional<std::int64_t> number = GenUtils::ParseInt64(text ? text : "");
  return number && *number > 0 ? static_cast<unsigned>(*number) : fallback;
}

/// Every character that the code page holds in one or two bytes, as the system's converter reads
/// them, but the blanks, controls, ASCII, the characters of the private use area, and those that
/// a CSV file treats apart. For UTF-8, characters of several scripts.
std::vector<wxString> Repertoire(const std::string& encoding) {
  std::vector<wxString> chars;
  const auto add = [&](const wxString& c) {
    if (c.length() != 1) return;
    const wxUniChar u = c[0];
    if (u.GetValue() < 0xA1 || (u.GetValue() >= 0xE000 && u.GetValue() <= 0xF8FF)) return;
    chars.push_back(c);
  };
  if (encoding == "UTF-8") {
    for (const auto& [first, last] : {std::pair{0xA1, 0x17F},
                                      {0x391, 0x3C9},
                                      {0x410, 0x44F},
                                      {0x4E00, 0x9FA5},
                                      {0xAC00, 0xD7A3},
                                      {0x1F600, 0x1F64F}}) {
      for (int code = first; code <= last; ++code) add(wxString(wxUniChar(code)));
    }
    return chars;
  }
  const wxCSConv conv(encoding);
  for (int first = 0x80; first <= 0xFF; ++first) {
    const char one[] = {static_cast<char>(first)};
    add(wxString(one, conv, 1));
    for (int second = 0x40; second <= 0xFE; ++second) {
      const char two[] = {static_cast<char>(first), static_cast<char>(second)};
      add(wxString(two, conv, 2));
    }
  }
  return chars;
}

TEST_F(FilesOtherProgramsRead, RandomTextsOfEveryCodePageAreReadAndSavedAsGdalReadsThem) {
  // $PLEXA_TEXT_TABLES tables of each code page, and $PLEXA_FUZZ_SEED for other texts.
  const unsigned tables = EnvironmentNumber("PLEXA_TEXT_TABLES", 1);
  const unsigned seed = EnvironmentNumber("PLEXA_FUZZ_SEED", 2026);
  const struct {
    const char* encoding;  ///< As GDAL's creation option names it.
    const char* converter;
    int most_chars;
  } pages[] = {
      {"CP936", "CP936", 4},         {"CP949", "CP949", 4},    {"CP932", "CP932", 4},
      {"CP950", "CP950", 4},         {"CP1251", "CP1251", 10}, {"CP1252", "CP1252", 10},
      {"LDID/87", "ISO-8859-1", 10}, {"UTF-8", "UTF-8", 4},    {"", "UTF-8", 4},
  };
  std::mt19937 random(seed);
  for (const auto& [encoding, converter, most_chars] : pages) {
    const std::vector<wxString> chars = Repertoire(converter);
    ASSERT_GT(chars.size(), 50u) << converter;
    const auto text = [&](int most) {
      wxString text;
      const int length = std::uniform_int_distribution(1, most)(random);
      for (int i = 0; i < length; ++i) {
        text += chars[std::uniform_int_distribution<std::size_t>(0, chars.size() - 1)(random)];
      }
      return text.utf8_string();
    };
    for (unsigned table = 0; table < tables; ++table) {
      std::string csv = "X,Y," + text(3) + ",POP\n";
      for (int row = 0; row < 30; ++row) {
        csv += std::to_string(500000 + row * 100) + ",4500000," + text(most_chars) + "," +
               std::to_string(row + 1) + "\n";
      }
      const TempFolder written;
      const GdalLayer source = ReadWithGdal(WriteLayerIn(written, csv.c_str(), encoding));
      for (const auto& [writer_name, write] : writers) {
        SCOPED_TRACE(std::string(encoding) + " (seed " + std::to_string(seed) + "), " +
                     writer_name + ":\n" + csv);
        project.reset();
        folder = std::make_unique<TempFolder>();
        CopyLayer(written, *folder);
        Open(folder->Path("t.shp"));
        if (writer_name == "Save") {
          ExpectGdalReadsAsShown(Table(), folder->Path("t.shp"), {source.encoding, "EPSG:32618"});
        }
        Table().SetValue(1, 3, "31");
        time_table.clear();
        // A table of UTF-8 texts that named no code page names UTF-8.
        const std::string saved_in = source.encoding.empty() ? "UTF-8" : source.encoding;
        ExpectGdalReadsAsShown(Table(), write(*this), {saved_in, "EPSG:32618"});
        EXPECT_THAT(messages.Take(), IsEmpty());
        if (HasFailure()) return;
      }
    }
  }
}

}  // namespace

TEST_F(FilesOtherProgramsRead, ACodePageThatShiftsWithAsciiBytesIsReadInNamesAndTextsAlike) {
  // Its names and texts are bytes of ASCII that shift into other characters. A save keeps them,
  // or writes them as they are shown where a typed text that the page cannot hold takes the file
  // into UTF-8.
  const struct {
    const char* encoding;
    const char* csv;
    bool types;
  } cases[] = {
      {"ISO-2022-JP",
       "X,Y,\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD\xE5\x90\x8D,POP\n"
       "500000,4500000,\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD,12\n"
       "500100,4500200,\xE5\xA4\xA7\xE9\x98\xAA,7\n500300,4500100,Plain,3\n",
       true},
      {"UTF-7",
       "X,Y,Zo\xC3\xAB\x5FZo\xC3\xAB,POP\n500000,4500000,C\xC3\xB4te,12\n"
       "500100,4500200,Zo\xC3\xAB,7\n500300,4500100,Plain,3\n",
       false},
  };
  for (const auto& [encoding, csv, types] : cases) {
    SCOPED_TRACE(encoding);
    folder = std::make_unique<TempFolder>();
    const wxString shp = WriteLayerIn(*folder, csv, encoding);
    const GdalLayer source = ReadWithGdal(shp);
    Open(shp);
    ASSERT_EQ(source.fields.size(), 4u);
    EXPECT_EQ(Table().GetColLabelValue(2).utf8_string(), source.fields[2].name);
    ExpectGdalReadsAsShown(Table(), shp, {source.encoding, "EPSG:32618"});

    if (types) {
      Table().SetValue(2, 2, wxString::FromUTF8("\xC5\x81\xC3\xB3\x64\xC5\xBA \xF0\x9F\x98\x80"));
    } else {
      Table().SetValue(2, 3, "8");
    }
    ASSERT_TRUE(SaveProject(*project));
    const GdalLayer saved =
        ExpectGdalReadsAsShown(Table(), shp, {types ? "UTF-8" : source.encoding, "EPSG:32618"});
    ASSERT_EQ(saved.fields.size(), 4u);
    EXPECT_EQ(saved.fields[2].name, source.fields[2].name);
    EXPECT_EQ(saved.Cell(0, saved.fields[2].name), source.Cell(0, source.fields[2].name));
    messages.Take();
  }
}
