// Texts typed at random into every kind of cell of layers that GDAL wrote in several code pages:
// reals of more decimals than their field, halves, exponents, numbers too wide for it, blanks and
// slips of the fingers; whole numbers up to the ends of 64 bits and beyond; dates in every form
// that the CSV reader takes, and days that no calendar has; texts in several scripts. After each
// Return the cell must draw what Python's decimal numbers and calendar make of the text by the
// rules of docs/values.md (support/typed_cells.py), or keep what it showed while the user is told;
// after File > Save, GDAL must read what the cell draws.
//
// $PLEXA_FUZZ_RUNS sets the number of layers of each code page. They and their texts are the same
// on every run, unless $PLEXA_FUZZ_SEED chooses other ones. A failure names the seed that makes its
// layer and its texts again.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "support/EnvironmentNumber.h"
#include "support/GdalReading.h"
#include "support/RecordedMessages.h"
#include "support/gui/GridCells.h"
#include "support/gui/ProgramTest.h"
#include "util/Text.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

int NumLayers() { return EnvironmentNumber("PLEXA_FUZZ_RUNS", 1); }
int FirstSeed() { return EnvironmentNumber("PLEXA_FUZZ_SEED", 2026); }

/// Of each layer, a few for each field.
constexpr int kTypings = 48;

/// A line of typed_cells.py.
struct Typing {
  int field = 0;
  int record = 0;
  std::string text = {};
  std::string outcome = {};  ///< "shows", "limit", "kept" or "text"
  std::string shown = {};
  std::string held = {};
};

std::vector<Typing> Typings(int seed, const wxString& dbf) {
  std::vector<Typing> typings;
  for (const auto& line :
       RunPythonScript(PLEXA_TYPED_CELLS,
                       {std::to_string(seed), dbf.utf8_string(), std::to_string(kTypings)})) {
    Typing& typing = typings.emplace_back();
    typing.field = std::stoi(line.at(0).value());
    typing.record = std::stoi(line.at(1).value());
    typing.text = line.at(2).value_or("");
    typing.outcome = line.at(3).value();
    if (line.size() > 4) typing.shown = line[4].value_or("");
    if (line.size() > 5) typing.held = line[5].value_or("");
  }
  return typings;
}

std::string WithoutTrailingBlanks(const std::string& text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string Digits(const std::string& text) {
  std::string digits;
  std::ranges::copy_if(text, std::back_inserter(digits), GenUtils::IsDigit);
  return digits;
}

class TypedCells : public ProgramTest, public testing::WithParamInterface<const char*> {
 protected:
  /// Where the cell, by its record and field, shows what it shows after the last Return.
  using Shown = std::map<std::pair<int, int>, std::string>;

  /// The grid's row of the record.
  static int RowOf(const wxGrid& grid, int record) {
    for (int row = 0; row < grid.GetNumberRows(); ++row) {
      if (grid.GetRowLabelValue(row) == std::to_string(record + 1)) return row;
    }
    ADD_FAILURE() << "no row shows record " << record + 1;
    return 0;
  }

  /// A number or a date, of which the test knows what the user is to be told.
  void TypeNumber(wxGrid& grid, const Typing& typing, Shown& shown) {
    const int row = RowOf(grid, typing.record);
    const int col = typing.field;
    const std::string before = grid.GetCellValue(row, col).utf8_string();
    const std::string name = Table().GetColName(col).utf8_string();
    if (typing.outcome == "kept") {
      user.ExpectMessage("Error", AllOf(HasSubstr(std::string(GenUtils::Trim(typing.text))),
                                        EndsWith("so the cell keeps its value.")));
    } else if (typing.outcome == "limit") {
      user.ExpectMessage("Message", "The number typed into " + name +
                                        " does not fit its field, which keeps " + typing.held +
                                        ".");
    }
    TypeOver(grid, row, col, wxString::FromUTF8(typing.text));
    WaitUntil("the message of the typed number", [&] { return !user.HasExpectations(); });
    const std::string after = grid.GetCellValue(row, col).utf8_string();
    EXPECT_EQ(after, typing.outcome == "kept" ? before : typing.shown);
    // Numbers right-aligned, dates as texts are.
    const bool date = Table().GetColType(col) == ColType::date;
    EXPECT_TRUE(
        IsDrawnAs(grid, row, col, wxString::FromUTF8(after), date ? wxALIGN_LEFT : wxALIGN_RIGHT))
        << after << " typed " << typing.text << " into " << Table().GetColName(col);
    shown[{typing.record, col}] = after;
  }

  /// A text, of which a notice must tell where the cell holds less of it.
  static void TypeText(wxGrid& grid, const Typing& typing, Shown& shown) {
    const int row = RowOf(grid, typing.record);
    const int col = typing.field;
    RecordedMessages told;
    TypeOver(grid, row, col, wxString::FromUTF8(typing.text));
    Pump();
    const std::string after = WithoutTrailingBlanks(grid.GetCellValue(row, col).utf8_string());
    if (after == typing.text) {
      EXPECT_THAT(told.Take(), IsEmpty());
    } else {
      EXPECT_TRUE(typing.text.starts_with(after)) << after;
      EXPECT_THAT(told.Take(), ElementsAre(HasSubstr("is cut to the")));
    }
    EXPECT_TRUE(IsDrawnAs(grid, row, col, grid.GetCellValue(row, col), wxALIGN_LEFT)) << after;
    shown[{typing.record, col}] = after;
  }

  /// The widths of a DBF file's fields, in the order of the file: a text's across the length and
  /// decimals bytes of its descriptor, where a text wider than 255 bytes keeps it.
  static std::vector<int> FieldWidths(const wxString& dbf) {
    std::ifstream file(dbf.utf8_string(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::vector<int> widths;
    for (std::size_t at = 32; at + 32 <= bytes.size() && bytes[at] != '\r'; at += 32) {
      const int length = static_cast<unsigned char>(bytes[at + 16]);
      const int decimals = static_cast<unsigned char>(bytes[at + 17]);
      widths.push_back(bytes[at + 11] == 'C' ? length + 256 * decimals : length);
    }
    return widths;
  }

  /// Of each column of the grid, the field of the saved file that holds it. A save writes the
  /// fields in the order of the columns, but those of texts wider than 255 bytes after all others,
  /// under the names that it gives them: cut to the bytes of a descriptor, and then numbered where
  /// that meets another name.
  static std::vector<int> FieldsOfColumns(const std::vector<std::string>& names,
                                          const GdalLayer& file, const std::vector<int>& widths) {
    std::vector<bool> wide(names.size(), false);
    const auto first_column = [&](const auto& fits) {
      for (std::size_t col = 0; col < names.size(); ++col) {
        if (!wide[col] && fits(names[col])) return static_cast<int>(col);
      }
      return -1;
    };
    for (std::size_t field = 0; field < widths.size() && field < file.fields.size(); ++field) {
      if (widths[field] <= 255) continue;
      const std::string& saved = file.fields[field].name;
      const std::string stem = saved.substr(0, saved.find_last_of('_'));
      int col = first_column([&](const std::string& name) { return name == saved; });
      if (col < 0)
        col = first_column([&](const std::string& name) { return name.starts_with(saved); });
      if (col < 0)
        col = first_column([&](const std::string& name) { return name.starts_with(stem); });
      if (col < 0) {
        ADD_FAILURE() << "no column is saved as the wide text " << saved;
        continue;
      }
      wide[static_cast<std::size_t>(col)] = true;
    }
    std::vector<int> fields(names.size());
    int next = 0;
    for (const bool last : {false, true}) {
      for (std::size_t col = 0; col < names.size(); ++col) {
        if (wide[col] == last) fields[col] = next++;
      }
    }
    return fields;
  }

  /// What GDAL reads of each cell that was typed into, compared with what it showed. GDAL takes the
  /// width of a field from its length byte alone: of the first text wider than 255 bytes, it reads
  /// as many bytes as that byte says.
  void ExpectGdalReads(const Shown& shown, const wxString& path) {
    GdalReadOptions options;
    options.exact_reals = true;
    const GdalLayer file = ReadWithGdal(path, options);
    std::vector<std::string> names;
    for (int col = 0; col < Table().GetNumberCols(); ++col) {
      names.push_back(Table().GetColName(col).utf8_string());
    }
    const std::vector<int> widths = FieldWidths(path.BeforeLast('.') + ".dbf");
    const std::vector<int> fields = FieldsOfColumns(names, file, widths);
    const auto first_wide = std::ranges::find_if(widths, [](int width) { return width > 255; });
    for (const auto& [where, shown_text] : shown) {
      const auto& [record, col] = where;
      const int field = fields.at(static_cast<std::size_t>(col));
      const std::optional<std::string>& cell = file.rows.at(record).at(field);
      const std::string& type = file.fields.at(field).type;
      std::string text = shown_text;
      if (widths.at(field) > 255) {
        ASSERT_EQ(field, first_wide - widths.begin())
            << "GDAL reads a wide text after another from the wrong place";
        text = WithoutTrailingBlanks(text.substr(0, widths[field] % 256));
      }
      SCOPED_TRACE(file.fields[field].name + " of record " + std::to_string(record + 1) + ", " +
                   type + ", shown " + shown_text);
      if (text.empty() || !cell || cell->empty()) {
        EXPECT_EQ(cell.value_or(""), text);
      } else if (type == "Date") {
        EXPECT_EQ(Digits(*cell), Digits(text));
      } else if (type == "Real") {
        EXPECT_EQ(std::stod(*cell), std::stod(text)) << *cell;
      } else {
        EXPECT_EQ(*cell, text);
      }
    }
  }
};

TEST_P(TypedCells, ShowAfterReturnWhatGdalReadsAfterSaveOrKeepTheirValueAndSaySo) {
  for (int run = 0; run < NumLayers(); ++run) {
    const int seed = FirstSeed() + run;
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TempFolder layer;
    const auto generated =
        RunPythonScript(PLEXA_TABLE_GENERATOR,
                        {"layer", std::to_string(seed), GetParam(), layer.Path("").utf8_string()});
    std::vector<Typing> typings = Typings(seed, layer.Path("t.dbf"));
    // Besides, a text that fills its field in the layer's code page, into the first record.
    for (const auto& line : generated) {
      if (line.at(0) != "typed") continue;
      typings.push_back({.field = std::stoi(*line.at(1)), .text = *line.at(2), .outcome = "text"});
    }
    OpenShapefile(layer.Path("t.shp"));
    wxGrid& grid = ShowTable();

    // Numbers and dates first, of which a save has nothing to tell; then texts, of which it may
    // tell that the table's code page cannot hold them.
    Shown shown;
    // Each wait for a message that does not come takes long: the first fault is enough.
    for (const Typing& typing : typings) {
      if (typing.outcome != "text" && !HasFailure()) TypeNumber(grid, typing, shown);
    }
    if (HasFailure()) return;
    Command("ID_SAVE_PROJECT");
    ExpectGdalReads(shown, layer.Path("t.shp"));

    for (const Typing& typing : typings) {
      if (typing.outcome == "text" && !HasFailure()) TypeText(grid, typing, shown);
    }
    if (HasFailure()) return;
    {
      const RecordedMessages told;
      Command("ID_SAVE_PROJECT");
    }
    ExpectGdalReads(shown, layer.Path("t.shp"));
    Command("ID_CLOSE_ALL");
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(, TypedCells,
                         testing::Values("ISO-8859-1", "CP1252", "CP936", "CP1251", "UTF-8"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
