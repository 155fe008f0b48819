#include <array>
#include <filesystem>
#include <functional>

#include <gmock/gmock.h>

#include "io/PolygonLayers.h"
#include "io/oShapeFileTriplet.h"
#include "project/ProjectLoading.h"
#include "project/ProjectSaving.h"
#include "support/GdalReading.h"
#include "support/RecordedMessages.h"
#include "support/TempFolder.h"
#include "util/FileNames.h"

// A layer written under the name of another leaves none of the files that described the other:
// GDAL answers a query in space from a spatial index that it finds beside the main file, and takes
// a .prj and a .cpg for the layer's.

namespace {

namespace fs = std::filesystem;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

/// Four points at the corners of a square, in UTM zone 18N.
constexpr char kPoints[] = "X,Y,NAME\n1,1,p\n3,1,q\n1,3,r\n3,3,s\n";
constexpr double kX[] = {1, 3, 1, 3};
constexpr double kY[] = {1, 1, 3, 3};

/// Two unit squares side by side, ids 7 and 9.
constexpr char kBoundaries[] = "2,CODE\n7, 4\n0,0\n0,1\n1,1\n1,0\n9, 4\n2,0\n2,1\n3,1\n3,0\n";

/// A box around one shape of each new layer, and of no shape of the old one.
constexpr std::array<double, 4> kAroundPoint{0.9, 0.9, 1.1, 1.1};
constexpr std::array<double, 4> kInGridCell{1, 1, 2, 2};
constexpr std::array<double, 4> kInSquare{0.25, 0.25, 0.75, 0.75};

class LayerSidecars : public testing::Test {
  // Open to the writers of the table of cases.
 public:
  /// The files of the old layer under `name`, which a GIS program has indexed, in WGS 84 and
  /// CP1252, and the index files of another GIS program beside them. Each extension of the main
  /// file, index and table and of the .prj and .cpg has the case of `name`; the index files have
  /// the lower case in which GDAL looks for them.
  void WriteOldLayer(const wxString& name) {
    const wxString csv = folder.Write("old.csv", "X,Y,ID\n1000,1000,1\n1001,1001,2\n1002,1002,3\n");
    RunOgr2ogr({"-f", "ESRI Shapefile", "-lco", "ENCODING=CP1252", "-a_srs", "EPSG:4326", "-oo",
                "X_POSSIBLE_NAMES=X", "-oo", "Y_POSSIBLE_NAMES=Y", folder.Path("old.shp"), csv});
    const wxString stem = name.BeforeLast('.');
    const bool upper = GenUtils::GetFileExt(name) == "SHP";
    for (const char* extension : {"shp", "shx", "dbf", "prj", "cpg"}) {
      fs::rename(GenUtils::NativePath(folder.Path(wxString("old.") + extension)),
                 GenUtils::NativePath(folder.Path(
                     stem + "." + (upper ? wxString(extension).Upper() : wxString(extension)))));
    }
    RunOgrinfo({folder.Path(name), "-sql", "CREATE SPATIAL INDEX ON " + stem});
    folder.Write(stem + ".sbn", "the old layer's index");
    folder.Write(stem + ".sbx", "the old layer's index of its index");
    stale.clear();
    for (const auto& [file, bytes] : folder.Contents()) {
      const wxString path = folder.Path(wxString::FromUTF8(file));
      if (GenUtils::GetFileNameNoExt(path) == stem) stale.push_back(path);
    }
    // A GDAL that did not index the layer would let this pass.
    ASSERT_TRUE(GenUtils::IsFile(folder.Path(stem + ".qix")));
    ASSERT_EQ(stale.size(), 8u);
  }

  wxString WriteSourceLayer() {
    const wxString csv = folder.Write("points.csv", kPoints);
    RunOgr2ogr({"-f", "ESRI Shapefile", "-a_srs", "EPSG:32618", "-oo", "X_POSSIBLE_NAMES=X", "-oo",
                "Y_POSSIBLE_NAMES=Y", folder.Path("source.shp"), csv});
    return folder.Path("source.shp");
  }

  void Open(LoadedProject loaded) {
    ASSERT_EQ(loaded.error, "");
    project = std::move(loaded.project);
  }

  void Export(const std::function<DerivedLayer(ProjectGeometry&)>& build, const wxString& path) {
    Open(LoadShapefileProject(WriteSourceLayer()));
    question = FilesReplacedByExport(*project, path);
    const DerivedLayer layer = build(project->GetGeometry());
    EXPECT_TRUE(ExportLayer(*project, layer.index, layer.main, path));
  }

  const TempFolder folder;
  RecordedMessages messages;
  std::unique_ptr<Project> project;
  /// The old layer's files.
  std::vector<wxString> stale;
  /// The files that the writer's question lists.
  std::vector<wxString> question;
};

TEST_F(LayerSidecars, NoShapeWriterLeavesTheOldLayersIndexCoordinatesOrCodePage) {
  using Writer = std::function<void(LayerSidecars&, const wxString&)>;
  const struct {
    const char* writer;
    Writer write;
    std::array<double, 4> around_one;
    const char* crs;
  } cases[] = {
      {"Save As of a layer",
       [](LayerSidecars& test, const wxString& path) {
         test.Open(LoadShapefileProject(test.WriteSourceLayer()));
         test.question = FilesReplacedBySaveAs(*test.project, path);
         EXPECT_TRUE(SaveProjectAs(*test.project, path));
       },
       kAroundPoint, "EPSG:32618"},
      {"Save As of points made from the table",
       [](LayerSidecars& test, const wxString& path) {
         test.Open(LoadCsvProject(test.folder.Write("points.csv", kPoints), true));
         test.project->CreateShapefileFromPoints(kX, kY);
         test.question = FilesReplacedBySaveAs(*test.project, path);
         EXPECT_TRUE(SaveProjectAs(*test.project, path));
       },
       kAroundPoint, ""},
      {"centroids",
       [](LayerSidecars& test, const wxString& path) {
         test.Export(
             [](auto& geometry) { return geometry.BuildCentersLayer(CenterKind::centroid); }, path);
       },
       kAroundPoint, "EPSG:32618"},
      {"mean centres",
       [](LayerSidecars& test, const wxString& path) {
         test.Export(
             [](auto& geometry) { return geometry.BuildCentersLayer(CenterKind::mean_center); },
             path);
       },
       kAroundPoint, "EPSG:32618"},
      {"Thiessen polygons",
       [](LayerSidecars& test, const wxString& path) {
         test.Export([](auto& geometry) { return geometry.BuildVoronoiLayer(); }, path);
       },
       kAroundPoint, "EPSG:32618"},
      {"Create Grid",
       [](LayerSidecars& test, const wxString& path) {
         test.question = FilesReplacedByTriplet(path);
         EXPECT_TRUE(
             CreateGridShapefile(path, std::vector{0.0, 5.0, 10.0}, std::vector{0.0, 10.0, 20.0}));
       },
       kInGridCell, ""},
      {"boundary to shapefile",
       [](LayerSidecars& test, const wxString& path) {
         test.question = FilesReplacedByTriplet(path);
         EXPECT_TRUE(
             CreateShapefileFromBoundaryFile(test.folder.Write("squares.txt", kBoundaries), path));
       },
       kInSquare, ""},
  };
  for (const auto& [writer, write, around_one, crs] : cases) {
    for (const wxString name : {"a.shp", "A.SHP"}) {
      SCOPED_TRACE(std::string(writer) + " over " + name.utf8_string());
      WriteOldLayer(name);
      const wxString path = folder.Path(name);
      write(*this, path);
      EXPECT_THAT(messages.Take(), IsEmpty());
      EXPECT_THAT(question, UnorderedElementsAreArray(stale));

      const GdalLayer found = ReadWithGdal(path, {.within = around_one});
      EXPECT_EQ(found.rows.size(), 1u);
      EXPECT_EQ(found.crs, crs);
      EXPECT_NE(found.encoding, "CP1252");
      const wxString stem = name.BeforeLast('.');
      for (const char* index : {".qix", ".sbn", ".sbx"}) {
        EXPECT_FALSE(fs::exists(GenUtils::NativePath(folder.Path(stem + index)))) << index;
      }
      project.reset();
      for (const auto& [file, bytes] : folder.Contents()) {
        fs::remove(GenUtils::NativePath(folder.Path(wxString::FromUTF8(file))));
      }
    }
  }
}

}  // namespace
