/*
 * Reads a written file back through GDAL and compares it with the table it came from: first the
 * encoding, the coordinate system and the counts, then each field's type and cells. Mismatches are
 * recorded as test failures without stopping, so one run shows them all. Fields are matched by
 * name, not by position.
 */
#include "support/TableAsGdalReads.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

/// GDAL's type of a field that holds such a column. Of whole numbers, it reads only a field of up
/// to 18 characters as integers, and one of up to 9 as integers of 32 bits.
std::string GdalType(const DbfGridTableBase& table, int col, bool wide) {
  // A whole number of length 9 is expected as Integer and one of length 10 as Integer64. The
  // caller names those too wide for either, which come as Real.
  switch (table.GetColType(col)) {
    case ColType::real: return "Real";
    case ColType::integer:
      if (wide) return "Real";
      return table.GetColLength(col) < 10 ? "Integer" : "Integer64";
    case ColType::string: return "String";
    case ColType::date: return "Date";
  }
  return {};
}

// For blanks alone nothing is found, and npos + 1 wraps to 0, which gives empty text.
std::string WithoutTrailingBlanks(const std::string& text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Lets dates compare whatever their separators: 2024-01-31 and 2024/01/31 both give 20240131.
std::string Digits(const std::string& text) {
  std::string digits;
  std::ranges::copy_if(text, std::back_inserter(digits),
                       [](char c) { return c >= '0' && c <= '9'; });
  return digits;
}

}  // namespace

GdalLayer ExpectGdalReadsAsShown(DbfGridTableBase& table, const wxString& path,
                                 const GdalExpectation& expected) {
  const GdalLayer file = ReadWithGdal(path);
  EXPECT_EQ(file.encoding, expected.encoding) << path;
  EXPECT_EQ(file.crs, expected.crs) << path;
  EXPECT_EQ(file.features, table.GetNumberRows()) << path;
  EXPECT_EQ(std::ssize(file.rows), table.GetNumberRows()) << path;
  for (const int col : table.FillColIdMap()) {
    // Columns that vary over time, or are longer than a DBF field can be, are not compared.
    if (table.IsColTimeVariant(col) || table.GetColLength(col) > kDbfMaxFieldLength) continue;
    const std::string name = table.GetColName(col).utf8_string();
    const auto field = std::ranges::find(file.fields, name, &GdalField::name);
    if (field == file.fields.end()) {
      ADD_FAILURE() << "GDAL reads no field " << name << " in " << path;
      continue;
    }
    const bool wide =
        std::ranges::find(expected.wide_integers, name) != expected.wide_integers.end();
    EXPECT_EQ(field->type, GdalType(table, col, wide)) << name << " in " << path;
    const std::size_t index = field - file.fields.begin();
    // The counts may differ, as the check above does not stop the test, so the smaller one bounds
    // the loop.
    for (int row = 0; row < std::min<int>(table.GetNumberRows(), std::ssize(file.rows)); ++row) {
      const std::string shown = table.GetValue(row, col).utf8_string();
      const std::optional<std::string>& cell = file.rows[row].at(index);
      const auto where = [&] { return name + " of record " + std::to_string(row) + " in " + path; };
      if (field->type == "String") {
        // The blanks that fill a text field are not part of the text, for us as for GDAL.
        EXPECT_EQ(WithoutTrailingBlanks(shown), cell.value_or("")) << where();
      } else if (!cell || shown.empty()) {
        // A null cell counts as empty text, so this passes only when both sides are empty.
        EXPECT_EQ(shown, cell.value_or("")) << where();
      } else if (field->type == "Date") {
        EXPECT_EQ(Digits(shown), Digits(*cell)) << where();
      } else if (field->type == "Integer" || field->type == "Integer64") {
        EXPECT_EQ(shown, *cell) << where();
      } else {
        // Compared as numbers, since 1.50 and 1.5 are the same value in different text.
        EXPECT_DOUBLE_EQ(std::stod(shown), std::stod(*cell)) << where();
      }
    }
  }
  return file;
}
