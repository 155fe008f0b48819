/*
 * Saves, saves under a new name and exports projects opened from layers, tables, CSV files and
 * space-time pairs, then checks the files written, the messages told and the state the project is
 * left in. The fixture opens a project and makes one edit at once, so a save that worked shows in
 * the table's bytes, and one that failed leaves the change pending. Messages gather in a recorder
 * that Take empties, so they are taken after the step they belong to. Refusals are checked against
 * the folder's contents before and after. ExpectAllOrNothing and KilledAtRename cover writes that
 * fail or stop halfway.
 */
#include <filesystem>
#include <functional>

#include <gmock/gmock.h>

#include "io/ShapefileBuilder.h"
#include "project/ProjectLoading.h"
#include "project/ProjectSaving.h"
#include "support/FailingDisk.h"
#include "support/PlantedJournal.h"
#include "support/RecordedMessages.h"
#include "support/TableBytes.h"
#include "util/FileNames.h"

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::StartsWith;

// Two points, (1, 2) and (3, 4), one for each record of the tables here. They are the same as
// those in the fixture's point layer, so files built from them can be compared byte for byte.
constexpr double kX[] = {1, 3};
constexpr double kY[] = {2, 4};

// Holds a two-square layer named "t", a table to go with it, and the project under test. A test
// may change the layer's bytes before it calls one of the Open helpers, which have to run before
// Table is used.
class ProjectSaving : public testing::Test {
 protected:
  // The member initializers have run by now, so this replaces the table that SquaresLayer made
  // with one of the columns NAME and ID.
  ProjectSaving() { layer.dbf = SpaceBytes(); }

  DbfGridTableBase& Table() { return *project->GetGridBase(); }
  fs::path Native(const wxString& name) { return GenUtils::NativePath(folder.Path(name)); }

  /// With an unsaved change: a text typed into the first cell, or that cell emptied where it holds
  /// numbers, which take no text.
  void Open(LoadedProject loaded) {
    // On failure this returns from Open alone; the test goes on with whatever project it had
    // before.
    ASSERT_EQ(loaded.error, "");
    project = std::move(loaded.project);
    // The edit makes the table differ from its file. Without it, ChangedSinceLastSave could not
    // tell a failed save from a finished one.
    Table().SetValue(0, 0, Table().GetColType(0) == ColType::string ? "zz" : "");
  }

  void OpenLayer() { Open(LoadShapefileProject(layer.WriteTo(folder, "t"))); }

  // Writes the layer, whose t.dbf serves as the space table, and a time table whose name does not
  // follow from "t". Files left from an earlier pass are overwritten.
  void WritePair(const std::string& time = TimeBytes()) {
    layer.WriteTo(folder, "t");
    folder.Write("years.dbf", time);
  }

  void OpenPair() {
    // The space id is column 1 of t.dbf and column 2 of years.dbf, and the time is column 0 of
    // years.dbf. The last value asks for the shapes too.
    Open(LoadSpaceTimeProject({folder.Path("t.dbf"), folder.Path("years.dbf"), 1, 2, 0, true}));
  }

  /// Of the pair. A failure is told once, and leaves the project as it was.
  void ExpectSafe(const std::function<bool()>& write) {
    WritePair();
    folder.Write("u.dbf", "old");
    folder.Write("u.shx", "old");
    // Another layer's spatial index, which a new layer there takes away.
    folder.Write("u.qix", "old");
    ExpectAllOrNothing(folder, [&] {
      // Opened within the function, so that each run starts from a project with an unsaved change,
      // whatever the run before did to it.
      OpenPair();
      const bool written = write();
      EXPECT_EQ(messages.Take().size(), written ? 0u : 1u);
      if (!written) ExpectUnsaved();
      return written;
    });
  }

  /// Of a new file of that kind over one of the project's.
  std::string Refusal(const std::string& kind, const char* own) const {
    return "Error: The new " + kind + " would replace \"" + folder.Path(own).utf8_string() +
           "\", which the open project uses. Please choose another name.";
  }

  // Checks that a failed save neither cleared the pending change nor moved the project to the name
  // it was to be saved under.
  void ExpectUnsaved() {
    EXPECT_TRUE(Table().ChangedSinceLastSave());
    EXPECT_EQ(Table().GetTableName(), "t");
    EXPECT_EQ(project->GetMainName(), "t");
  }

  const TempFolder folder;
  LayerBytes layer = SquaresLayer(1, 2);
  // The table as it should be written after Open's edit: "zz" in the first cell, the rest as in
  // SpaceBytes.
  const std::string edited =
      DbfBytes({{"NAME", 'C', 2}, {"ID", 'N', 3}}, {{"zz", "20"}, {"bb", "10"}});
  const LayerBytes points{Shapefile::POINT, {PointBytes({1, 2}), PointBytes({3, 4})}};
  RecordedMessages messages;
  // Declared last and so destroyed first, while the folder and the message recorder still exist.
  std::unique_ptr<Project> project;
};

TEST_F(ProjectSaving, SaveReplacesTheTableUnlessItIsReadOnly) {
  OpenLayer();
  // A rename needs leave to write to the folder, not to the file it replaces, so a save that ends
  // in a rename would go through unless the file itself were tried first.
  fs::permissions(Native("t.dbf"), fs::perms::owner_read);
  EXPECT_FALSE(SaveProject(*project));
  EXPECT_THAT(messages.Take(), ElementsAre(StartsWith("Error: Problem opening \"")));
  ExpectUnsaved();

  fs::permissions(Native("t.dbf"), fs::perms::owner_all);
  // The same project is saved again without a new edit: the failed attempt has not lost the
  // change.
  EXPECT_TRUE(SaveProject(*project));
  // A DBF header holds the date of its last update, which is left out of the comparison.
  EXPECT_EQ(Undated(folder.Read("t.dbf")), edited);
  EXPECT_FALSE(Table().ChangedSinceLastSave());
  EXPECT_THAT(messages.Take(), IsEmpty());
}

TEST_F(ProjectSaving, ACsvFileIsNeverSavedOver) {
  const std::string text = "NAME,ID\naa,1\n";
  Open(LoadCsvProject(folder.Write("t.csv", text), true));
  // The name ends in .dbf but leads to the CSV file, so judging by the name alone would let Save
  // As write a table over the CSV.
  fs::create_symlink("t.csv", Native("link.dbf"));
  EXPECT_FALSE(project->IsSaveInPlaceAllowed());
  EXPECT_FALSE(SaveProject(*project));
  EXPECT_FALSE(SaveProjectAs(*project, folder.Path("link.dbf")));
  EXPECT_THAT(messages.Take(), ElementsAre(HasSubstr("Save As"), HasSubstr("Save As")));

  // Choosing the CSV's own name is allowed, because the table goes to t.dbf beside it. From then
  // on the project belongs to t.dbf and can be saved in place.
  EXPECT_TRUE(SaveProjectAs(*project, folder.Path("t.csv")));
  EXPECT_TRUE(project->IsSaveInPlaceAllowed());
  EXPECT_TRUE(SaveProject(*project));
  EXPECT_EQ(Undated(folder.Read("t.dbf")),
            DbfBytes({{"NAME", 'C', 2}, {"ID", 'N', 18}}, {{"zz", "1"}}));
  EXPECT_EQ(folder.Read("t.csv"), text);
}

TEST_F(ProjectSaving, SaysWhichFieldsAreTooNarrowForTheirWholeNumbers) {
  Open(LoadCsvProject(folder.Write("t.csv", "ID,N\n1,5\n2,6\n"), true));
  // 2^62, which has 19 digits, and the widest field that others read as integers holds 18.
  Table().Column(1).SetFromInt64Vec(std::vector<std::int64_t>{4611686018427387904, 7});
  // Losing digits does not stop the save: it succeeds, and the message tells what was cut.
  ASSERT_TRUE(SaveProjectAs(*project, folder.Path("u.dbf")));
  EXPECT_THAT(messages.Take(),
              ElementsAre("Message: Some numbers are saved with fewer digits than the table holds, "
                          "for their fields are too short for them:\nN: 1 cell"));
}

TEST_F(ProjectSaving, SaysWhichFieldsHoldNumbersWithFewerDigitsThanTheTable) {
  Open(LoadCsvProject(folder.Write("t.csv",
                                   "NAME,EXACT,FINE,LONG\naa,123456.5,0.25,0.1234567890123456\n"
                                   "bb,0.000123456789,1,0.5\ncc,12345678901.5,2,1e-20\n"),
                      true));
  // With a fixed number of decimals EXACT would not fit: 0.000123456789 needs 12, and
  // 12345678901.5 written with 12 would take 11 + 1 + 12 = 24 characters, more than the 20
  // allowed. It is missing from the message, and is read back whole below.
  ASSERT_TRUE(SaveProjectAs(*project, folder.Path("u.dbf")));
  // No field has more than 15 decimals, which these need.
  EXPECT_THAT(messages.Take(),
              ElementsAre("Message: Some numbers are saved with fewer digits than the table holds, "
                          "though no field would hold more of them: a real field has at most 20 "
                          "characters and 15 decimals:\nLONG: 2 cells"));
  const auto saved = LoadDbfProject(folder.Path("u.dbf"));
  ASSERT_EQ(saved.error, "");
  const DbfGridTableBase& table = *saved.project->GetGridBase();
  EXPECT_THAT(table.Column(1).GetDoubleVec(), ElementsAre(123456.5, 0.000123456789, 12345678901.5));
  // 0.1234567890123456 has 16 decimals and is rounded to 15; 1e-20 is rounded to 0. These are the
  // 2 cells of LONG in the message.
  EXPECT_THAT(table.Column(3).GetDoubleVec(), ElementsAre(0.123456789012346, 0.5, 0));

  // A column whose cells are all assigned, and one made too short for what it holds.
  DbfColContainer& fine = Table().Column(2);
  // A longer field would hold more digits of 1/3 than FINE's does, so FINE is told among the
  // fields that are too short, apart from LONG, which no field could help.
  fine.SetFromDoubleVec(std::vector<double>{1.0 / 3, 0.5, 2});
  // 12345678901.5 has 11 digits before the point, so in 10 characters the nearest number is
  // 9999999999, and the table's cell is changed to it. 0.000123456789 stays in the table and loses
  // its digits only on saving, which is why EXACT is told again below with 1 cell.
  ASSERT_TRUE(Table().Column(1).ChangeProperties("EXACT", 10, 2, 2));
  EXPECT_THAT(messages.Take(), ElementsAre("Message: 1 cell of EXACT now holds the nearest number "
                                           "that a field of 10 characters can hold."));
  ASSERT_TRUE(SaveProject(*project));
  EXPECT_THAT(messages.Take(),
              ElementsAre("Message: Some numbers are saved with fewer digits than the table holds, "
                          "for their fields are too short for them:\nEXACT: 1 cell\nFINE: 1 cell"
                          "\n\nSome numbers are saved with fewer digits than the table holds, "
                          "though no field would hold more of them: a real field has at most 20 "
                          "characters and 15 decimals:\nLONG: 2 cells"));
  EXPECT_THAT(LoadDbfProject(folder.Path("u.dbf")).project->GetGridBase()->Column(1).GetDoubleVec(),
              ElementsAre(123456.5, 0, 9999999999));
}

TEST_F(ProjectSaving, ASaveCutShortBetweenItsRenamesIsFinishedWhenTheProjectIsOpened) {
  // Each case pairs a save with the way to open what it was writing, since the finished files may
  // have another name or another order of columns.
  const struct {
    const char* save;
    std::function<void()> write;
    std::function<LoadedProject()> open;
  } cases[] = {
      {"Save of a pair",
       [&] {
         // The result does not matter, as the save is not meant to return.
         OpenPair();
         std::ignore = SaveProject(*project);
       },
       // Saved, each table has the space id first, and the time table its time next.
       [&] {
         return LoadSpaceTimeProject(
             {folder.Path("t.dbf"), folder.Path("years.dbf"), 0, 0, 1, true});
       }},
      {"Save As of a layer",
       [&] {
         OpenLayer();
         std::ignore = SaveProjectAs(*project, folder.Path("u.shp"));
       },
       [&] { return LoadShapefileProject(folder.Path("u.shp")); }},
  };
  for (const auto& [save, write, open] : cases) {
    SCOPED_TRACE(save);
    // Clears what the case before has left, so that its files cannot pass for those of this one.
    for (const auto& [name, bytes] : folder.Contents()) {
      fs::remove(Native(wxString::FromUTF8(name)));
    }
    WritePair();
    // Stopping among the renames leaves some files new and some old, which is the state that
    // opening has to repair.
    ASSERT_TRUE(KilledAtRename(2, write));

    const LoadedProject loaded = open();
    ASSERT_EQ(loaded.error, "");
    EXPECT_THAT(messages.Take(), ElementsAre(AllOf(StartsWith("Message: A save of \""),
                                                   HasSubstr("It has now been finished"))));
    DbfGridTableBase& table = *loaded.project->GetGridBase();
    // "zz" shows that the save was carried forward, not undone. The column is looked up by name
    // because a saved pair has its id first, which moves NAME from column 0.
    EXPECT_EQ(table.GetValue(0, table.FindColId("NAME")), "zz");
    // The files that the save used for its own work are gone as well.
    EXPECT_THAT(folder.Contents(), testing::Each(Key(testing::Not(StartsWith(".plexa")))));
  }
}

TEST_F(ProjectSaving, ASaveCutShortIsPutTogetherWhereverItsFolderIsOpenedOrToldOf) {
  const struct {
    const char* how;
    std::function<void(const fs::path&, const fs::path&)> move;
    bool finished;
  } cases[] = {
      {"moved", [](const fs::path& from, const fs::path& to) { fs::rename(from, to); }, true},
      // A copy's files are new ones, which no journal can show to be of the save.
      {"copied",
       [](const fs::path& from, const fs::path& to) {
         fs::copy(from, to, fs::copy_options::recursive);
       },
       false},
  };
  // A folder of its own for each case, cut short under one name and opened under another, so that
  // a path noted down during the save no longer holds.
  for (const auto& [how, move, finished] : cases) {
    SCOPED_TRACE(how);
    const TempFolder outer;
    const fs::path before = GenUtils::NativePath(outer.Path("before"));
    const fs::path after = GenUtils::NativePath(outer.Path("after"));
    fs::create_directory(before);
    const wxString shp = layer.WriteTo(outer, "before/t");
    ASSERT_TRUE(KilledAtRename(2, [&] {
      Open(LoadShapefileProject(shp));
      std::ignore = SaveProjectAs(*project, outer.Path("before/u.shp"));
    }));
    move(before, after);
    // Taken before the load, since the load itself is what may change the files.
    const auto cut_short = FolderState(after);

    const LoadedProject loaded = LoadShapefileProject(outer.Path("after/u.shp"));
    // For the copy, the record of the save is told of but not acted on, and the folder stays as it
    // was, half-saved files included.
    if (!finished) {
      EXPECT_THAT(messages.Take(), ElementsAre(AllOf(StartsWith("Message: There is a record of a "
                                                                "save of \""),
                                                     HasSubstr("None of them has been changed."))));
      EXPECT_EQ(FolderState(after), cut_short);
      continue;
    }
    EXPECT_EQ(loaded.error, "");
    // The check above does not end the test, so a missing project is skipped here rather than
    // dereferenced.
    if (!loaded.project) continue;
    EXPECT_THAT(messages.Take(),
                ElementsAre(AllOf(StartsWith("Message: A save of \""),
                                  HasSubstr(fs::canonical(after).string() + "/u.shp\""),
                                  HasSubstr("It has now been finished"))));
    DbfGridTableBase& table = *loaded.project->GetGridBase();
    EXPECT_EQ(table.GetValue(0, table.FindColId("NAME")), "zz");
    EXPECT_THAT(FolderState(after), testing::Each(Key(testing::Not(StartsWith(".plexa")))));
  }
}

TEST_F(ProjectSaving, SaveAsCopiesTheShapesAndMovesTheProject) {
  OpenLayer();
  // Only the last extension is dropped, so ".txt" gives way to those of a layer and "u.v" is kept
  // whole.
  ASSERT_TRUE(SaveProjectAs(*project, folder.Path("u.v.txt")));
  EXPECT_EQ(folder.Read("u.v.shp"), layer.shp);
  EXPECT_EQ(folder.Read("u.v.shx"), layer.shx);
  EXPECT_EQ(Undated(folder.Read("u.v.dbf")), edited);
  EXPECT_EQ(project->GetMainFullPath(), folder.Path("u.v.shp"));
  EXPECT_EQ(Table().GetTableName(), "u.v");

  // The project has moved to "u.v", so this save writes there and the first table keeps the bytes
  // it was opened with.
  EXPECT_TRUE(SaveProject(*project));
  EXPECT_EQ(folder.Read("t.dbf"), layer.dbf);
}

TEST_F(ProjectSaving, EveryWriterKeepsTheRecordsMarkedAsDeleted) {
  // The second record of SpaceBytes.
  const auto deleted = [](const std::string& bytes) { return Patched(bytes, 33 + 64 + 6, "*"); };
  // The header takes 32 bytes and a closing one, with 32 for each of the two fields: 33 + 64 = 97.
  // A record is 1 + 2 + 3 = 6 bytes, so the second starts at 103, and its first byte is the mark,
  // "*" when deleted. The saved table has the same layout, so the same patch serves for the
  // expected bytes.
  layer.dbf = deleted(layer.dbf);
  Shapefile::Index index;
  Shapefile::Main main;
  Shapefile::BuildPointLayer(kX, kY, index, main);
  const struct {
    const char* writer;
    std::function<bool()> write;
    const char* written;
  } cases[] = {
      {"Save", [&] { return SaveProject(*project); }, "t.dbf"},
      {"Save As", [&] { return SaveProjectAs(*project, folder.Path("u.shp")); }, "u.dbf"},
      {"Export", [&] { return ExportLayer(*project, index, main, folder.Path("v.shp")); }, "v.dbf"},
  };
  for (const auto& [writer, write, written] : cases) {
    SCOPED_TRACE(writer);
    // Writes the layer again, mark included, because the Save case has replaced t.dbf.
    OpenLayer();
    ASSERT_TRUE(write());
    EXPECT_EQ(Undated(folder.Read(written)), deleted(edited));
  }
}

TEST_F(ProjectSaving, SaveAsWritesNothingWhenTheShapesHaveGone) {
  OpenLayer();
  // The project is already open, but Save As copies the shapes from their files, so it still needs
  // t.shx.
  fs::remove(Native("t.shx"));
  EXPECT_FALSE(SaveProjectAs(*project, folder.Path("u.shp")));
  EXPECT_THAT(messages.Take(),
              ElementsAre("Error: Unable to overwrite u.shx\nProblem reading \"" +
                          folder.Path("t.shx").utf8_string() + "\": No such file or directory"));
  // Neither u.shp nor u.dbf is left behind, though the failure came at u.shx.
  EXPECT_THAT(folder.Contents(), ElementsAre(Key("t.dbf"), Key("t.shp")));

  // t.shx is still gone, but the missing folder is met first, at u.shp.
  EXPECT_FALSE(SaveProjectAs(*project, folder.Path("none/u.shp")));
  EXPECT_THAT(messages.Take(), ElementsAre("Error: Unable to overwrite u.shp\nProblem opening \"" +
                                           folder.Path("none/u.shp").utf8_string() +
                                           "\": No such file or directory"));
}

TEST_F(ProjectSaving, SavingRefusesShapesThatChangedOnDisk) {
  const LayerBytes more = SquaresLayer(1, 5);
  // As large as the layer opened.
  const LayerBytes moved{Shapefile::POLYGON,
                         {PolygonBytes({Square(7, 7)}), PolygonBytes({Square(8, 7)})}};
  const struct {
    const char* change;
    std::function<void()> make;
    const char* changed;
  } changes[] = {
      {"both rewritten with more shapes", [&] { more.WriteTo(folder, "t"); }, "t.shp"},
      {"the index rewritten", [&] { folder.Write("t.shx", more.shx); }, "t.shx"},
      // As many programs save.
      {"the main file replaced by one of its size",
       [&] {
         folder.Write("new.shp", moved.shp);
         fs::rename(Native("new.shp"), Native("t.shp"));
       },
       "t.shp"},
      // As `touch -r` leaves it, or a file system that keeps whole seconds.
      {"the main file rewritten in place, its size and its time kept",
       [&] {
         // With size and time both as before, a check of these two alone would take the file for
         // unchanged.
         const fs::file_time_type time = fs::last_write_time(Native("t.shp"));
         folder.Write("t.shp", moved.shp);
         fs::last_write_time(Native("t.shp"), time);
       },
       "t.shp"},
  };
  // Save is refused too, although it writes just the table: its records belong to the shapes in
  // order, and would no longer match those on disk. The text is the start of the file name in the
  // message, cut to "t.sh" or "u." where it may be one of several.
  const struct {
    const char* save;
    std::function<bool()> run;
    const char* written;
  } saves[] = {
      {"Save", [&] { return SaveProject(*project); }, "t.dbf\n"},
      {"Save As its own name", [&] { return SaveProjectAs(*project, folder.Path("t.shp")); },
       "t.sh"},
      {"Save As another name", [&] { return SaveProjectAs(*project, folder.Path("u.shp")); }, "u."},
  };
  for (const auto& [save, run, written] : saves) {
    for (const auto& [change, make, changed] : changes) {
      SCOPED_TRACE(std::string(save) + ", " + change);
      // Writes the layer afresh and opens it, which undoes the change that the pass before made.
      OpenLayer();
      make();
      // Taken after the change, so the comparison below covers what the refused save did and not
      // the change itself.
      const auto before = folder.Contents();
      EXPECT_FALSE(run());
      EXPECT_THAT(
          messages.Take(),
          ElementsAre(AllOf(StartsWith(std::string("Error: Unable to overwrite ") + written),
                            HasSubstr(folder.Path(changed).utf8_string() +
                                      "\" has changed since the layer was opened"))));
      EXPECT_TRUE(folder.Contents() == before);
      ExpectUnsaved();
    }
  }
}

TEST_F(ProjectSaving, ShapesWrittenAgainAsTheyWereStillCount) {
  for (const char* name : {"t.shp", "t.shx"}) {
    SCOPED_TRACE(name);
    OpenLayer();
    // The new file has another identity and time but the same bytes. This is the other side of the
    // test above: what counts is the content, not signs that the file was touched.
    folder.Write("new", folder.Read(name));
    fs::rename(Native("new"), Native(name));
    ASSERT_TRUE(SaveProject(*project));
    EXPECT_EQ(Undated(folder.Read("t.dbf")), edited);
    EXPECT_TRUE(SaveProjectAs(*project, folder.Path("u.shp")));
    EXPECT_EQ(folder.Read("u.shp"), layer.shp);
  }
  EXPECT_THAT(messages.Take(), IsEmpty());
}

TEST_F(ProjectSaving, ShapesSavedElsewhereAreCheckedThere) {
  OpenLayer();
  ASSERT_TRUE(SaveProjectAs(*project, folder.Path("u.shp")));
  // After Save As the project's shapes are those of "u", so emptying the file it was first opened
  // from does no harm.
  folder.Write("t.shp", "");
  EXPECT_TRUE(SaveProjectAs(*project, folder.Path("v.shp")));
  EXPECT_EQ(folder.Read("v.shp"), layer.shp);
  EXPECT_TRUE(SaveProject(*project));

  // The last Save As moved the project again, to "v", so now a change there has to be noticed.
  folder.Write("v.shx", SquaresLayer(1, 5).shx);
  EXPECT_FALSE(SaveProject(*project));
  EXPECT_THAT(messages.Take(), ElementsAre(HasSubstr("v.shx\" has changed since")));
}

TEST_F(ProjectSaving, OnlyOtherFilesCountAsReplaced) {
  WritePair();
  OpenPair();
  // "T" and "t" are different layers on a file system that tells case apart, so these files are
  // strangers to the project.
  layer.WriteTo(folder, "T");
  folder.Write("T_time.dbf", "");
  // A link to the folder itself, through which the project's files can be reached by a second
  // path.
  fs::create_directory_symlink(".", Native("again"));

  // A name without an extension stands for the whole set: table, time table, main file and index.
  EXPECT_THAT(FilesReplacedBySaveAs(*project, folder.Path("T")),
              ElementsAre(folder.Path("T.dbf"), folder.Path("T_time.dbf"), folder.Path("T.shp"),
                          folder.Path("T.shx")));
  // The path differs but leads to the project's own files, each in the part it already plays, so
  // nothing of another's is lost.
  EXPECT_THAT(FilesReplacedBySaveAs(*project, folder.Path("again/t.shp")), IsEmpty());
  // years.dbf belongs to the project, yet as its time table. Here the space table would be written
  // over it, so it counts.
  EXPECT_THAT(FilesReplacedBySaveAs(*project, folder.Path("years.shp")),
              ElementsAre(folder.Path("years.dbf")));
  // An export does not take the project along, so t.shp, t.shx and t.dbf count as replaced
  // although they are the project's own.
  EXPECT_EQ(FilesReplacedByExport(*project, folder.Path("t.shp")).size(), 3u);

  // A project of a table alone writes no shapes, so T.shp and T.shx are not in question.
  Open(LoadDbfProject(folder.Path("t.dbf")));
  EXPECT_THAT(FilesReplacedBySaveAs(*project, folder.Path("T.dbf")),
              ElementsAre(folder.Path("T.dbf")));
}

TEST_F(ProjectSaving, ALayerInUpperCaseStaysOneSetOfFiles) {
  folder.Write("T.SHX", layer.shx);
  folder.Write("T.DBF", layer.dbf);
  Open(LoadShapefileProject(folder.Write("T.SHP", layer.shp)));
  EXPECT_TRUE(SaveProject(*project));
  // The name asked for ends in lower case, but it is matched to the T.SHP that exists.
  EXPECT_THAT(FilesReplacedBySaveAs(*project, folder.Path("T.shp")), IsEmpty());
  EXPECT_TRUE(SaveProjectAs(*project, folder.Path("T.shp")));
  EXPECT_TRUE(SaveProjectAs(*project, folder.Path("U.SHP")));
  // Six files and no more: saving as "T.shp" made no second set in lower case, and "U.SHP" gave
  // its companions upper case as well.
  EXPECT_THAT(folder.Contents(), ElementsAre(Key("T.DBF"), Key("T.SHP"), Key("T.SHX"), Key("U.DBF"),
                                             Key("U.SHP"), Key("U.SHX")));
  EXPECT_EQ(Undated(folder.Read("T.DBF")), edited);
}

TEST_F(ProjectSaving, PointsMadeFromTheTableAreWrittenBySaveAs) {
  Open(LoadDbfProject(folder.Write("t.dbf", layer.dbf)));
  project->CreateShapefileFromPoints(kX, kY);
  // The project has its shapes by now, so this second call changes nothing: the file saved below
  // holds (1, 2) and (3, 4), not (2, 1) and (4, 3).
  project->CreateShapefileFromPoints(kY, kX);
  EXPECT_FALSE(project->IsTableOnlyProject());
  // The shapes exist in memory alone, so there is no file yet that a plain Save could go with.
  EXPECT_FALSE(project->IsSaveInPlaceAllowed());

  // t.dbf is the project's own, but this t.shp is not, since the project's points were never
  // written. It therefore counts as replaced.
  folder.Write("t.shp", "another layer's");
  EXPECT_THAT(FilesReplacedBySaveAs(*project, folder.Path("t.shp")),
              ElementsAre(folder.Path("t.shp")));
  ASSERT_TRUE(SaveProjectAs(*project, folder.Path("t.shp")));
  EXPECT_EQ(folder.Read("t.shp"), points.shp);
  EXPECT_EQ(folder.Read("t.shx"), points.shx);
  EXPECT_TRUE(project->IsSaveInPlaceAllowed());
  // What was written is what the project shows.
  EXPECT_TRUE(SaveProject(*project));
  // The shapes are now taken from t.shp, which the first Save As wrote.
  EXPECT_TRUE(SaveProjectAs(*project, folder.Path("u.shp")));
  EXPECT_EQ(folder.Read("u.shp"), points.shp);
}

TEST_F(ProjectSaving, APairOfOnePeriodKeepsItsTimeTable) {
  // Both rows are of 2001, so there is a single period. The columns are the time, the value and
  // the id: 3 for the id 10 and 1 for the id 20.
  WritePair(TimeBytes({{"2001", "3", "10"}, {"2001", "1", "20"}}));
  OpenPair();
  // Row 1 of the space table has the id 10, so its 3 becomes 7. The rows are written in the order
  // of the space table, 20 before 10, not in that of the time table read.
  Table().SetValue(1, 2, "7");
  ASSERT_TRUE(SaveProject(*project));
  ASSERT_TRUE(SaveProjectAs(*project, folder.Path("u.shp")));
  for (const char* name : {"years.dbf", "u_time.dbf"}) {
    EXPECT_EQ(Undated(folder.Read(name)),
              DbfBytes({{"ID", 'N', 3}, {"YEAR", 'N', 18}, {"POP", 'N', 5}},
                       {{"20", TimeId("2001"), "1"}, {"10", TimeId("2001"), "7"}}));
  }
  EXPECT_EQ(Table().GetTimeDbfFileName(), folder.Path("u_time.dbf"));
}

TEST_F(ProjectSaving, SaveIsAllOrNothing) {
  ExpectSafe([&] { return SaveProject(*project); });
}

TEST_F(ProjectSaving, SaveAsIsAllOrNothing) {
  ExpectSafe([&] { return SaveProjectAs(*project, folder.Path("u.shp")); });
}

TEST_F(ProjectSaving, AnExportRefusesTheProjectsOwnFiles) {
  Shapefile::Index index;
  Shapefile::Main main;
  Shapefile::BuildPointLayer(kX, kY, index, main);
  WritePair();
  OpenPair();
  fs::create_directory_symlink(".", Native("again"));
  const auto before = folder.Contents();
  // The time table is years.dbf, and the layer's table t.dbf.
  for (const char* name : {"t.shp", "years.shp", "again/t.shp"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ExportLayer(*project, index, main, folder.Path(name)));
    EXPECT_THAT(messages.Take(),
                ElementsAre(AllOf(StartsWith("Error: The new layer would replace "),
                                  HasSubstr("Please choose another name."))));
    EXPECT_TRUE(folder.Contents() == before);
  }
  EXPECT_THAT(messages.Take(), IsEmpty());
  // Beginning with the project's name is no ground for refusal; being one of its files is.
  EXPECT_TRUE(SparesProjectFiles(*project, folder.Path("t_points.shp")));
}

TEST_F(ProjectSaving, AnyNewFileRefusesTheProjectsOwnFilesEvenThroughALink) {
  WritePair();
  OpenPair();
  fs::create_directory_symlink(".", Native("again"));
  // The first two cases name a file of the project directly or through the linked folder. The
  // others are links under harmless names, and no extension keeps them from leading to the table,
  // the shapes or the time table.
  const struct {
    const char* link;  ///< Made when the target is given.
    const char* target;
    const char* own;
  } cases[] = {
      {"t.dbf", nullptr, "t.dbf"},       {"again/t.shx", nullptr, "t.shx"},
      {"x.csv", "t.dbf", "t.dbf"},       {"x.gal", "t.shp", "t.shp"},
      {"x.png", "again/t.shx", "t.shx"}, {"x.txt", "years.dbf", "years.dbf"},
  };
  for (const auto& [link, target, own] : cases) {
    SCOPED_TRACE(link);
    if (target) fs::create_symlink(target, Native(link));
    const auto before = folder.Contents();
    EXPECT_FALSE(SparesProjectFile(*project, folder.Path(link)));
    // The message names the file in danger, not the link that was chosen.
    EXPECT_THAT(messages.Take(), ElementsAre(Refusal("file", own)));
    EXPECT_TRUE(folder.Contents() == before);
  }
  // A link to nothing leads to no file of the project, so it passes. So does t_time.dbf, for this
  // pair's time table is years.dbf.
  fs::create_symlink("none.dbf", Native("dangling.csv"));
  for (const char* name : {"t.csv", "t_time.dbf", "dangling.csv", "again/u.dbf"}) {
    EXPECT_TRUE(SparesProjectFile(*project, folder.Path(name))) << name;
  }
  EXPECT_THAT(messages.Take(), IsEmpty());
}

TEST_F(ProjectSaving, SaveAsWritesNoneOfTheProjectsFilesOverAnother) {
  // In each case a file would be written over one that plays another part, such as the table over
  // t.shp through u.dbf. A link from a file to its own counterpart is not among them.
  const struct {
    const char* chosen;
    const char* link;  ///< Made when it is given.
    const char* own;
  } cases[] = {
      {"u.shp", "u.dbf", "t.shp"},         {"u.shp", "u.shp", "t.dbf"},
      {"u.shp", "u.shx", "t.shp"},         {"u.shp", "u_time.dbf", "t.dbf"},
      {"years.shp", nullptr, "years.dbf"},
  };
  for (const auto& [chosen, link, own] : cases) {
    SCOPED_TRACE(std::string(chosen) + ", " + (link ? link : ""));
    WritePair();
    OpenPair();
    // Made after the pair is opened and before the contents are noted, so the link counts as part
    // of the folder that must stay unchanged.
    if (link) fs::create_symlink(own, Native(link));
    const auto before = folder.Contents();
    EXPECT_FALSE(SaveProjectAs(*project, folder.Path(chosen)));
    EXPECT_THAT(messages.Take(), ElementsAre(Refusal("layer", own)));
    EXPECT_TRUE(folder.Contents() == before);
    ExpectUnsaved();
    // Removed so that the next case has one link only, and its refusal names that link's target.
    if (link) fs::remove(Native(link));
  }
}

TEST_F(ProjectSaving, AnExportIsAllOrNothingAndLeavesTheProjectAsItWas) {
  Shapefile::Index index;
  Shapefile::Main main;
  const std::vector<Point> rings[] = {Square(5, 5), Square(6, 5)};
  // The box spans both unit squares, from (5, 5) to (7, 6). It is handed over by the caller and
  // has to agree with the header of the file expected below.
  Shapefile::BuildPolygonLayer(rings, Box::Around(std::array{Point(5, 5), Point(7, 6)}), index,
                               main);
  ExpectSafe([&] { return ExportLayer(*project, index, main, folder.Path("u.shp")); });
  // After an export that succeeded the project still has its unsaved change and its name, unlike
  // after Save As.
  ExpectUnsaved();
  EXPECT_EQ(
      folder.Read("u.shp"),
      LayerBytes(Shapefile::POLYGON, {PolygonBytes({rings[0]}), PolygonBytes({rings[1]})}).shp);

  // The exported pair has the space id first in both tables and the time second in the time table,
  // hence 0, 0 and 1.
  const auto exported =
      LoadSpaceTimeProject({folder.Path("u.dbf"), folder.Path("u_time.dbf"), 0, 0, 1, true})
          .project;
  ASSERT_NE(exported, nullptr);
  // The export holds the table as edited, not as last saved. NAME is column 1 here because the id
  // has moved to the front.
  EXPECT_EQ(exported->GetGridBase()->GetValue(0, 1), "zz");
  EXPECT_EQ(exported->GetGridBase()->GetColData(2), Table().GetColData(2));
}

}  // namespace
