#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "io/CsvReader.h"
#include "support/TableBytes.h"
#include "support/TempFolder.h"
#include "table/DbfGridTableBase.h"
#include "table/TableReading.h"
#include "util/StagedFiles.h"

/// A table made from the bytes of files, with no grid and no project.
class TableTest : public testing::Test {
 protected:
  using Texts = std::vector<std::string>;

  void Open(TableContents contents) {
    selection->SetSize(contents.rows);
    table = std::make_unique<DbfGridTableBase>(std::move(contents), selection.get(), state.get());
  }

  void OpenDbf(const std::string& bytes) {
    Open(ReadDbfTable(DbfFileReader(folder.Write("t.dbf", bytes))).value());
  }

  /// A table of that one field.
  DbfColContainer& OpenColumn(const FieldBytes& field, const Texts& cells) {
    std::vector<RowBytes> rows;
    for (const std::string& cell : cells) rows.push_back({cell});
    OpenDbf(DbfBytes({field}, rows));
    return table->Column(0);
  }

  void OpenCsv(const std::string& text, const Texts& names = {}) {
    CsvTable cells;
    wxString error;
    const wxString path = folder.Write("t.csv", text);
    ASSERT_TRUE(ReadCsvTable(path, cells, false, error)) << error;
    Open(TableFromCsv(cells, names, path));
  }

  /// Of tables laid out like `SpaceBytes` and `TimeBytes`. Returns the error, if there is one.
  wxString OpenPair(const std::string& space = SpaceBytes(), const std::string& time = TimeBytes(),
                    const SpaceTimeKeys& keys = {1, 2, 0}) {
    wxString error;
    auto contents =
        ReadSpaceTimeTable(DbfFileReader(folder.Write("t.dbf", space)),
                           DbfFileReader(folder.Write("t_time.dbf", time)), keys, error);
    if (contents) Open(std::move(*contents));
    return error;
  }

  /// A column as the grid shows it.
  Texts Shown(int col = 0) const {
    Texts texts;
    for (int row = 0; row < table->GetNumberRows(); ++row) {
      texts.push_back(table->GetValue(row, col).utf8_string());
    }
    return texts;
  }

  Texts Labels() const {
    Texts texts;
    for (int col = 0; col < table->GetNumberCols(); ++col) {
      texts.push_back(table->GetColLabelValue(col).utf8_string());
    }
    return texts;
  }

  /// The file that the table writes, dated like those of `DbfBytes`.
  std::string Written() const {
    StagedFiles files;
    table->WriteToDbf(files, folder.Path("out.dbf"));
    EXPECT_TRUE(files.Commit()) << files.Error();
    return Undated(folder.Read("out.dbf"));
  }

  /// The bytes of one field in that file.
  Texts WrittenCells(int field = 0) const {
    Written();
    Texts cells;
    EXPECT_TRUE(
        DbfFileReader(folder.Path("out.dbf")).ReadCells(field, [&](int, std::string_view cell) {
          cells.emplace_back(cell);
        }));
    return cells;
  }

  const TempFolder folder;
  const Owned<HighlightState> selection = MakeOwned<HighlightState>();
  const Owned<TableState> state = MakeOwned<TableState>();
  std::unique_ptr<DbfGridTableBase> table;
};
