/*
 * Loads each reference layer as a project, checks its numeric columns and missing cells, then
 * saves a copy and compares the files. The shape files must match byte for byte, the table from
 * its field descriptors on.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "project/ProjectLoading.h"
#include "project/ProjectSaving.h"
#include "support/ReferenceLayer.h"
#include "support/TempFolder.h"

namespace {

/// From the field descriptors to the last record, as not every writer adds the end mark.
std::string FieldsAndRecords(const wxString& path) {
  // The first 32 bytes of a DBF file include its date of last update, which a copy need not share.
  std::string bytes = ReadBytes(path).substr(32);
  if (bytes.ends_with('\x1A')) bytes.pop_back();
  return bytes;
}

TEST(ReferenceProjects, HaveTheirMissingCellsAndSurviveSavingUnchanged) {
  ForEachReferenceLayer({"values.csv"}, [](const ReferenceLayer& layer) {
    const auto [project, error] = LoadShapefileProject(layer.LayerFile("shp"));
    ASSERT_EQ(error, "");
    const DbfGridTableBase& table = *project->GetGridBase();
    // A copy that can be changed, because operator[] adds a zero for a column that the reference
    // does not list.
    NamedValues missing = layer.Topic("missing");
    for (const int col : table.FillNumericColIdMap()) {
      const std::string name = table.GetColName(col).utf8_string();
      EXPECT_EQ(std::ranges::count(table.GetColUndefined(col, 0), true), missing[name]) << name;
      EXPECT_EQ(table.GetColDataForTime(col, 0), layer.Column(name)) << name;
    }

    const TempFolder folder;
    ASSERT_TRUE(SaveProjectAs(*project, folder.Path("copy")));
    EXPECT_TRUE(FieldsAndRecords(folder.Path("copy.dbf")) ==
                FieldsAndRecords(layer.LayerFile("dbf")));
    EXPECT_TRUE(folder.Read("copy.shp") == ReadBytes(layer.LayerFile("shp")));
    EXPECT_TRUE(folder.Read("copy.shx") == ReadBytes(layer.LayerFile("shx")));
  });
}

}  // namespace
