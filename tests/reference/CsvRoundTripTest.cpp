/*
 * Opens the table of each reference layer and each sample and requires the same table back after a
 * trip through CSV.
 */
#include <filesystem>

#include "support/ReferenceLayer.h"
#include "table/CsvRoundTrip.h"

namespace {

TEST_F(CsvRoundTrip, EveryLayerReadsBackFromItsExportAsTheSameTable) {
  const auto check = [&](const wxString& dbf) {
    Open(ReadDbfTable(DbfFileReader(dbf)).value());
    ExpectSameAfterCsv();
  };
  ForEachReferenceLayer({}, [&](const ReferenceLayer& layer) { check(layer.LayerFile("dbf")); });

  const std::filesystem::path samples = PLEXA_TEST_DATA_DIR "/../../samples";
  for (const auto& file : std::filesystem::directory_iterator(samples)) {
    // The folder may hold other kinds of file, and the comparison is case-sensitive.
    if (file.path().extension() != ".dbf") continue;
    SCOPED_TRACE(file.path().native());
    check(wxString::FromUTF8(file.path().native()));
  }
}

}  // namespace
