/*
 * Checks how paths are split into folder, name and extension, and how the files of a layer are
 * found beside each other when their extensions are written in capitals or small letters.
 */
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "util/FileNames.h"

using namespace GenUtils;

namespace {

TEST(FileNames, OnlyADotInTheLastComponentStartsAnExtension) {
  const struct {
    const char *path, *swapped, *name, *stem;
  } cases[] = {
      {"/a/zones.v2.shp", "/a/zones.v2.dbf", "zones.v2.shp", "zones.v2"},
      {"/a/data.old/zones", "/a/data.old/zones.dbf", "zones", "zones"},
      {"C:\\data.old\\zones", "C:\\data.old\\zones.dbf", "zones", "zones"},
      {"/a/b\\c.shp", "/a/b\\c.dbf", "b\\c.shp", "b\\c"},
      {"/a/.zones", "/a/.zones.dbf", ".zones", ""},
      {"zones.shp", "zones.dbf", "", ""},
  };
  for (const auto& [path, swapped, name, stem] : cases) {
    EXPECT_EQ(SwapExtension(path, "dbf"), swapped);
    // An empty extension means no swap: the path comes back whole, with its old extension.
    EXPECT_EQ(SwapExtension(path, ""), path);
    EXPECT_EQ(GetFileName(path), name);
    EXPECT_EQ(GetFileNameNoExt(path), stem);
  }
}

TEST(FileNames, ALayerFindsItsFilesInEitherCase) {
  const TempFolder folder;
  const wxString layer = folder.Write("ZONES.SHP", "");
  folder.Write("ZONES.DBF", "");

  // Each flag starts as the opposite of what is expected, so one that the call fails to set is
  // noticed.
  bool shp = false, shx = true, dbf = false;
  EXPECT_FALSE(ExistsShpShxDbf(layer, &shp, &shx, &dbf));
  EXPECT_TRUE(shp && !shx && dbf);
  // A file that does not exist gets the case of the layer's own extension, so SHP suggests SHX.
  EXPECT_EQ(SiblingFile(layer, "shx"), folder.Path("ZONES.SHX"));

  folder.Write("ZONES.shx", "");
  folder.Write("ZONES.dbf", "");
  EXPECT_TRUE(ExistsShpShxDbf(layer));
  // An existing file wins over the suggested case. Where both cases exist, as for the dbf, the one
  // that matches the layer is taken.
  EXPECT_EQ(SiblingFile(layer, "shx"), folder.Path("ZONES.shx"));
  EXPECT_EQ(SiblingFile(layer, "dbf"), folder.Path("ZONES.DBF"));
  EXPECT_EQ(SiblingFile(folder.Path("ZONES"), "shp"), layer);
}

}  // namespace
