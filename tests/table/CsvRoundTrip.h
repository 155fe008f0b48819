#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/GdalReading.h"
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

/// The type that GDAL should read a column as: the smallest of its that holds every value.
inline std::string GdalType(const DbfColContainer& column) {
  switch (column.Properties().type) {
    case ColType::real: return "Real";
    case ColType::string: return "String";
    case ColType::date: return "Date";
    case ColType::integer: break;
  }
  const std::vector<std::int64_t> values = column.GetInt64Vec();
  const std::vector<bool> undefined = column.GetUndefined();
  for (std::size_t obs = 0; obs < values.size(); ++obs) {
    if (!undefined[obs] && values[obs] != static_cast<std::int32_t>(values[obs]))
      return "Integer64";
  }
  return column.GetLongWholes().empty() ? "Integer" : "Integer64";
}

/// The first cell of the column that GDAL reads otherwise than the grid shows it, or nothing.
inline std::string FirstGdalDifference(const DbfColContainer& column, const GdalLayer& read,
                                       int col) {
  const std::vector<std::string> long_wholes = column.GetLongWholes();
  for (int row = 0; row < column.Size(); ++row) {
    std::string shown = column.GetCellText(row, 0).utf8_string();
    const std::optional<std::string>& cell = read.rows.at(row).at(col);
    const std::string where = "row " + std::to_string(row) + ", shown as \"" + shown + "\": ";
    const std::string gdal = cell ? "\"" + *cell + "\"" : std::string("null");
    switch (column.Properties().type) {
      case ColType::string:
        // The blanks that fill a text field are not part of the text, for us as for GDAL. GDAL
        // joins the lines of a text in quotes with LF, whatever ended them in the file.
        while (shown.ends_with(' ')) shown.pop_back();
        for (std::size_t crlf; (crlf = shown.find("\r\n")) != std::string::npos;) {
          shown.erase(crlf, 1);
        }
        if (cell.value_or("") != shown) return where + "GDAL reads " + gdal;
        break;
      case ColType::date: {
        // A date field may hold what is no date, such as 00000000, which GDAL reads as none.
        std::ranges::replace(shown, ' ', '/');
        const auto part = [&](std::size_t at) { return std::atoi(shown.substr(at, 2).c_str()); };
        const bool is_date = shown.size() == std::string_view("yyyy/mm/dd").size() &&
                             part(5) >= 1 && part(5) <= 12 && part(8) >= 1 && part(8) <= 31;
        if (cell != (shown.empty() || !is_date ? std::nullopt : std::optional(shown))) {
          return where + "GDAL reads " + gdal;
        }
        break;
      }
      case ColType::integer:
        // No integer of GDAL holds a whole number beyond 64 bits, which it says.
        if (!long_wholes.empty() && !long_wholes[row].empty()) {
          if (std::ranges::none_of(read.messages, [](const std::string& message) {
                return message.find("64 bit integer overflow") != std::string::npos;
              })) {
            return where + "holds " + long_wholes[row] + ", which GDAL reads as " + gdal +
                   " without a word";
          }
        } else if (cell.value_or("") != shown) {
          return where + "GDAL reads " + gdal;
        }
        break;
      case ColType::real:
        if (shown.empty() != !cell || (cell && std::stod(*cell) != column.GetDoubleVec()[row])) {
          return where + "GDAL reads " + gdal;
        }
        break;
    }
  }
  return {};
}

class CsvRoundTrip : public TableTest {
 protected:
  /// Reads the export and its types file as GDAL does, and compares each column's type and each
  /// cell with what the table shows.
  static void ExpectGdalReadsWhatIsShown(const DbfGridTableBase& shown, const wxString& path) {
    // GDAL takes no CSV file of a single column.
    if (shown.GetNumberCols() < 2) return;
    const GdalLayer read = ReadWithGdal(path, {.exact_reals = true, .open = {}});
    ASSERT_EQ(read.features, shown.GetNumberRows());
    ASSERT_EQ(std::ssize(read.fields), shown.GetNumberCols());
    for (int col = 0; col < shown.GetNumberCols(); ++col) {
      const DbfColContainer& column = shown.Column(col);
      SCOPED_TRACE(column.Properties().name.utf8_string());
      EXPECT_EQ(read.fields[col].name, column.Properties().name.utf8_string());
      EXPECT_EQ(read.fields[col].type, GdalType(column));
      EXPECT_EQ(FirstGdalDifference(column, read, col), "");
    }
  }

  /// Exports the table, reads the file back in its place, and compares the two; and so does GDAL.
  void ExpectSameAfterCsv() {
    const std::unique_ptr<DbfGridTableBase> before = std::move(table);
    ASSERT_EQ(ExportTableToCsv(*before, folder.Path("t.csv"), true), "");
    ExpectGdalReadsWhatIsShown(*before, folder.Path("t.csv"));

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
