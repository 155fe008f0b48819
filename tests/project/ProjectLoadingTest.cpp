/*
 * Writes shapefiles, DBF tables, CSV files and space-time pairs into a temporary folder, loads
 * them as projects and checks either the project or the wording of the refusal. A loader returns a
 * project together with an error: the error is empty on success, and the project is null on
 * failure. Most inputs are a sound two-record layer with one file removed, swapped or cut short,
 * so that the refusal can come from that change alone. Several tests rely on a file system that
 * tells upper from lower case and lets a folder be opened like a file.
 */
#include <filesystem>
#include <functional>

#include <gmock/gmock.h>

#include "io/DbfIdField.h"
#include "io/ShapefileFormat.h"
#include "project/Project.h"
#include "project/ProjectLoading.h"
#include "support/FileBytes.h"
#include "support/RecordedMessages.h"
#include "support/TableBytes.h"
#include "util/FileNames.h"
#include "weights/WeightsReader.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class ProjectLoading : public testing::Test {
 protected:
  // Gives the text of a failed load, after checking that no project came with it. The check is
  // EXPECT_EQ because the ASSERT macros return without a value and so cannot stand in a function
  // that returns one.
  static std::string Refusal(const LoadedProject& loaded) {
    EXPECT_EQ(loaded.project, nullptr);
    return loaded.error.utf8_string();
  }

  // GoogleTest makes a new fixture for each test, so no test sees the files of another.
  const TempFolder folder;
};

TEST_F(ProjectLoading, OpensALayerWhateverTheCaseOfItsExtensions) {
  ShapeBytes point = PointBytes({3, 4}, Shapefile::POINT_Z);
  // A POINT_Z record carries two more doubles after x and y. They must be read past, and the
  // header loaded below has the plain POINT type.
  point.bytes += Doubles({5, 6});
  const LayerBytes layer(Shapefile::POINT_Z, {point, NullBytes()}, SpaceBytes());
  folder.Write("my.zones.SHX", layer.shx);
  folder.Write("my.zones.dbf", layer.dbf);
  const auto [project, error] = LoadShapefileProject(folder.Write("my.zones.SHP", layer.shp));
  ASSERT_EQ(error, "");

  EXPECT_EQ(project->GetNumRecords(), 2);
  EXPECT_EQ(project->GetHighlightState()->GetHighlightSize(), 2);
  EXPECT_EQ(project->main_data.records[0].As<Shapefile::PointContents>()->y, 4);
  EXPECT_EQ(project->index_data.header.shape_type, Shapefile::POINT);
  EXPECT_EQ(project->GetGridBase()->GetValue(1, 0), "bb");
  EXPECT_EQ(project->GetMainDir(), folder.Path(""));
  // Only the last extension is cut off, so the dot within the name stays.
  EXPECT_EQ(project->GetMainName(), "my.zones");
  EXPECT_FALSE(project->IsTableOnlyProject());
  EXPECT_TRUE(project->IsSaveInPlaceAllowed());
}

TEST_F(ProjectLoading, NamesTheFilesThatALayerLacks) {
  const struct {
    std::vector<const char*> removed;
    std::string ending;
  } cases[] = {{{"t.shx"}, "t.shx."},
               {{"t.dbf"}, "t.dbf."},
               {{"t.shx", "t.dbf"}, "t.shx and t.dbf."},
               {{"t.shp"}, "t.shx and t.dbf."}};
  for (const auto& [removed, ending] : cases) {
    // Written anew on each pass, which brings back the files that the pass before removed.
    const wxString path = SquaresLayer(1, 2).WriteTo(folder, "t");
    for (const char* name : removed)
      std::filesystem::remove(GenUtils::NativePath(folder.Path(name)));
    EXPECT_EQ(Refusal(LoadShapefileProject(path)),
              "Error: t.shp, t.shx, and t.dbf were not found together in the same file directory. "
              "Could not find " +
                  ending);
  }
}

TEST_F(ProjectLoading, RefusesALayerThatItCannotUse) {
  const LayerBytes sound = SquaresLayer(1, 2);
  // Copies the sound layer and replaces the one file that the member pointer names, leaving the
  // other two as they match each other.
  const auto with = [&](std::string LayerBytes::*file, std::string bytes) {
    LayerBytes layer = sound;
    layer.*file = std::move(bytes);
    return layer;
  };
  // The records are null, so nothing but the type in the headers can be the ground for refusal.
  const auto of_type = [&](int type) {
    return LayerBytes(type, {NullBytes(), NullBytes()}, sound.dbf);
  };
  // Cutting one byte off t.shp is enough to count as damage. The tables of 1 and 3 records are
  // sound in themselves and fail only against the 2 shapes, so both too few and too many are
  // covered.
  const struct {
    LayerBytes layer;
    const char* reason;
  } cases[] = {
      {with(&LayerBytes::shp, sound.shp.substr(0, sound.shp.size() - 1)),
       "t.shp\". The file is damaged"},
      {with(&LayerBytes::shx, "short"), "t.shx\". The file is damaged"},
      {with(&LayerBytes::dbf, SquaresLayer(1, 1).dbf), "2 shapes, but its DBF file has 1 records"},
      {with(&LayerBytes::dbf, SquaresLayer(1, 3).dbf), "2 shapes, but its DBF file has 3 records"},
      {of_type(Shapefile::POLY_LINE_Z), "does not support Shapefiles with line data"},
      {of_type(Shapefile::MULTI_POINT), "does not support Shapefiles with shape type 8"},
  };
  for (const auto& [layer, reason] : cases) {
    EXPECT_THAT(Refusal(LoadShapefileProject(layer.WriteTo(folder, "t"))),
                AllOf(StartsWith("Could not open new project: "), HasSubstr(reason)));
  }
  // Kept out of the table above because a DBF that cannot be read is told without the "Could not
  // open new project: " prefix.
  EXPECT_EQ(Refusal(LoadShapefileProject(with(&LayerBytes::dbf, "short").WriteTo(folder, "t"))),
            "There was a problem reading in the DBF file.");

  // Either text field may hold the 256 bytes beyond the stored widths.
  const std::string wide(300, 'w');
  // A DBF field stores its width in one byte, so 300 is stored as 300 - 256 = 44. The record takes
  // 1 + 300 + 5 + 3 = 309 bytes, while the stored widths add up to 1 + 44 + 5 + 3 = 53. The 256
  // bytes between them could belong to LONGTXT or make SHORT 261 wide, so the load is refused
  // rather than guessed.
  const std::string in_doubt =
      DbfBytes({{"LONGTXT", 'C', 300, 1}, {"SHORT", 'C', 5, 1}, {"NUM", 'N', 3}},
               {{wide, "ab", "0"}, {wide, "cd", "280"}});
  EXPECT_EQ(Refusal(LoadShapefileProject(with(&LayerBytes::dbf, in_doubt).WriteTo(folder, "t"))),
            "There was a problem reading in the DBF file.\nThe text field \"LONGTXT\" may be 44 "
            "or 300 bytes wide: the record can be read more than one way.");
}

TEST_F(ProjectLoading, ReadsTheVeryTableThatWasChosen) {
  // Two files whose names differ in case alone: the damaged one must not be picked up when the
  // sound one is chosen, nor the other way round.
  folder.Write("t.dbf", "damaged");
  const auto project = LoadDbfProject(folder.Write("t.DBF", SpaceBytes())).project;
  ASSERT_NE(project, nullptr);
  EXPECT_TRUE(project->IsTableOnlyProject());
  EXPECT_EQ(project->GetMainFullPath(), folder.Path("t.DBF"));
  EXPECT_EQ(Refusal(LoadDbfProject(folder.Path("t.dbf"))),
            "There was a problem reading in the DBF file.");
}

TEST_F(ProjectLoading, TakesTheFirstLineOfACsvFileAsItIsTold) {
  const wxString path = folder.Write("t.csv", "pop 90,AREA\n1,2.5\n\n3,4\n");
  const auto named = LoadCsvProject(path, true).project;
  // The blank line makes no record. "pop 90" holds a space and is replaced by a name made from its
  // position, while AREA is kept.
  EXPECT_EQ(named->GetNumRecords(), 2);
  EXPECT_THAT(named->GetGridBase()->FillNumericNameList(), ElementsAre("VAR_1", "AREA"));

  const auto unnamed = LoadCsvProject(path, false).project;
  // The first line is now data, so there is one record more and both columns get made-up names.
  EXPECT_EQ(unnamed->GetNumRecords(), 3);
  EXPECT_EQ(unnamed->GetGridBase()->GetColName(1), "VAR_2");

  EXPECT_EQ(
      Refusal(LoadCsvProject(folder.Write("t.csv", "A\n\"open"), true)),
      "There was a problem reading in the CSV: Problem parsing CSV file line 2.\nThe double quote "
      "at byte 1 of the line, in field 1 (A), is not closed.");
}

TEST_F(ProjectLoading, SaysWhyAFileCannotBeOpened) {
  // A folder in place of each file, which every reader opens and none can read.
  const wxString folder_file = folder.Path("t.dbf");
  std::filesystem::create_directory(GenUtils::NativePath(folder_file));
  const std::string reason =
      "Problem opening \"" + folder_file.utf8_string() + "\": Is a directory";
  const wxString table_path = folder.Write("s.dbf", SpaceBytes());
  // A sound table, needed as the other half of each pair below and as the table that ReadGal
  // checks against.
  const auto project = LoadDbfProject(table_path).project;
  ASSERT_NE(project, nullptr);

  // Each call is wrapped in a function so that it runs inside the loop, under the trace that names
  // it.
  const std::pair<const char*, std::function<std::string()>> cases[] = {
      {"There was a problem reading in the DBF file.\n",
       [&] { return Refusal(LoadDbfProject(folder_file)); }},
      {"There was a problem reading in the CSV: Error: unable to open CSV file.\n",
       [&] { return Refusal(LoadCsvProject(folder_file, true)); }},
      {"Could not open new project: Error: could not open space DBF for reading\n",
       [&] {
         return Refusal(LoadSpaceTimeProject({folder_file, table_path, 1, 1, 0}));
       }},
      {"Could not open new project: Error: could not open time DBF for reading\n",
       [&] {
         return Refusal(LoadSpaceTimeProject({table_path, folder_file, 1, 1, 0}));
       }},
      {"There was a problem opening \"",
       [&] { return Shapefile::UnreadableError(folder_file).utf8_string(); }},
      {"Error: ",
       [&] {
         // ReadGal returns only false and tells the reason as a message, so the message is
         // recorded to be compared like the others.
         RecordedMessages messages;
         EXPECT_FALSE(WeightUtils::ReadGal(folder_file, *project->GetGridBase()));
         return messages.Take().at(0);
       }},
      {"Problem reading \"",
       [&] {
         wxString error;
         EXPECT_FALSE(InsertIdFieldIntoDbf(folder_file, folder.Path("id.dbf"), 0, "ID", error));
         return error.utf8_string();
       }},
  };
  for (const auto& [start, message] : cases) {
    SCOPED_TRACE(start);
    const std::string text = message();
    EXPECT_THAT(text, StartsWith(start));
    // The words before the path differ from reader to reader, so only the part from the first
    // quote on is compared: the path and "Is a directory".
    EXPECT_THAT(text, testing::EndsWith(reason.substr(reason.find('"'))));
  }
}

TEST_F(ProjectLoading, OpensAPairWithOrWithoutItsLayer) {
  LayerBytes layer = SquaresLayer(1, 2);
  layer.dbf = SpaceBytes();
  const wxString shp_path = layer.WriteTo(folder, "t");
  // The numbers are columns: the space id is column 1 of the space table and column 2 of the time
  // table, and the time is column 0 of the time table.
  SpaceTimeSource source{folder.Path("t.dbf"), folder.Write("years.dbf", TimeBytes()), 1, 2, 0};
  for (const bool with_shapes : {false, true}) {
    source.with_shapes = with_shapes;
    const auto [project, error] = LoadSpaceTimeProject(source);
    ASSERT_EQ(error, "");
    EXPECT_EQ(project->GetGridBase()->GetColLabelValue(2), "POP (2001)");
    // With shapes the project goes by its main file, without them by the space table.
    EXPECT_EQ(project->GetMainFullPath(), with_shapes ? shp_path : source.space_path);
    EXPECT_EQ(project->main_data.records.size(), with_shapes ? 2u : 0u);
  }

  // Both records now have the id 10, so a row of the time table could not be matched to one place.
  // The table still has 2 records, as many as the shapes.
  folder.Write("t.dbf", DbfBytes({{"A", 'C', 1}, {"ID", 'N', 2}}, {{"", "10"}, {"", "10"}}));
  EXPECT_EQ(Refusal(LoadSpaceTimeProject(source)),
            "Could not open new project: Error: duplicate space id found");
}

}  // namespace
