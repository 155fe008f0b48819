#include <gtest/gtest.h>

#include "project/ProjectLoading.h"
#include "project/ProjectSaving.h"
#include "support/RecordedMessages.h"
#include "support/ReferenceLayer.h"
#include "support/TableAsGdalReads.h"
#include "support/TempFolder.h"

namespace {

// Every file that a save or an export writes reads in GDAL, as other programs read it, with every
// cell that the grid shows, in the code page and the coordinate system of the layer it came from.
TEST(ReferenceProjects, EveryFileWrittenReadsInGdalAsTheGridShowsIt) {
  ForEachReferenceLayer({"values.csv"}, [](const ReferenceLayer& layer) {
    const GdalLayer source = ReadWithGdal(layer.LayerFile("shp"));
    const GdalExpectation expected{source.encoding, source.crs};
    auto [project, error] = LoadShapefileProject(layer.LayerFile("shp"));
    ASSERT_EQ(error, "");
    DbfGridTableBase& table = *project->GetGridBase();
    const TempFolder folder;
    RecordedMessages messages;

    ASSERT_TRUE(SaveProjectAs(*project, folder.Path("copy.shp")));
    EXPECT_EQ(ExpectGdalReadsAsShown(table, folder.Path("copy.shp"), expected).geometry,
              source.geometry);
    ASSERT_TRUE(SaveProject(*project));
    ExpectGdalReadsAsShown(table, folder.Path("copy.shp"), expected);

    ProjectGeometry& geometry = project->GetGeometry();
    const struct {
      const char* name;
      DerivedLayer derived;
      const char* geometry;
    } exports[] = {{"centroids", geometry.BuildCentersLayer(CenterKind::centroid), "Point"},
                   {"means", geometry.BuildCentersLayer(CenterKind::mean_center), "Point"},
                   {"thiessen", geometry.BuildVoronoiLayer(), "Polygon"}};
    for (const auto& [name, derived, type] : exports) {
      const wxString path = folder.Path(wxString(name) + ".shp");
      ASSERT_TRUE(ExportLayer(*project, derived.index, derived.main, path)) << name;
      EXPECT_EQ(ExpectGdalReadsAsShown(table, path, expected).geometry, type) << name;
    }

    // The pair: the space table with every column, and the time table with its keys.
    constexpr std::int64_t kYears[] = {2001, 2002};
    const int id_col = table.FindColId("ID");
    ASSERT_TRUE(table.ConvertToSpaceTime(folder.Path("copy.dbf"), folder.Path("copy_time.dbf"),
                                         id_col, "TIME", {kYears[0], kYears[1]}, error))
        << error;
    ASSERT_TRUE(SaveProject(*project));
    ExpectGdalReadsAsShown(table, folder.Path("copy.dbf"), expected);
    const GdalLayer time = ReadWithGdal(folder.Path("copy_time.dbf"));
    EXPECT_EQ(time.encoding, expected.encoding);
    ASSERT_EQ(std::ssize(time.rows), 2 * table.GetNumberRows());
    for (int row = 0; row < table.GetNumberRows(); ++row) {
      for (int period = 0; period < 2; ++period) {
        const std::size_t record = 2 * row + period;
        EXPECT_EQ(time.Cell(record, "ID"), table.GetValue(row, id_col).utf8_string());
        EXPECT_EQ(time.Cell(record, "TIME"), std::to_string(kYears[period]));
      }
    }
    EXPECT_TRUE(messages.Take().empty());
  });
}

}  // namespace
