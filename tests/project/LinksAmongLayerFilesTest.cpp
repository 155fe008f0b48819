#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "io/BoundaryTextWriter.h"
#include "io/CsvReader.h"
#include "io/DbfCodePage.h"
#include "io/PolygonLayers.h"
#include "project/ProjectLoading.h"
#include "project/ProjectSaving.h"
#include "support/Gal.h"
#include "support/GdalReading.h"
#include "support/RecordedMessages.h"
#include "support/TableBytes.h"
#include "table/CsvExport.h"
#include "util/FileNames.h"
#include "weights/WeightsWriter.h"

// A layer that someone sent may come with links among its files, as an archive keeps them. Whatever
// they lead to, a writer changes files only in the folder of the file that the user chose, and
// what it says of them is true.

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// What a file outside is, to tell whether anything changed it: its bytes and inode, or where a
/// link of that name leads.
struct Entry {
  ino_t inode;
  std::string bytes;
  std::string link;
  bool operator==(const Entry&) const = default;
};

using Snapshot = std::map<fs::path, Entry>;

/// Every name under `root` but those in `spared`, whose own names are not taken either.
Snapshot Take(const fs::path& root, const fs::path& spared) {
  Snapshot snapshot;
  for (auto entry = fs::recursive_directory_iterator(root); entry != fs::end(entry); ++entry) {
    if (entry->path() == spared) {
      entry.disable_recursion_pending();
      continue;
    }
    struct stat status;
    EXPECT_EQ(lstat(entry->path().c_str(), &status), 0) << entry->path();
    Entry& taken = snapshot[entry->path()];
    taken.inode = status.st_ino;
    if (S_ISLNK(status.st_mode)) taken.link = fs::read_symlink(entry->path());
    if (S_ISREG(status.st_mode))
      taken.bytes = ReadBytes(wxString::FromUTF8(entry->path().native()));
  }
  return snapshot;
}

/// Would a planted file leak into a message.
constexpr char kSecret[] = "secret of the user's own file";

/// Where a link among the layer's files leads, as archives and users make them.
enum class Lead {
  file_out,           ///< "../outside/victim.cpg"
  file_out_absolute,  ///< The same by its whole path.
  nothing_out,        ///< "../outside/none.cpg", which must not be made.
  folder_out,         ///< "../outside"
  chain_out,          ///< To a link in the folder, to a link outside, to the file.
  file_in,            ///< "spare.cpg" beside it.
  folder_in,          ///< "."
};

constexpr struct {
  Lead lead;
  const char* name;
} kLeads[] = {
    {Lead::file_out, "a file outside"},
    {Lead::file_out_absolute, "a file outside, by its absolute name"},
    {Lead::nothing_out, "nothing outside"},
    {Lead::folder_out, "a folder outside"},
    {Lead::chain_out, "a chain of links out"},
    {Lead::file_in, "a file in the folder"},
    {Lead::folder_in, "the folder itself"},
};

class LinksAmongLayerFiles : public testing::Test {
 public:
  LinksAmongLayerFiles() {
    fs::create_directory(Native("layer"));
    fs::create_directory(Native("outside"));
    fs::create_directory(Native("outside/store"));
    layer = SquaresLayer(1, 2);
    layer.dbf = SpaceBytes();
  }

  fs::path Native(const wxString& name) const { return GenUtils::NativePath(root.Path(name)); }
  wxString InLayer(const wxString& name) const { return root.Path("layer/" + name); }

  /// The bytes that a file of that name holds, so that a layer read through a link opens.
  std::string BytesFor(const wxString& name) const {
    if (name.EndsWith("_time.dbf") || name == "years.dbf") return TimeBytes();
    if (name.EndsWith(".dbf")) return layer.dbf;
    if (name.EndsWith(".shx")) return layer.shx;
    if (name.EndsWith(".shp")) return layer.shp;
    return kSecret;
  }

  /// `layer/name` as a link that leads where `lead` says, with what it leads to.
  void Plant(const wxString& name, Lead lead) {
    const wxString victim = "victim_" + name;
    const fs::path link = Native("layer/" + name);
    switch (lead) {
      case Lead::file_out:
        root.Write("outside/" + victim, BytesFor(name));
        fs::create_symlink(GenUtils::NativePath("../outside/" + victim), link);
        break;
      case Lead::file_out_absolute:
        root.Write("outside/" + victim, BytesFor(name));
        fs::create_symlink(Native("outside/" + victim), link);
        break;
      case Lead::nothing_out:
        fs::create_symlink(GenUtils::NativePath("../outside/none_" + name), link);
        break;
      case Lead::folder_out: fs::create_directory_symlink("../outside", link); break;
      case Lead::chain_out:
        root.Write("outside/" + victim, BytesFor(name));
        fs::create_symlink(GenUtils::NativePath(victim), Native("outside/hop_" + name));
        fs::create_symlink(GenUtils::NativePath("../outside/hop_" + name),
                           Native("layer/hop_" + name));
        fs::create_symlink(GenUtils::NativePath("hop_" + name), link);
        break;
      case Lead::file_in:
        root.Write("layer/spare_" + name, BytesFor(name));
        fs::create_symlink(GenUtils::NativePath("spare_" + name), link);
        break;
      case Lead::folder_in: fs::create_directory_symlink(".", link); break;
    }
  }

  /// The layer ny8, its time table years.dbf and a boundary file, in the chosen folder.
  void WriteSources() {
    for (const char* extension : {"shp", "shx", "dbf"}) {
      const wxString name = wxString("ny8.") + extension;
      if (!fs::exists(fs::symlink_status(Native("layer/" + name)))) {
        root.Write("layer/" + name, BytesFor(name));
      }
    }
    if (!fs::exists(fs::symlink_status(Native("layer/years.dbf")))) {
      root.Write("layer/years.dbf", TimeBytes());
    }
    root.Write("layer/squares.txt", "2,CODE\n7, 4\n0,0\n0,1\n1,1\n1,0\n9, 4\n2,0\n2,1\n3,1\n3,0\n");
  }

  /// Nothing when the layer cannot be opened, as where its own table is a link to nothing.
  bool OpenLayer() { return Opened(LoadShapefileProject(InLayer("ny8.shp"))); }
  bool OpenTable() { return Opened(LoadDbfProject(InLayer("ny8.dbf"))); }
  bool OpenPair() {
    return Opened(LoadSpaceTimeProject({InLayer("ny8.dbf"), InLayer("years.dbf"), 1, 2, 0, true}));
  }

  bool Opened(LoadedProject loaded) {
    project = std::move(loaded.project);
    if (!loaded.error.empty() || !project) return false;
    // A text that ISO-8859-1 cannot hold, so that the save names its code page.
    project->GetGridBase()->SetValue(0, 0, wxString::FromUTF8("\xC5\x81"));
    return true;
  }

  DbfGridTableBase& Table() { return *project->GetGridBase(); }

  bool ExportCentres(CenterKind kind) {
    if (!OpenLayer()) return false;
    const DerivedLayer centres = project->GetGeometry().BuildCentersLayer(kind);
    return ExportLayer(*project, centres.index, centres.main, InLayer("new.shp"));
  }

  const TempFolder root;
  LayerBytes layer{1, {}};
  RecordedMessages messages;
  std::unique_ptr<Project> project;
};

/// What a writer that succeeds leaves of a link among the files.
enum class After {
  plain,  ///< A plain file in its place, which the writer wrote.
  any,    ///< Whatever the writer makes of it, which changes nothing outside.
};

struct Sibling {
  const char* name;
  After after;
};

struct Writer {
  const char* name;
  /// The names beside the chosen one that the writer reads, writes or removes.
  std::vector<Sibling> siblings;
  /// Nothing where the source could not be opened, as where it is a link to nothing.
  std::function<std::optional<bool>(LinksAmongLayerFiles&)> write;
};

std::optional<bool> Unless(bool opened, const std::function<bool()>& write) {
  if (!opened) return std::nullopt;
  return write();
}

TEST_F(LinksAmongLayerFiles, NoWriterChangesAFileOutsideTheChosenFolder) {
  constexpr After plain = After::plain;
  constexpr After any = After::any;
  // The table's texts are UTF-8 and not ASCII, which its .cpg says.
  const std::vector<Sibling> new_layer = {{"new.shx", plain}, {"new.dbf", plain},
                                          {"new.cpg", plain}, {"new.prj", any},
                                          {"new.qix", any},   {"new.sbn", any}};
  // Those of a new layer without a table of the project's, which has no .cpg.
  const std::vector<Sibling> new_shapes = {{"new.shx", plain}, {"new.dbf", plain},
                                           {"new.cpg", any},   {"new.prj", any},
                                           {"new.qix", any},   {"new.sbn", any}};
  const Writer writers[] = {
      {"Save of a layer",
       {{"ny8.dbf", any}, {"ny8.cpg", plain}, {"ny8.shx", any}},
       [](auto& test) {
         return Unless(test.OpenLayer(), [&] { return SaveProject(*test.project); });
       }},
      {"Save of a space-time pair",
       {{"ny8.dbf", any}, {"ny8.cpg", plain}, {"years.dbf", any}, {"years.cpg", any}},
       [](auto& test) {
         return Unless(test.OpenPair(), [&] { return SaveProject(*test.project); });
       }},
      {"Save As of a layer", new_layer,
       [](auto& test) {
         return Unless(test.OpenLayer(),
                       [&] { return SaveProjectAs(*test.project, test.InLayer("new.shp")); });
       }},
      {"Save As of a table",
       {{"new.cpg", plain}},
       [](auto& test) {
         return Unless(test.OpenTable(),
                       [&] { return SaveProjectAs(*test.project, test.InLayer("new.dbf")); });
       }},
      {"Save As of a space-time pair",
       {{"new.dbf", plain},
        {"new.cpg", plain},
        {"new.prj", any},
        {"new_time.dbf", plain},
        {"new_time.cpg", any},
        {"new.qix", any}},
       [](auto& test) {
         return Unless(test.OpenPair(),
                       [&] { return SaveProjectAs(*test.project, test.InLayer("new.shp")); });
       }},
      {"CSV export",
       {{"new.csvt", plain}},
       [](auto& test) {
         return Unless(test.OpenLayer(), [&] {
           const wxString error = ExportTableToCsv(test.Table(), test.InLayer("new.csv"), true);
           if (!error.empty()) UserMessages::Error(error);
           return error.empty();
         });
       }},
      {"centroids", new_layer, [](auto& test) { return test.ExportCentres(CenterKind::centroid); }},
      {"mean centres", new_layer,
       [](auto& test) { return test.ExportCentres(CenterKind::mean_center); }},
      {"Thiessen polygons", new_layer,
       [](auto& test) {
         return Unless(test.OpenLayer(), [&] {
           const DerivedLayer polygons = test.project->GetGeometry().BuildVoronoiLayer();
           return ExportLayer(*test.project, polygons.index, polygons.main,
                              test.InLayer("new.shp"));
         });
       }},
      {"Create Grid", new_shapes,
       [](auto& test) {
         return CreateGridShapefile(test.InLayer("new.shp"), std::vector{0.0, 1.0, 2.0},
                                    std::vector{0.0, 1.0});
       }},
      {"Polygons from Boundary", new_shapes,
       [](auto& test) {
         return CreateShapefileFromBoundaryFile(test.InLayer("squares.txt"),
                                                test.InLayer("new.shp"));
       }},
      {"To Boundary",
       {{"new_r.txt", plain}},
       [](auto& test) {
         return WriteBoundaryTextFromShapefile(test.InLayer("ny8"), test.InLayer("new.txt"),
                                               test.InLayer("new_r.txt"), 1,
                                               BoundaryLayout::type_1);
       }},
      {"the space-time conversion",
       {{"ny8.dbf", any}, {"ny8.cpg", plain}, {"new_time.cpg", any}},
       [](auto& test) {
         return Unless(test.OpenLayer(), [&] {
           const std::optional<wxString> space = TablePathToSave(
               *test.project, GenUtils::SiblingFile(test.project->GetMainFullPath(), "dbf"));
           wxString error;
           const bool converted =
               space && test.Table().ConvertToSpaceTime(*space, test.InLayer("new_time.dbf"), 1,
                                                        "TIME", {2001, 2002}, error);
           if (!error.empty()) UserMessages::Error(error);
           return converted;
         });
       }},
  };
  for (const Writer& writer : writers) {
    for (const auto& [sibling, after] : writer.siblings) {
      for (const auto& [lead, lead_name] : kLeads) {
        SCOPED_TRACE(std::string(writer.name) + ", with " + sibling + " a link to " + lead_name);
        Plant(sibling, lead);
        WriteSources();
        const Snapshot before = Take(GenUtils::NativePath(root.Path("")), Native("layer"));

        const std::optional<bool> written = writer.write(*this);
        project.reset();
        const std::vector<std::string> told = messages.Take();

        EXPECT_TRUE(Take(GenUtils::NativePath(root.Path("")), Native("layer")) == before);
        for (const std::string& message : told) {
          EXPECT_THAT(message, Not(HasSubstr(kSecret)));
          EXPECT_THAT(message, Not(HasSubstr("outside")));
        }
        if (!written) {
          // Only a layer whose own files cannot be read is not opened.
          EXPECT_TRUE(lead == Lead::nothing_out || lead == Lead::folder_out ||
                      lead == Lead::folder_in);
        } else if (*written) {
          if (after == After::plain) {
            EXPECT_TRUE(
                fs::is_regular_file(fs::symlink_status(Native("layer/" + wxString(sibling)))));
          }
          for (const std::string& message : told) EXPECT_THAT(message, Not(HasSubstr("Error")));
        } else {
          // A refusal names the link.
          EXPECT_THAT(
              told, testing::Contains(AllOf(HasSubstr("Error"),
                                            HasSubstr(InLayer(wxString(sibling)).utf8_string()))));
        }
        fs::remove_all(Native("layer"));
        fs::remove_all(Native("outside"));
        fs::create_directory(Native("layer"));
        fs::create_directory(Native("outside"));
      }
    }
  }
}

// As a new user unzips a layer that someone sent (`zip -y` keeps links), edits a cell and saves.
TEST_F(LinksAmongLayerFiles, ALayerFromAnArchiveSavesAsGdalReadsItAndLeavesTheLinkedFileAlone) {
  const std::string settings = "# the user's own shell settings\n" + std::string(2000, '#') + "\n";
  root.Write("outside/.bashrc", settings);
  fs::create_symlink("../outside/.bashrc", Native("layer/ny8.cpg"));
  WriteSources();
  const Snapshot before = Take(GenUtils::NativePath(root.Path("")), Native("layer"));

  ASSERT_TRUE(OpenLayer());
  ASSERT_TRUE(SaveProject(*project));
  project.reset();
  EXPECT_THAT(messages.Take(), IsEmpty());
  EXPECT_TRUE(Take(GenUtils::NativePath(root.Path("")), Native("layer")) == before);
  EXPECT_EQ(root.Read("outside/.bashrc"), settings);
  const GdalLayer found = ReadWithGdal(InLayer("ny8.shp"));
  EXPECT_EQ(found.encoding, "UTF-8");
  EXPECT_EQ(found.Cell(0, "NAME"), "\xC5\x81");
  EXPECT_EQ(found.Cell(1, "NAME"), "bb");
}

// What a file beside the layer says of it is the layer's own only where it is in the folder: one
// that a link brings from elsewhere is read as absent, and is not copied with Save As.
TEST_F(LinksAmongLayerFiles, AFileBesideTheLayerThatALinkBringsFromElsewhereIsReadAsAbsent) {
  constexpr char kWindowsCyrillic[] = "1251";
  for (const auto& [lead, lead_name] : kLeads) {
    SCOPED_TRACE(lead_name);
    fs::remove_all(Native("layer"));
    fs::create_directory(Native("layer"));
    fs::create_directory(Native("outside"));
    for (const char* name : {"ny8.cpg", "ny8.prj", "new.csvt"}) {
      Plant(name, lead);
    }
    // Each file behind a link says what such a file says.
    for (const auto& [path, entry] : Take(GenUtils::NativePath(root.Path("")), {})) {
      if (entry.bytes.empty()) continue;
      const fs::path name = path.lexically_relative(GenUtils::NativePath(root.Path("")));
      root.Write(wxString::FromUTF8(name.generic_string()), kWindowsCyrillic);
    }
    root.Write("layer/new.csv", "A\n1\n");
    WriteSources();
    const bool in_folder = lead == Lead::file_in;

    EXPECT_EQ(ReadDbfCodePage(InLayer("ny8.dbf"), 0).cpg,
              in_folder ? std::optional<std::string>(kWindowsCyrillic) : std::nullopt);
    EXPECT_EQ(ReadCsvTypes(InLayer("new.csv")).names.empty(), !in_folder);
    ASSERT_TRUE(OpenLayer());
    ASSERT_TRUE(SaveProjectAs(*project, InLayer("copy.shp")));
    project.reset();
    EXPECT_EQ(fs::exists(Native("layer/copy.prj")), in_folder);
    if (in_folder) {
      EXPECT_EQ(root.Read("layer/copy.prj"), kWindowsCyrillic);
    }
    messages.Take();
    fs::remove_all(Native("outside"));
  }
}

/// The names under `root` whose entry is not as it was, or is new.
std::vector<std::string> Changed(const Snapshot& before, const Snapshot& after,
                                 const fs::path& root) {
  std::vector<std::string> changed;
  for (const auto& [path, entry] : after) {
    const auto old = before.find(path);
    if (old == before.end() || !(old->second == entry)) {
      changed.push_back(path.lexically_relative(root).generic_string());
    }
  }
  for (const auto& [path, entry] : before) {
    if (!after.contains(path)) changed.push_back(path.lexically_relative(root).generic_string());
  }
  return changed;
}

// A layer may be kept as links into a data store, and a new file may be given a name that leads
// there: the chosen name is followed, and the files that go with it are written beside the file
// that it leads to.
TEST_F(LinksAmongLayerFiles, AChosenNameThatIsALinkIsFollowed) {
  const struct {
    const char* writer;
    std::vector<const char*> links;  ///< Each into outside/store, by the same name.
    std::function<bool(LinksAmongLayerFiles&)> write;
    /// In outside/store, or in the chosen folder where a name has a folder: other programs read
    /// the .cpg and the .csvt beside the chosen name.
    std::vector<std::string> changed;
  } cases[] = {
      {"Save of a layer kept as links",
       {"ny8.shp", "ny8.shx", "ny8.dbf"},
       [](auto& test) { return test.OpenLayer() && SaveProject(*test.project); },
       {"layer/ny8.cpg", "ny8.cpg", "ny8.dbf"}},
      {"Save As to a link",
       {"new.shp"},
       [](auto& test) {
         return test.OpenLayer() && SaveProjectAs(*test.project, test.InLayer("new.shp"));
       },
       {"new.cpg", "new.dbf", "new.shp", "new.shx"}},
      {"CSV export to a link",
       {"new.csv"},
       [](auto& test) {
         return test.OpenLayer() &&
                ExportTableToCsv(test.Table(), test.InLayer("new.csv"), true).empty();
       },
       {"layer/new.csvt", "new.csv", "new.csvt"}},
      {"Create Grid to a link",
       {"new.shp"},
       [](auto& test) {
         return CreateGridShapefile(test.InLayer("new.shp"), std::vector{0.0, 1.0},
                                    std::vector{0.0, 1.0});
       },
       {"new.dbf", "new.shp", "new.shx"}},
      {"a weights file to a link",
       {"new.gal"},
       [](auto& test) {
         return SaveGal(Gal({{1}, {0}}), test.InLayer("ny8.shp"), test.InLayer("new.gal"), "ID",
                        std::vector<std::int64_t>{20, 10});
       },
       {"new.gal"}},
  };
  for (const auto& [writer, links, write, changed] : cases) {
    SCOPED_TRACE(writer);
    fs::create_directory(Native("outside/store"));
    for (const char* link : links) {
      const wxString name = wxString::FromUTF8(link);
      if (BytesFor(name) != kSecret) root.Write("outside/store/" + name, BytesFor(name));
      fs::create_symlink(GenUtils::NativePath("../outside/store/" + name), Native("layer/" + name));
    }
    WriteSources();
    const fs::path store = Native("outside/store");
    const Snapshot before = Take(GenUtils::NativePath(root.Path("")), {});

    EXPECT_TRUE(write(*this));
    project.reset();
    EXPECT_THAT(messages.Take(), IsEmpty());
    std::vector<std::string> expected;
    for (const std::string& name : changed) {
      expected.push_back(name.find('/') == std::string::npos ? "outside/store/" + name : name);
    }
    EXPECT_THAT(Changed(before, Take(GenUtils::NativePath(root.Path("")), {}),
                        GenUtils::NativePath(root.Path(""))),
                testing::UnorderedElementsAreArray(expected));
    fs::remove_all(Native("layer"));
    fs::remove_all(Native("outside"));
    fs::create_directory(Native("layer"));
    fs::create_directory(Native("outside"));
  }
}

// Other programs read the .prj beside the name of the layer's main file, which may be a link into
// a data store: Save As keeps that one, or else the store's.
TEST_F(LinksAmongLayerFiles, SaveAsOfALayerKeptAsLinksKeepsTheProjectionThatOthersRead) {
  constexpr char kWgs84[] =
      "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
      "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]]";
  constexpr char kNad83[] =
      "GEOGCS[\"NAD83\",DATUM[\"North_American_Datum_1983\",SPHEROID[\"GRS 1980\",6378137,"
      "298.257222101]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]]";
  const struct {
    const char* name;
    const char* beside_name;  ///< layer/ny8.prj, a plain file; none where null.
    const char* in_store;     ///< outside/store/ny8.prj; none where null.
    bool link_to_store;       ///< layer/ny8.prj a link to the store's.
    const char* crs;          ///< As GDAL names the copy's.
  } cases[] = {
      {"beside the chosen name", kWgs84, nullptr, false, "EPSG:4326"},
      {"beside the chosen name and in the store", kWgs84, kNad83, false, "EPSG:4326"},
      {"in the store only", nullptr, kNad83, false, "EPSG:4269"},
      {"in the store, by a link beside the name", nullptr, kNad83, true, "EPSG:4269"},
  };
  for (const auto& [name, beside_name, in_store, link_to_store, crs] : cases) {
    SCOPED_TRACE(name);
    fs::create_directory(Native("outside/store"));
    for (const char* link : {"ny8.shp", "ny8.shx"}) {
      root.Write("outside/store/" + wxString(link), BytesFor(link));
      fs::create_symlink(GenUtils::NativePath("../outside/store/" + wxString(link)),
                         Native("layer/" + wxString(link)));
    }
    if (beside_name) root.Write("layer/ny8.prj", beside_name);
    if (in_store) root.Write("outside/store/ny8.prj", in_store);
    if (link_to_store) fs::create_symlink("../outside/store/ny8.prj", Native("layer/ny8.prj"));
    WriteSources();

    ASSERT_TRUE(OpenLayer());
    EXPECT_TRUE(SaveProjectAs(*project, InLayer("copy.shp")));
    project.reset();
    EXPECT_THAT(messages.Take(), IsEmpty());
    EXPECT_EQ(ReadWithGdal(InLayer("copy.shp")).crs, crs);
    fs::remove_all(Native("layer"));
    fs::remove_all(Native("outside"));
    fs::create_directory(Native("layer"));
    fs::create_directory(Native("outside"));
  }
}

// Other programs read the .cpg and the .csvt beside the name that they are given, which may be a
// link to the file itself: that one is read first, and every one that they may read beside the name
// or the file says what was saved.
TEST_F(LinksAmongLayerFiles, TheFilesBesideANameThatIsALinkAreTheOnesReadAndSaved) {
  constexpr char kWindowsCyrillic[] = "1251";
  constexpr char kWindowsLatin[] = "1252";
  const auto link = [](auto& test, const char* name, const char* to) {
    fs::create_symlink(GenUtils::NativePath(to), test.Native("layer/" + wxString(name)));
  };
  const auto to_spare = [link](auto& test) {
    test.root.Write("layer/spare_ny8.dbf", test.BytesFor("ny8.dbf"));
    link(test, "ny8.dbf", "spare_ny8.dbf");
  };
  const auto in_store = [link](auto& test) {
    fs::create_directory(test.Native("outside/store"));
    for (const char* name : {"ny8.shp", "ny8.shx", "ny8.dbf"}) {
      test.root.Write("outside/store/" + wxString(name), test.BytesFor(name));
      link(test, name, (std::string("../outside/store/") + name).c_str());
    }
  };
  const struct {
    const char* name;
    std::function<void(LinksAmongLayerFiles&)> plant;
    std::optional<std::string> cpg;  ///< As the table's is read.
  } reads[] = {
      {"a plain .cpg beside the name",
       [&](auto& test) {
         to_spare(test);
         test.root.Write("layer/ny8.cpg", kWindowsCyrillic);
       },
       kWindowsCyrillic},
      {"one beside the name and one beside the file",
       [&](auto& test) {
         to_spare(test);
         test.root.Write("layer/ny8.cpg", kWindowsCyrillic);
         test.root.Write("layer/spare_ny8.cpg", kWindowsLatin);
       },
       kWindowsCyrillic},
      {"one beside the file only",
       [&](auto& test) {
         to_spare(test);
         test.root.Write("layer/spare_ny8.cpg", kWindowsLatin);
       },
       kWindowsLatin},
      {"a layer kept in a store, with a plain .cpg beside the name",
       [&](auto& test) {
         in_store(test);
         test.root.Write("layer/ny8.cpg", kWindowsCyrillic);
       },
       kWindowsCyrillic},
  };
  for (const auto& [name, plant, cpg] : reads) {
    SCOPED_TRACE(name);
    plant(*this);
    WriteSources();
    EXPECT_EQ(ReadDbfCodePage(InLayer("ny8.dbf"), 0).cpg, cpg);
    fs::remove_all(Native("layer"));
    fs::remove_all(Native("outside"));
    fs::create_directory(Native("layer"));
    fs::create_directory(Native("outside"));
  }
  {
    SCOPED_TRACE("a plain .csvt beside the name");
    root.Write("layer/spare_new.csv", "A\n1\n");
    link(*this, "new.csv", "spare_new.csv");
    root.Write("layer/new.csvt", "\"Integer\"\n");
    EXPECT_THAT(ReadCsvTypes(InLayer("new.csv")).names, Not(IsEmpty()));
    fs::remove_all(Native("layer"));
    fs::create_directory(Native("layer"));
  }

  const auto save = [](auto& test) { return test.OpenLayer() && SaveProject(*test.project); };
  const struct {
    const char* name;
    std::function<void(LinksAmongLayerFiles&)> plant;
    std::function<bool(LinksAmongLayerFiles&)> write;
    std::vector<const char*> read;   ///< By GDAL, as the saved texts in UTF-8.
    std::vector<const char*> plain;  ///< Plain files after.
  } writes[] = {
      {"Save, with a plain .cpg beside the name",
       [&](auto& test) {
         to_spare(test);
         test.root.Write("layer/ny8.cpg", kWindowsCyrillic);
       },
       save,
       {"layer/ny8.shp", "layer/spare_ny8.dbf"},
       {"layer/ny8.cpg"}},
      {"Save, with no .cpg", to_spare, save, {"layer/ny8.shp", "layer/spare_ny8.dbf"}, {}},
      {"Save, with a .cpg beside the name a link to that beside the file",
       [&](auto& test) {
         to_spare(test);
         test.root.Write("layer/spare_ny8.cpg", kWindowsCyrillic);
         link(test, "ny8.cpg", "spare_ny8.cpg");
       },
       save,
       {"layer/ny8.shp", "layer/spare_ny8.dbf"},
       {"layer/ny8.cpg"}},
      {"Save of a layer kept in a store, with a plain .cpg beside the name",
       [&](auto& test) {
         in_store(test);
         test.root.Write("layer/ny8.cpg", kWindowsCyrillic);
       },
       save,
       {"layer/ny8.shp", "outside/store/ny8.shp"},
       {"layer/ny8.cpg"}},
      {"Save of a space-time pair, with a plain .cpg beside the name",
       [&](auto& test) {
         to_spare(test);
         test.root.Write("layer/ny8.cpg", kWindowsCyrillic);
       },
       [](auto& test) { return test.OpenPair() && SaveProject(*test.project); },
       {"layer/ny8.shp", "layer/spare_ny8.dbf"},
       {"layer/ny8.cpg"}},
      {"the space-time conversion, with a plain .cpg beside the name",
       [&](auto& test) {
         to_spare(test);
         test.root.Write("layer/ny8.cpg", kWindowsCyrillic);
       },
       [](auto& test) {
         if (!test.OpenLayer()) return false;
         const wxString name = GenUtils::SiblingFile(test.project->GetMainFullPath(), "dbf");
         const std::optional<wxString> space = TablePathToSave(*test.project, name);
         wxString error;
         return space && test.Table().ConvertToSpaceTime(*space, test.InLayer("new_time.dbf"), 1,
                                                         "TIME", {2001, 2002}, error, name);
       },
       {"layer/ny8.shp", "layer/spare_ny8.dbf"},
       {"layer/ny8.cpg"}},
      {"Save As of a table to a link, with a plain .cpg beside it",
       [&](auto& test) {
         link(test, "new.dbf", "spare_new.dbf");
         test.root.Write("layer/new.cpg", kWindowsCyrillic);
       },
       [](auto& test) {
         return test.OpenTable() && SaveProjectAs(*test.project, test.InLayer("new.dbf"));
       },
       {"layer/new.dbf", "layer/spare_new.dbf"},
       {"layer/new.cpg"}},
      {"Save As of a layer, with its .shx a link to the layer's own",
       [&](auto& test) { link(test, "new.shx", "ny8.shx"); },
       [](auto& test) {
         return test.OpenLayer() && SaveProjectAs(*test.project, test.InLayer("new.shp"));
       },
       {"layer/new.shp"},
       {"layer/new.shx"}},
      {"CSV export to a link, with a plain .csvt beside it",
       [&](auto& test) {
         link(test, "new.csv", "spare_new.csv");
         test.root.Write("layer/new.csvt", "\"Integer\"\n");
       },
       [](auto& test) {
         return test.OpenLayer() &&
                ExportTableToCsv(test.Table(), test.InLayer("new.csv"), true).empty();
       },
       {"layer/new.csv", "layer/spare_new.csv"},
       {"layer/new.csvt"}},
  };
  for (const auto& [name, plant, write, read, plain] : writes) {
    SCOPED_TRACE(name);
    plant(*this);
    WriteSources();

    EXPECT_TRUE(write(*this));
    project.reset();
    for (const std::string& message : messages.Take()) {
      EXPECT_THAT(message, Not(HasSubstr("Error")));
    }
    for (const char* path : read) {
      SCOPED_TRACE(path);
      const GdalLayer found = ReadWithGdal(root.Path(path));
      EXPECT_EQ(found.features, 2);
      EXPECT_EQ(found.Field("NAME").type, "String");
      EXPECT_EQ(found.Cell(0, "NAME"), "\xC5\x81");
      EXPECT_EQ(found.Cell(1, "NAME"), "bb");
    }
    for (const char* path : plain) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Native(path)))) << path;
    }
    fs::remove_all(Native("layer"));
    fs::remove_all(Native("outside"));
    fs::create_directory(Native("layer"));
    fs::create_directory(Native("outside"));
  }
}

}  // namespace
