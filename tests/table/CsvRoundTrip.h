#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "table/CsvExport.h"
#include "table/TableTest.h"
#include "util/NumberText.h"
#include "util/Text.h"

/// What a file holds of the cell, without its fill.
inline std::string FieldText(const DbfColContainer& column, int row) {
  std::string field(column.Properties().field_len, ' ');
  column.StoreField(row, 0, field);
  return std::string(GenUtils::Trim(UpToZeroByte(field)));
}

/// The first cell in which the two columns differ, or nothing. Numbers must be the same double.
inline std::string FirstDifference(const DbfGridTableBase& before, const DbfGridTableBase& after,
                                   int col) {
  const DbfColContainer& old = before.Column(col);
  const DbfColContainer& read = after.Column(col);
  const std::vector<bool> old_undefined = old.GetUndefined();
  const std::vector<bool> read_undefined = read.GetUndefined();
  const std::vector<double> old_values = old.GetDoubleVec();
  const std::vector<double> read_values = read.GetDoubleVec();
  for (int row = 0; row < before.GetNumberRows(); ++row) {
    const std::string shown = old.GetCellText(row, 0).utf8_string();
    const std::string where = "row " + std::to_string(row) + ", shown as \"" + shown + "\": ";
    if (old.Properties().type == ColType::string) {
      // The tables come from DBF files, whose texts are filled with blanks to the field's length.
      std::string text = shown;
      while (text.ends_with(' ')) text.pop_back();
      const std::string read_shown = read.GetCellText(row, 0).utf8_string();
      if (read_shown != text) return where + "reads back as \"" + read_shown + "\"";
    } else if (old.Properties().type == ColType::date) {
      // A date field of a file may hold what is no date, which the table shows as no date.
      std::string field(old.Properties().field_len, ' ');
      old.StoreField(row, 0, field);
      const std::optional<std::int64_t> date = GenUtils::ParseInt64(UpToZeroByte(field));
      const std::string read_shown = read.GetCellText(row, 0).utf8_string();
      if (read_shown != (date ? old.GetCellText(row, 0).utf8_string() : "")) {
        return where + "reads back as \"" + read_shown + "\"";
      }
    } else if (old_undefined[row] != read_undefined[row]) {
      return where + (old_undefined[row] ? "defined after reading" : "undefined after reading");
    } else if (const std::string digits = FieldText(old, row); old_undefined[row] &&
                                                               GenUtils::ValidIntChars(digits) &&
                                                               FieldText(read, row) != digits) {
      // A whole number beyond 64 bits is missing to every command, yet kept.
      return where + "holds " + digits + ", which reads back as \"" + FieldText(read, row) + "\"";
    } else if (!old_undefined[row] && old_values[row] != read_values[row]) {
      return where + "reads back as " + GenUtils::GeneralText(read_values[row], 17);
    }
  }
  return {};
}

class CsvRoundTrip : public TableTest {
 protected:
  /// Exports the table, reads the file back in its place, and compares the two.
  void ExpectSameAfterCsv() {
    const std::unique_ptr<DbfGridTableBase> before = std::move(table);
    ASSERT_EQ(ExportTableToCsv(*before, folder.Path("t.csv"), true), "");

    std::vector<std::string> names;
    CsvTable cells;
    wxString error;
    const wxString path = folder.Path("t.csv");
    ASSERT_TRUE(ReadCsvTable(path, cells, true, error, &names)) << error;
    Open(TableFromCsv(cells, names, path));

    ASSERT_EQ(table->GetNumberRows(), before->GetNumberRows());
    ASSERT_EQ(table->GetNumberCols(), before->GetNumberCols());
    for (int col = 0; col < before->GetNumberCols(); ++col) {
      SCOPED_TRACE(before->GetColName(col).utf8_string());
      EXPECT_EQ(table->GetColName(col), before->GetColName(col));
      EXPECT_EQ(table->GetColType(col), before->GetColType(col));
      EXPECT_EQ(FirstDifference(*before, *table, col), "");
    }
  }
};
