/*
 * Compares the encoding found for a .dbf table with the one GDAL reports for the same file, over
 * language driver bytes and .cpg texts. GDAL itself supplies the expected names, so none are
 * listed here.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "io/DbfCodePage.h"
#include "support/FileBytes.h"
#include "support/GdalReading.h"
#include "support/TempFolder.h"
#include "util/FileNames.h"

namespace {

// We name the code page of a table as GDAL, and the programs built on it, read it.
TEST(DbfCodePage, NamesTheCodePageThatGdalReads) {
  const struct {
    std::uint8_t language_driver;
    const char* cpg;
  } cases[] = {{0, nullptr},     {0x57, nullptr}, {0x03, nullptr}, {0xC9, nullptr},
               {0x4D, nullptr},  {0x26, nullptr}, {0x64, nullptr}, {0, "UTF-8"},
               {0, "utf8"},      {0, "1252"},     {0, "88591"},    {0, "8859-2"},
               {0, "ANSI 1251"}, {0, "CP1251"},   {0, "GBK"},      {0, "  1252 \r\n"},
               {0x57, "UTF-8"}};
  const TempFolder folder;
  for (const auto& [language_driver, cpg] : cases) {
    SCOPED_TRACE(std::to_string(language_driver) + " " + (cpg ? cpg : "without a .cpg"));
    const std::string driver(1, static_cast<char>(language_driver));
    const wxString path =
        folder.Write("t.dbf", Patched(DbfBytes({{"NAME", 'C', 4}}, {{"a"}}), 29, driver));
    // The cases share one folder, so a .cpg left by the case before would decide this one.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(GenUtils::NativePath(folder.Path("t.cpg")));
    if (cpg) folder.Write("t.cpg", cpg);
    const DbfCodePage code_page = ReadDbfCodePage(path, language_driver);
    // The text of the .cpg is kept as written, blanks and line end included.
    EXPECT_EQ(code_page.cpg, cpg ? std::optional<std::string>(cpg) : std::nullopt);
    EXPECT_EQ(EncodingName(code_page), ReadWithGdal(path).encoding);
  }
}

}  // namespace
