// Tables made at random as other programs make them, read as the program reads them, and compared
// cell by cell and name by name with what GDAL reads of them, or with the rules of docs/values.md;
// then written by every writer, and GDAL's reading of each file compared with what we showed. A
// fault that one text in thirty meets passes every case that somebody wrote down, but not these.
//
// $PLEXA_FUZZ_RUNS sets the number of tables of each code page and of each way of quoting. They
// are the same on every run, unless $PLEXA_FUZZ_SEED chooses other ones. A failure names the seed
// that makes its table again and prints the table.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <iconv.h>

#include "project/ProjectLoading.h"
#include "project/ProjectSaving.h"
#include "support/GdalReading.h"
#include "support/RecordedMessages.h"
#include "support/TempFolder.h"
#include "table/CsvExport.h"
#include "util/FileNames.h"
#include "util/NumberText.h"
#include "util/Text.h"

namespace {

using Lines = std::vector<std::vector<std::optional<std::string>>>;

int EnvironmentNumber(const char* name, int otherwise) {
  const char* const text = std::getenv(name);
  return static_cast<int>(GenUtils::ParseInt64(text ? text : "").value_or(otherwise));
}

/// Reals with the fewest digits that read back as GDAL's doubles.
GdalReadOptions ExactReals() {
  GdalReadOptions options;
  options.exact_reals = true;
  return options;
}

int NumTables() { return EnvironmentNumber("PLEXA_FUZZ_RUNS", 2); }
int FirstSeed() { return EnvironmentNumber("PLEXA_FUZZ_SEED", 2026); }

Lines Generate(const std::string& kind, int seed, const std::string& choice,
               const TempFolder& folder) {
  return RunPythonScript(PLEXA_TABLE_GENERATOR,
                         {kind, std::to_string(seed), choice, folder.Path("").utf8_string()});
}

/// Bytes read as ISO-8859-1, in UTF-8.
std::string FromLatin1(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x80) {
      text += byte;
    } else {
      text += static_cast<char>(0xC0 | code >> 6);
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return text;
}

/// A text as GDAL reads it, as those who read it through GDAL see it: the bytes before a last
/// character of UTF-8 that its writer cut short at a byte count. In a code page other than UTF-8,
/// GDAL leaves out such a character itself; in a file that names UTF-8 it passes it on, and a
/// reader of UTF-8 shows the characters before it.
std::string Whole(const std::string& text) {
  // The first byte of the last character: one of 0xxxxxxx or 11xxxxxx.
  const std::size_t last = text.find_last_not_of(
      std::string_view("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
                       "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F"
                       "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF"
                       "\xB0\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF"));
  if (last == std::string::npos || text.size() - last > 3) return text;
  const auto lead = static_cast<unsigned char>(text[last]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return length <= text.size() - last ? text : text.substr(0, last);
}

/// Whether the bytes are well-formed UTF-8, as the C library's converter judges them, and as GDAL,
/// R and Python do: no surrogates, nothing beyond U+10FFFF, no longer form than a character needs.
/// (The toolkit takes such bytes too.)
bool IsUtf8Text(const std::string& bytes) {
  static const iconv_t converter = iconv_open("UTF-32LE", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no UTF-8 converter");
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string in = bytes;
  char* from = in.data();
  std::size_t from_left = in.size();
  std::string out(4 * in.size() + 4, '\0');
  char* to = out.data();
  std::size_t to_left = out.size();
  return iconv(converter, &from, &from_left, &to, &to_left) != static_cast<std::size_t>(-1) &&
         from_left == 0;
}

/// The bytes before a last character of UTF-8 that is cut short, where that is what they end in.
std::optional<std::string> BeforeCutCharacter(const std::string& bytes) {
  std::size_t last = bytes.size();
  while (last > 0 && (static_cast<unsigned char>(bytes[last - 1]) & 0xC0) == 0x80) --last;
  if (last == 0) return std::nullopt;
  const auto lead = static_cast<unsigned char>(bytes[last - 1]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  const std::size_t start = last - 1;
  if (length == 1 || bytes.size() - start >= length) return std::nullopt;
  // Only where some bytes more would make a character of them.
  for (const char more : {'\x80', '\x90', '\xA0'}) {
    const std::string whole =
        bytes.substr(start) + std::string(length - (bytes.size() - start), more);
    if (IsUtf8Text(whole)) return bytes.substr(0, start);
  }
  return std::nullopt;
}

/// Whether a text of a file that names no code page is UTF-8, as docs/values.md has it: whole, or
/// but for a last character cut short after other characters beyond ASCII.
bool IsUtf8OfAFileOfNoCodePage(const std::string& bytes) {
  if (IsUtf8Text(bytes)) return true;
  const std::optional<std::string> before = BeforeCutCharacter(bytes);
  return before && IsUtf8Text(*before) && !GenUtils::IsAscii(*before);
}

/// A text of a file that names no code page, whose bytes GDAL passes on as they are, as
/// docs/values.md has it shown: as UTF-8 where its bytes are that but for a last character cut
/// short after others beyond ASCII, and otherwise as ISO-8859-1. A byte that begins no character
/// of UTF-8, such as 0xC1, is no character cut short.
std::string ShownWithoutCodePage(const std::string& bytes) {
  if (IsUtf8Text(bytes)) return bytes;
  if (IsUtf8OfAFileOfNoCodePage(bytes)) return *BeforeCutCharacter(bytes);
  return FromLatin1(bytes);
}

/// How a text of GDAL's reading of a file is to be shown, where GDAL read it in `encoding`.
std::string AsShown(const std::string& text, const std::string& encoding) {
  return encoding.empty() ? ShownWithoutCodePage(text) : Whole(text);
}

std::string WithoutTrailingBlanks(const std::string& text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

/// A text of a DBF file as GDAL reads it: without the blanks at its start, which the field holds
/// and we keep.
std::string AsGdalReadsADbfText(const std::string& text) {
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string Digits(const std::string& text) {
  std::string digits;
  std::ranges::copy_if(text, std::back_inserter(digits), GenUtils::IsDigit);
  return digits;
}

int DecimalsOf(const std::string& number) {
  const std::size_t point = number.find('.');
  if (point == std::string::npos) return 0;
  return static_cast<int>(number.find_first_of("eE", point) == std::string::npos
                              ? number.size() - point - 1
                              : number.find_first_of("eE", point) - point - 1);
}

/// What a table is to hold in the files that it is written to: the grid's names, and each cell as
/// the grid shows it, or for a real number of a CSV file the number that the file wrote, every
/// digit of which counts.
struct Shown {
  std::vector<std::string> names;
  std::vector<ColType> types;
  /// Whole numbers of more digits than GDAL reads as integers, which it then reads as reals.
  std::vector<bool> real_allowed;
  std::vector<std::vector<std::string>> cells;  ///< [row][column]; empty for a missing value
};

Shown ShownOf(DbfGridTableBase& table) {
  Shown shown;
  for (int col = 0; col < table.GetNumberCols(); ++col) {
    shown.names.push_back(table.GetColLabelValue(col).utf8_string());
    shown.types.push_back(table.GetColType(col));
    shown.real_allowed.push_back(false);
  }
  for (int row = 0; row < table.GetNumberRows(); ++row) {
    auto& cells = shown.cells.emplace_back();
    for (int col = 0; col < table.GetNumberCols(); ++col) {
      cells.push_back(WithoutTrailingBlanks(table.GetValue(row, col).utf8_string()));
    }
  }
  return shown;
}

/// What differs, to be told once for a table.
using Findings = std::vector<std::string>;

bool IsIntegerType(const std::string& type) { return type == "Integer" || type == "Integer64"; }

/// Compares GDAL's reading of a file that we wrote with what we showed. `encoding` is the code
/// page that GDAL is to read its texts in, where the file is one that names one: that of the file
/// that the table came from.
void Compare(const Shown& shown, const GdalLayer& file, const std::optional<std::string>& encoding,
             const std::string& writer, bool csv_file, Findings& findings) {
  const auto differ = [&](const std::string& what) { findings.push_back(writer + ": " + what); };
  // A CSV file is UTF-8, which must hold no character cut short.
  const auto as_shown = [&](const std::string& text) {
    return csv_file ? text : AsShown(text, file.encoding);
  };
  // A file that named no code page held UTF-8, which a save may name.
  if (encoding && file.encoding != *encoding && !(encoding->empty() && file.encoding == "UTF-8")) {
    differ("code page " + file.encoding + " for " + (encoding->empty() ? "none" : *encoding));
  }
  if (file.rows.size() != shown.cells.size()) {
    differ(std::to_string(file.rows.size()) + " records");
    return;
  }
  for (std::size_t col = 0; col < shown.names.size(); ++col) {
    const std::string& name = shown.names[col];
    const auto field = std::ranges::find_if(
        file.fields, [&](const GdalField& field) { return as_shown(field.name) == name; });
    if (field == file.fields.end()) {
      differ("no field " + name);
      continue;
    }
    const std::size_t index = field - file.fields.begin();
    const ColType type = shown.types[col];
    const bool as_real = field->type == "Real" && type == ColType::integer;
    const bool type_right = (type == ColType::string && field->type == "String") ||
                            (type == ColType::date && field->type == "Date") ||
                            (type == ColType::real && field->type == "Real") ||
                            (type == ColType::integer &&
                             (IsIntegerType(field->type) || (as_real && shown.real_allowed[col])));
    if (!type_right) differ(name + " is read as " + field->type);
    for (std::size_t row = 0; row < shown.cells.size(); ++row) {
      const std::string& ours = shown.cells[row][col];
      const std::optional<std::string>& cell = file.rows[row].at(index);
      const auto mismatch = [&] {
        differ(name + " of record " + std::to_string(row + 1) + ": " + (cell ? *cell : "null") +
               " for " + (ours.empty() ? "missing" : ours));
      };
      if (ours.empty() || !cell) {
        if (!ours.empty() || (cell && !cell->empty())) mismatch();
      } else if (field->type == "String") {
        if (as_shown(*cell) != (csv_file ? ours : AsGdalReadsADbfText(ours))) mismatch();
      } else if (field->type == "Date") {
        if (Digits(*cell) != Digits(ours)) mismatch();
      } else if (field->type == "Real") {
        // The file's digits where it has them all, else as many as its field holds.
        const double tolerance = csv_file || DecimalsOf(ours) <= field->precision
                                     ? 0
                                     : 0.5000001 * std::pow(10.0, -field->precision);
        if (!(std::abs(std::stod(*cell) - std::stod(ours)) <= tolerance)) mismatch();
      } else if (*cell != ours) {
        mismatch();
      }
    }
  }
}

/// Every file that a writer made of the project's table, as GDAL reads it.
struct Written {
  std::string writer;
  GdalLayer file;
  bool csv_file = false;
  bool names_code_page = true;
};

Written Read(const std::string& writer, const wxString& path, bool csv_file = false) {
  GdalReadOptions options = ExactReals();
  // Else GDAL takes a first line with a name such as 3 for a record.
  if (csv_file) options.open.push_back("HEADERS=YES");
  return {writer, ReadWithGdal(path, options), csv_file, !csv_file};
}

std::optional<Written> ExportedAsCsv(const DbfGridTableBase& table, const TempFolder& folder,
                                     Findings& findings) {
  // GDAL tells the columns of a CSV file by the separators of its first line: it reads no file of
  // one column.
  if (table.GetNumberCols() < 2) return std::nullopt;
  const wxString path = folder.Path("export.csv");
  if (const wxString error = ExportTableToCsv(table, path, true); !error.empty()) {
    findings.push_back("CSV export: " + error.utf8_string());
    return std::nullopt;
  }
  return Read("CSV export", path, true);
}

/// Each of the writers of a layer: Save, Save As of the layer and of its table alone, CSV export,
/// the centroids, mean centres and Thiessen polygons, and last the space-time conversion.
std::vector<Written> WriteEveryWay(Project& layer, Project& table_alone, const TempFolder& folder,
                                   Findings& findings) {
  std::vector<Written> written;
  const auto check = [&](bool done, const std::string& writer) {
    if (!done) findings.push_back(writer + " failed");
    return done;
  };
  DbfGridTableBase& table = *layer.GetGridBase();
  if (check(SaveProject(layer), "Save")) written.push_back(Read("Save", layer.GetMainFullPath()));
  if (check(SaveProjectAs(layer, folder.Path("copy.shp")), "Save As")) {
    written.push_back(Read("Save As", folder.Path("copy.shp")));
  }
  if (check(SaveProjectAs(table_alone, folder.Path("alone.dbf")), "Save As of the table")) {
    written.push_back(Read("Save As of the table", folder.Path("alone.dbf")));
  }
  if (std::optional<Written> exported = ExportedAsCsv(table, folder, findings)) {
    written.push_back(std::move(*exported));
  }
  const struct {
    const char* writer;
    std::function<DerivedLayer()> layer;
  } derived[] = {
      {"centroids", [&] { return layer.GetGeometry().BuildCentersLayer(CenterKind::centroid); }},
      {"mean centres",
       [&] { return layer.GetGeometry().BuildCentersLayer(CenterKind::mean_center); }},
      {"Thiessen polygons", [&] { return layer.GetGeometry().BuildVoronoiLayer(); }},
  };
  for (const auto& [writer, make] : derived) {
    const DerivedLayer shapes = make();
    const wxString path = folder.Path(wxString("derived ") + writer + ".shp");
    if (check(ExportLayer(layer, shapes.index, shapes.main, path), writer)) {
      written.push_back(Read(writer, path));
    }
  }
  wxString error;
  const wxString space = GenUtils::SiblingFile(layer.GetMainFullPath(), "dbf");
  if (check(table.ConvertToSpaceTime(space, folder.Path("copy_time.dbf"), table.FindColId("ID"),
                                     "TIME", {2001, 2002}, error),
            "space-time conversion " + error.utf8_string())) {
    written.push_back(Read("space-time conversion", space));
    Written time_table = Read("space-time conversion, time table", folder.Path("copy_time.dbf"));
    time_table.file.fields.clear();
    time_table.file.rows.clear();
    written.push_back(std::move(time_table));
  }
  return written;
}

std::string Printed(const GdalLayer& layer) {
  std::ostringstream text;
  text << "as GDAL reads it, in " << (layer.encoding.empty() ? "no code page" : layer.encoding)
       << ":\n";
  for (const GdalField& field : layer.fields) {
    text << "  " << field.name << " (" << field.type << " " << field.width << "." << field.precision
         << ")\n";
  }
  for (const auto& row : layer.rows) {
    text << " ";
    for (const auto& cell : row) text << " | " << (cell ? *cell : "null");
    text << "\n";
  }
  return text.str();
}

std::string Printed(const Findings& findings) {
  constexpr std::size_t kMostShown = 12;
  std::string text;
  for (std::size_t i = 0; i < std::min(findings.size(), kMostShown); ++i) {
    text += "  " + findings[i] + "\n";
  }
  if (findings.size() > kMostShown) {
    text += "  and " + std::to_string(findings.size() - kMostShown) + " more\n";
  }
  return text;
}

/// A whole number of as many digits as a field of `length` holds, around 2^31 or 2^53 where it
/// holds them, as a user might type it.
std::string TypedNumber(std::mt19937& random, int length) {
  const int digits = std::min(length - 1, 18);
  std::string number = std::to_string(std::uniform_int_distribution<int>(1, 9)(random));
  while (std::ssize(number) < std::uniform_int_distribution<int>(1, digits)(random)) {
    number += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(random));
  }
  return std::uniform_int_distribution<int>(0, 1)(random) ? "-" + number : number;
}

/// A number typed into one integer and one real cell, and a text that fills its field in the
/// table's code page into one text cell, in random rows.
void Edit(DbfGridTableBase& table, const Lines& generated, std::mt19937& random,
          Findings& findings) {
  const auto any_row = [&] {
    return std::uniform_int_distribution<int>(0, table.GetNumberRows() - 1)(random);
  };
  bool integer_typed = false;
  bool real_typed = false;
  for (int col = 1; col < table.GetNumberCols(); ++col) {
    if (table.GetColType(col) == ColType::integer && !std::exchange(integer_typed, true)) {
      table.SetValue(any_row(), col, TypedNumber(random, table.GetColLength(col)));
    } else if (table.GetColType(col) == ColType::real && !std::exchange(real_typed, true)) {
      table.SetValue(any_row(), col, TypedNumber(random, 6) + ".5");
    }
  }
  std::vector<const std::vector<std::optional<std::string>>*> typed;
  for (const auto& line : generated) {
    if (line.at(0) == "typed") typed.push_back(&line);
  }
  if (typed.empty()) return;
  const auto& line =
      *typed[std::uniform_int_distribution<std::size_t>(0, typed.size() - 1)(random)];
  const int row = any_row();
  const int col = std::stoi(*line.at(1));
  table.SetValue(row, col, wxString::FromUTF8(*line.at(2)));
  const std::string shown = WithoutTrailingBlanks(table.GetValue(row, col).utf8_string());
  if (shown != *line.at(2)) {
    findings.push_back("typed into " + table.GetColName(col).utf8_string() + " of record " +
                       std::to_string(row + 1) + ": " + shown + " for " + *line.at(2));
  }
}

/// Where our reading of a layer differs from GDAL's.
void CompareReading(DbfGridTableBase& table, const GdalLayer& source, Findings& findings) {
  const auto differ = [&](const std::string& what) { findings.push_back("read: " + what); };
  if (table.GetNumberCols() != std::ssize(source.fields)) {
    differ(std::to_string(table.GetNumberCols()) + " columns");
    return;
  }
  for (int col = 0; col < table.GetNumberCols(); ++col) {
    const std::string name = table.GetColLabelValue(col).utf8_string();
    const GdalField& field = source.fields[col];
    if (name != AsShown(field.name, source.encoding)) {
      differ("the name " + name + " for " + field.name);
    }
    for (int row = 0; row < table.GetNumberRows(); ++row) {
      const std::string ours = WithoutTrailingBlanks(table.GetValue(row, col).utf8_string());
      const std::optional<std::string>& cell = source.rows.at(row).at(col);
      bool same = ours.empty() ? !cell || cell->empty() : cell.has_value();
      if (same && !ours.empty()) {
        if (field.type == "String") {
          same = AsShown(*cell, source.encoding) == AsGdalReadsADbfText(ours);
        }
        if (field.type == "Date") same = Digits(*cell) == Digits(ours);
        if (field.type == "Real") same = std::stod(*cell) == std::stod(ours);
        if (IsIntegerType(field.type)) same = *cell == ours;
      }
      if (!same) {
        differ(name + " of record " + std::to_string(row + 1) + ": " + ours + " for " +
               cell.value_or("null"));
      }
    }
  }
}

/// A text of another script than the layer's into another row than the text that `Edit` typed, as
/// the generator gives it for one of the fields.
void TypeInAnotherScript(DbfGridTableBase& table, const Lines& generated, std::mt19937& random,
                         Findings& findings) {
  std::vector<const std::vector<std::optional<std::string>>*> other;
  for (const auto& line : generated) {
    if (line.at(0) == "other script") other.push_back(&line);
  }
  if (other.empty()) return;
  const auto& line =
      *other[std::uniform_int_distribution<std::size_t>(0, other.size() - 1)(random)];
  const int row = std::uniform_int_distribution<int>(0, table.GetNumberRows() - 1)(random);
  const int col = std::stoi(*line.at(1));
  table.SetValue(row, col, wxString::FromUTF8(*line.at(2)));
  const std::string shown = WithoutTrailingBlanks(table.GetValue(row, col).utf8_string());
  if (shown != *line.at(2)) {
    findings.push_back("typed into " + table.GetColName(col).utf8_string() + " of record " +
                       std::to_string(row + 1) + ": " + shown + " for " + *line.at(2));
  }
}

/// What a save tells of our texts that it writes in UTF-8 beside those of the file, in a code page
/// that the file does not name: the fields and records of `typed`, by column and then row.
/// What the typing made of a layer whose file names no code page: the cells that it changed, and
/// those of them that hold texts beyond ASCII, which a save writes in UTF-8; and whether the file's
/// names and the texts that nobody typed over, as GDAL passes their bytes on, hold some beyond
/// ASCII and some that are no UTF-8 of such a file, beside which no code page is true of every
/// text.
struct TypedIntoAFileOfNoCodePage {
  std::vector<std::vector<bool>> changed;
  std::vector<std::vector<bool>> typed_beyond_ascii;
  bool any_typed = false;
  bool any_other = false;
  bool any_beyond_ascii = false;

  /// Whether the typed texts go into UTF-8 beside the others, with a notice that lists them.
  bool Mixed() const { return any_typed && any_other; }
  /// The page that the file is to name: UTF-8 where every text is that, and otherwise none.
  std::string Encoding() const {
    return !any_other && (any_beyond_ascii || any_typed) ? "UTF-8" : "";
  }
};

TypedIntoAFileOfNoCodePage TypedInto(const GdalLayer& source, const Shown& before,
                                     const Shown& after) {
  TypedIntoAFileOfNoCodePage typed;
  const auto note_bytes = [&](const std::string& bytes) {
    typed.any_other = typed.any_other || !IsUtf8OfAFileOfNoCodePage(bytes);
    typed.any_beyond_ascii = typed.any_beyond_ascii || !GenUtils::IsAscii(bytes);
  };
  for (const GdalField& field : source.fields) note_bytes(field.name);
  typed.changed.resize(after.cells.size());
  typed.typed_beyond_ascii.resize(after.cells.size());
  for (std::size_t row = 0; row < after.cells.size(); ++row) {
    for (std::size_t col = 0; col < after.names.size(); ++col) {
      const bool edited = after.cells[row][col] != before.cells.at(row).at(col);
      const bool text = source.fields.at(col).type == "String";
      const bool beyond_ascii = edited && text && !GenUtils::IsAscii(after.cells[row][col]);
      typed.changed[row].push_back(edited);
      typed.typed_beyond_ascii[row].push_back(beyond_ascii);
      typed.any_typed = typed.any_typed || beyond_ascii;
      if (text && !edited) note_bytes(source.rows.at(row).at(col).value_or(""));
    }
  }
  return typed;
}

std::string MixedNotice(const wxString& dbf, const Shown& shown,
                        const std::vector<std::vector<bool>>& typed) {
  std::string text = "Message: These texts of \"" + dbf.utf8_string() +
                     "\" are saved in UTF-8, and its other texts as they were, in a code page "
                     "that the file does not name. So the file names no code page, and programs "
                     "may show the ones or the others otherwise:";
  for (std::size_t col = 0; col < shown.names.size(); ++col) {
    std::vector<std::string> records;
    for (std::size_t row = 0; row < typed.size(); ++row) {
      if (typed[row][col]) records.push_back(std::to_string(row + 1));
    }
    if (records.empty()) continue;
    text += "\n" + shown.names[col] + (records.size() == 1 ? ": record " : ": records ");
    for (std::size_t i = 0; i < records.size(); ++i) text += (i ? ", " : "") + records[i];
  }
  return text;
}

/// At most `length` bytes of a UTF-8 text, cut between two characters.
std::string CutUtf8(const std::string& text, std::size_t length) {
  if (text.size() <= length) return text;
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  return text.substr(0, length);
}

/// At most `length` bytes of a name in UTF-8, cut between two characters, and without a blank at
/// its end, as a field name has none.
std::string CutName(const std::string& name, std::size_t length) {
  return WithoutTrailingBlanks(CutUtf8(name, length));
}

/// The names of fields in a file of UTF-8, as docs/values.md says that a save shortens those that
/// take more than the 11 bytes of a descriptor; and what it tells of them, where it does.
std::pair<std::vector<std::string>, std::string> NamesInUtf8(
    const std::vector<std::string>& names) {
  constexpr std::size_t kNameBytes = 11;
  std::vector<wxString> taken;
  for (const std::string& name : names) {
    if (name.size() <= kNameBytes) taken.push_back(wxString::FromUTF8(name).Upper());
  }
  std::vector<std::string> saved;
  std::string told;
  for (const std::string& name : names) {
    if (name.size() <= kNameBytes) {
      saved.push_back(name);
      continue;
    }
    std::string shorter = CutName(name, kNameBytes);
    for (int number = 1;
         std::ranges::find(taken, wxString::FromUTF8(shorter).Upper()) != taken.end(); ++number) {
      const std::string suffix = "_" + std::to_string(number);
      shorter = CutName(name, kNameBytes - suffix.size()) + suffix;
    }
    taken.push_back(wxString::FromUTF8(shorter).Upper());
    saved.push_back(shorter);
    told += "\n" + name + ": " + shorter;
  }
  if (!told.empty()) {
    told =
        "Message: Some field names are saved shorter, for a DBF file holds no more than 11 bytes "
        "of a name, and in UTF-8 they take more:" +
        told;
  }
  return {saved, told};
}

/// The notices compared whole, so that one too many tells as one missing does.
void CompareNotices(const std::vector<std::string>& told, const std::vector<std::string>& due,
                    Findings& findings) {
  if (told == due) return;
  findings.push_back(std::to_string(told.size()) + " notices, not " + std::to_string(due.size()) +
                     " as expected");
  for (const std::string& notice : told) findings.push_back("told: " + notice);
  for (const std::string& notice : due) findings.push_back("due: " + notice);
}

/// The DBF file that a writer of `WriteEveryWay` writes the layer's table into; the pair is made of
/// it where Save As put it.
wxString DbfOfWriter(const TempFolder& folder, const std::string& writer) {
  return writer == "Save"                                           ? folder.Path("t.dbf")
         : writer == "Save As" || writer == "space-time conversion" ? folder.Path("copy.dbf")
         : writer == "Save As of the table"                         ? folder.Path("alone.dbf")
                                            : folder.Path("derived " + writer + ".dbf");
}

/// Whether the writer of `WriteEveryWay` is the first to save its table, after which the table
/// holds its texts as its file does.
bool IsFirstSave(const std::string& writer) {
  return writer == "Save" || writer == "Save As of the table";
}

/// At most `length` bytes of a text, as a reader takes them from a field, whether or not they end
/// between two characters.
std::string FieldBytes(const std::string& bytes, std::size_t offset, std::size_t length) {
  return offset < bytes.size() ? bytes.substr(offset, length) : std::string();
}

/// Where a table is saved in UTF-8, each of its text fields is made as wide as its texts need
/// there, and never narrower than it was; one of more than 255 bytes goes after all other fields.
/// GDAL takes the width of a field from its length byte alone, the width less whole multiples of
/// 256, and so reads the first such field's texts cut and those of any after it from the wrong
/// place in the record. Sets the cells of those fields in `shown` to what GDAL is to read of them,
/// and returns what the save tells of them, by docs/values.md.
std::string AsReadByTheLengthByte(Shown& shown, const GdalLayer& source) {
  constexpr int kLengthByte = 256;
  constexpr int kMostLength = 255;
  std::vector<std::size_t> wide;
  std::vector<int> widths;
  for (std::size_t col = 0; col < shown.names.size(); ++col) {
    if (shown.types[col] != ColType::string) continue;
    int width = source.fields.at(col).width;
    for (const auto& cells : shown.cells)
      width = std::max(width, static_cast<int>(cells[col].size()));
    if (width <= kMostLength) continue;
    wide.push_back(col);
    widths.push_back(width);
  }
  if (wide.empty()) return "";
  std::string told =
      "Message: Texts longer than 255 bytes are saved whole, after all other fields, but programs "
      "that take the width of a field from one byte of its description, such as those built on "
      "GDAL, read them otherwise:";
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const int read = widths[i] % kLengthByte;
    told += "\n" + shown.names[wide[i]] + ": " +
            (i > 0       ? std::to_string(read) + " bytes from the wrong place"
             : read == 0 ? "none of its " + std::to_string(widths[i]) + " bytes"
                         : "its first " + std::to_string(read) + " of " +
                               std::to_string(widths[i]) + " bytes");
  }
  for (auto& cells : shown.cells) {
    // The wide fields of a record, each text filled with blanks to its width, as they follow the
    // others; GDAL reads each at the sum of the widths that it read before it.
    std::string bytes;
    for (std::size_t i = 0; i < wide.size(); ++i) {
      std::string text = cells[wide[i]];
      text.resize(std::max(text.size(), static_cast<std::size_t>(widths[i])), ' ');
      bytes += text;
    }
    std::size_t offset = 0;
    for (std::size_t i = 0; i < wide.size(); ++i) {
      const std::size_t read = widths[i] % kLengthByte;
      // As GDAL gives it, without the blanks at its end, and as a reader of UTF-8 shows that.
      cells[wide[i]] = Whole(WithoutTrailingBlanks(FieldBytes(bytes, offset, read)));
      offset += read;
    }
  }
  return told;
}

/// Types what the generator gives into the layer's table, then a text of another script into
/// another row, and the same into the table opened alone. Returns the layer's table as it was
/// shown before the text of another script.
Shown TypeIntoBoth(DbfGridTableBase& table, DbfGridTableBase& alone, const Lines& generated,
                   int seed, Findings& findings) {
  std::mt19937 random(seed);
  Edit(table, generated, random, findings);
  Shown before_other_script = ShownOf(table);
  TypeInAnotherScript(table, generated, random, findings);
  std::mt19937 same_random(seed);
  Findings same_findings;
  Edit(alone, generated, same_random, same_findings);
  TypeInAnotherScript(alone, generated, same_random, same_findings);
  return before_other_script;
}

class GeneratedLayer : public testing::TestWithParam<const char*> {};

TEST_P(GeneratedLayer, IsReadAndWrittenAsGdalReadsIt) {
  const std::string code_page = GetParam();
  for (int run = 0; run < NumTables(); ++run) {
    const int seed = FirstSeed() + run;
    try {
      const TempFolder folder;
      RecordedMessages messages;
      const Lines generated = Generate("layer", seed, code_page, folder);
      const GdalLayer source = ReadWithGdal(folder.Path("t.shp"), ExactReals());
      LoadedProject layer = LoadShapefileProject(folder.Path("t.shp"));
      LoadedProject table_alone = LoadDbfProject(folder.Path("t.dbf"));
      ASSERT_EQ(layer.error, "") << "seed " << seed;
      ASSERT_EQ(table_alone.error, "") << "seed " << seed;
      DbfGridTableBase& table = *layer.project->GetGridBase();

      Findings findings;
      CompareReading(table, source, findings);
      const Shown before_typing = ShownOf(table);
      const Shown before_other_script =
          TypeIntoBoth(table, *table_alone.project->GetGridBase(), generated, seed, findings);
      messages.Take();
      Shown shown = ShownOf(table);
      for (std::size_t col = 0; col < source.fields.size(); ++col) {
        shown.real_allowed[col] = source.fields[col].type == "Real";
      }
      // A text that the code page cannot hold sends every text to UTF-8, where names may take more
      // bytes than a descriptor holds. UTF-8 and GB18030 hold every character.
      const bool to_utf8 = code_page != "UTF-8" && code_page != "GB18030" &&
                           shown.cells != before_other_script.cells;
      Shown shown_in_dbf = shown;
      std::string names_told;
      std::string wide_told;
      if (to_utf8) {
        std::tie(shown_in_dbf.names, names_told) = NamesInUtf8(shown.names);
        wide_told = AsReadByTheLengthByte(shown_in_dbf, source);
      }
      const std::string encoding = to_utf8 ? "UTF-8" : source.encoding;
      // A file that names no code page, as a UTF-8 layer without its .cpg, keeps its texts that are
      // no UTF-8 of such a file, which GDAL may have cut inside a character after ASCII.
      const TypedIntoAFileOfNoCodePage typed = source.encoding.empty()
                                                   ? TypedInto(source, before_typing, shown)
                                                   : TypedIntoAFileOfNoCodePage{};
      std::vector<std::string> notices;
      for (const Written& written :
           WriteEveryWay(*layer.project, *table_alone.project, folder, findings)) {
        if (written.file.fields.empty()) {
          // The time table of the pair is written in the code page that the layer's table holds
          // its texts in by then.
          Compare({}, written.file, encoding, written.writer, false, findings);
        } else {
          Compare(written.csv_file ? shown : shown_in_dbf, written.file,
                  written.names_code_page ? std::optional(encoding) : std::nullopt, written.writer,
                  written.csv_file, findings);
        }
        if (typed.Mixed() && !written.csv_file && !written.file.fields.empty()) {
          if (!written.file.encoding.empty()) {
            findings.push_back(written.writer + ": code page " + written.file.encoding +
                               " for none");
          }
          if (IsFirstSave(written.writer)) {
            notices.push_back(
                MixedNotice(DbfOfWriter(folder, written.writer), shown, typed.typed_beyond_ascii));
          }
        }
        if (to_utf8 && !written.csv_file && !written.file.fields.empty()) {
          const wxString dbf = DbfOfWriter(folder, written.writer);
          // Saved, each table holds its texts in UTF-8, as its file does.
          if (IsFirstSave(written.writer)) {
            notices.push_back("Message: The texts of \"" + dbf.utf8_string() +
                              "\" are saved in UTF-8, as \"" +
                              GenUtils::SiblingFile(dbf, "cpg").utf8_string() +
                              "\" says, for the code page of the file that they came from (" +
                              source.encoding + ") cannot hold them all.");
          }
          if (!names_told.empty()) notices.push_back(names_told);
          if (!wide_told.empty()) notices.push_back(wide_told);
        }
      }
      CompareNotices(messages.Take(), notices, findings);
      if (!findings.empty()) {
        ADD_FAILURE() << "A layer in " << code_page << " (" << *generated.at(0).at(1)
                      << "), PLEXA_FUZZ_SEED=" << seed << " PLEXA_FUZZ_RUNS=1:\n"
                      << Printed(findings) << Printed(source);
      }
    } catch (const std::exception& error) {
      ADD_FAILURE() << "A layer in " << code_page << ", PLEXA_FUZZ_SEED=" << seed << ": "
                    << error.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, GeneratedLayer,
                         testing::Values("CP936", "CP949", "CP932", "CP950", "CP1251", "CP1252",
                                         "ISO-8859-1", "UTF-8", "EUC-KR", "GB2312", "EUC-JP",
                                         "GB18030", "KOI8-R", "ISO-8859-2", "ISO-8859-5",
                                         "ISO-8859-7"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

class GeneratedLayerOfNoCodePage : public testing::TestWithParam<const char*> {};

TEST_P(GeneratedLayerOfNoCodePage, KeepsTheBytesOfEveryTextThatNobodyTyped) {
  const std::string code_page = GetParam();
  for (int run = 0; run < NumTables(); ++run) {
    const int seed = FirstSeed() + run;
    try {
      const TempFolder folder;
      RecordedMessages messages;
      const Lines generated = Generate("unnamed", seed, code_page, folder);
      const GdalLayer source = ReadWithGdal(folder.Path("t.shp"), ExactReals());
      LoadedProject layer = LoadShapefileProject(folder.Path("t.shp"));
      LoadedProject table_alone = LoadDbfProject(folder.Path("t.dbf"));
      ASSERT_EQ(layer.error, "") << "seed " << seed;
      ASSERT_EQ(table_alone.error, "") << "seed " << seed;
      DbfGridTableBase& table = *layer.project->GetGridBase();
      Findings findings;
      if (!source.encoding.empty()) findings.push_back("GDAL reads it in " + source.encoding);

      // GDAL passes the bytes on as they are; we show them by the rule.
      const Shown before = ShownOf(table);
      for (std::size_t col = 0; col < source.fields.size(); ++col) {
        const GdalField& field = source.fields[col];
        if (before.names.at(col) != ShownWithoutCodePage(field.name)) {
          findings.push_back("read: the name " + before.names[col] + " for " + field.name);
        }
        if (field.type != "String") continue;
        for (std::size_t row = 0; row < source.rows.size(); ++row) {
          const std::string bytes = source.rows[row].at(col).value_or("");
          if (AsGdalReadsADbfText(before.cells.at(row)[col]) != ShownWithoutCodePage(bytes)) {
            findings.push_back("read: " + before.names[col] + " of record " +
                               std::to_string(row + 1) + ": " + before.cells[row][col] + " for " +
                               bytes);
          }
        }
      }

      TypeIntoBoth(table, *table_alone.project->GetGridBase(), generated, seed, findings);
      const Shown after = ShownOf(table);
      const TypedIntoAFileOfNoCodePage typed = TypedInto(source, before, after);
      const std::vector<std::vector<bool>>& changed = typed.changed;
      // A page is named only where it is true of every text.
      const bool mixed = typed.Mixed();
      const std::string encoding = typed.Encoding();

      std::vector<std::string> expected_notices;
      for (const Written& written :
           WriteEveryWay(*layer.project, *table_alone.project, folder, findings)) {
        const auto differ = [&](const std::string& what) {
          findings.push_back(written.writer + ": " + what);
        };
        // The time table of the pair holds numbers alone.
        const std::string due = written.file.fields.empty() ? "" : encoding;
        if (!written.csv_file && written.file.encoding != due) {
          differ("code page " + written.file.encoding + " for " + due);
        }
        if (written.file.fields.empty()) continue;
        if (mixed && !written.csv_file && IsFirstSave(written.writer)) {
          expected_notices.push_back(
              MixedNotice(DbfOfWriter(folder, written.writer), after, typed.typed_beyond_ascii));
        }
        if (written.file.fields.size() != source.fields.size() ||
            written.file.rows.size() != source.rows.size()) {
          differ(std::to_string(written.file.fields.size()) + " fields, " +
                 std::to_string(written.file.rows.size()) + " records");
          continue;
        }
        for (std::size_t col = 0; col < source.fields.size(); ++col) {
          const std::string& name = written.file.fields[col].name;
          const std::string expected_name =
              written.csv_file ? after.names[col] : source.fields[col].name;
          if (name != expected_name) differ("the name " + name + " for " + expected_name);
          const bool text = source.fields[col].type == "String";
          if (written.csv_file && !text) continue;
          for (std::size_t row = 0; row < source.rows.size(); ++row) {
            const std::string cell = written.file.rows[row].at(col).value_or("");
            // Ours as they are shown; the file's as they were, or in a CSV file as shown.
            const std::string expected =
                written.csv_file            ? after.cells[row][col]
                : changed[row][col] && text ? AsGdalReadsADbfText(after.cells[row][col])
                : changed[row][col]         ? cell
                                            : source.rows[row].at(col).value_or("");
            if (cell != expected) {
              differ(expected_name + " of record " + std::to_string(row + 1) + ": " + cell +
                     " for " + expected);
            }
          }
        }
      }
      CompareNotices(messages.Take(), expected_notices, findings);
      if (!findings.empty()) {
        ADD_FAILURE() << "A layer in " << code_page << " without its .cpg, PLEXA_FUZZ_SEED=" << seed
                      << " PLEXA_FUZZ_RUNS=1:\n"
                      << Printed(findings) << Printed(source);
      }
    } catch (const std::exception& error) {
      ADD_FAILURE() << "A layer in " << code_page << " without its .cpg, PLEXA_FUZZ_SEED=" << seed
                    << ": " << error.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, GeneratedLayerOfNoCodePage,
                         testing::Values("CP936", "CP949", "CP932", "CP950", "CP1251", "CP1252",
                                         "CP1253", "ISO-8859-1", "ISO-8859-2"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

/// A column of a CSV file as docs/values.md says that it is read, and what reading it tells of.
struct ExpectedColumn {
  std::string written_name;
  std::string name;
  /// Whether `name` was made for a written one that no field could have, or that a column before
  /// it has.
  bool replaced = false;
  ColType type;
  /// For a column of numbers that falls to texts, its first cell that is none, and the record.
  std::string fallen_at;
  int fallen_row = 0;
  /// Its bare NAs that are missing values, and the record of the first.
  int bare_na = 0;
  int first_bare_na_row = 0;
  /// Its numbers that a double holds only rounded, the first, and the nearest that a double holds.
  int rounded = 0;
  std::string first_rounded;
  std::string nearest;
};

struct ExpectedCsv {
  std::vector<ExpectedColumn> columns;
  std::vector<std::vector<std::optional<std::string>>> rows;
};

ExpectedCsv Expected(const Lines& generated) {
  ExpectedCsv expected;
  const auto number = [](const std::optional<std::string>& word) { return std::stoi(*word); };
  for (const auto& line : generated) {
    if (line.at(0) == "column") {
      const std::string& type = *line.at(4);
      expected.columns.push_back({.written_name = *line.at(1),
                                  .name = *line.at(2),
                                  .replaced = line.at(3) == "replaced",
                                  .type = type == "integer" ? ColType::integer
                                          : type == "real"  ? ColType::real
                                                            : ColType::string,
                                  .fallen_at = *line.at(5),
                                  .fallen_row = number(line.at(6)),
                                  .bare_na = number(line.at(7)),
                                  .first_bare_na_row = number(line.at(8)),
                                  .rounded = number(line.at(9)),
                                  .first_rounded = *line.at(10),
                                  .nearest = *line.at(11)});
    } else if (line.at(0) == "row") {
      expected.rows.emplace_back(line.begin() + 1, line.end());
    }
  }
  return expected;
}

/// How many columns a notice names, before it counts the others.
constexpr std::size_t kMostNamed = 5;

/// The first few of `items`, as a notice lists them, and how many more there are.
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < std::min(items.size(), kMostNamed); ++i) {
    text += (i ? ", " : "") + items[i];
  }
  if (items.size() > kMostNamed) {
    text += " and " + std::to_string(items.size() - kMostNamed) + " more";
  }
  return text;
}

/// What reading the CSV file is to tell, by docs/values.md: which names became which, the missing
/// values of R, the columns of numbers that fall to texts, and the numbers that a double holds
/// only rounded; the columns of each in the file's order.
std::vector<std::string> ReadingNotices(const ExpectedCsv& expected) {
  std::vector<std::string> replaced;
  std::vector<std::string> fallen;
  int bare_na = 0;
  int rounded = 0;
  std::string first_bare_na;
  std::string first_rounded;
  std::string nearest;
  for (const ExpectedColumn& column : expected.columns) {
    if (column.replaced) replaced.push_back('"' + column.written_name + "\" by " + column.name);
    if (!column.fallen_at.empty()) {
      fallen.push_back(column.name + " (its cell \"" + column.fallen_at + "\" in row " +
                       std::to_string(column.fallen_row) + ")");
    }
    if (column.bare_na > 0 && bare_na == 0) {
      first_bare_na = "column " + column.name + ", row " + std::to_string(column.first_bare_na_row);
    }
    bare_na += column.bare_na;
    if (column.rounded > 0 && rounded == 0) {
      first_rounded = column.first_rounded + " in column " + column.name;
      nearest = column.nearest;
    }
    rounded += column.rounded;
  }
  std::vector<std::string> notices;
  const auto tell = [&](const std::string& text) { notices.push_back("Message: " + text); };
  if (replaced.size() == 1) {
    tell(
        "A name of the CSV file that cannot be a field name, or that a column before it has, is "
        "replaced: " +
        replaced[0] + ".");
  } else if (!replaced.empty()) {
    tell(std::to_string(replaced.size()) +
         " names of the CSV file that cannot be field names, or that a column before them has, "
         "are replaced: " +
         Listed(replaced) + ".");
  }
  if (bare_na == 1) {
    tell("1 cell of the CSV file is a bare NA, which is read as a missing value: in " +
         first_bare_na + ".");
  } else if (bare_na > 1) {
    tell(std::to_string(bare_na) +
         " cells of the CSV file are a bare NA, which is read as a missing value: the first in " +
         first_bare_na + ".");
  }
  if (fallen.size() == 1) {
    const ExpectedColumn& column = *std::ranges::find_if(
        expected.columns, [](const ExpectedColumn& column) { return !column.fallen_at.empty(); });
    tell("The column " + column.name + " is read as texts, for its cell \"" + column.fallen_at +
         "\" in row " + std::to_string(column.fallen_row) + " is not a number.");
  } else if (!fallen.empty()) {
    tell(std::to_string(fallen.size()) +
         " columns are read as texts, for cells that are not numbers: " + Listed(fallen) + ".");
  }
  if (rounded == 1) {
    tell(
        "1 number of the CSV file has more digits than a real number holds, and is the nearest "
        "that it holds: " +
        first_rounded + " is " + nearest + ".");
  } else if (rounded > 1) {
    tell(std::to_string(rounded) +
         " numbers of the CSV file have more digits than a real number holds, and are the "
         "nearest that it holds: the first, " +
         first_rounded + ", is " + nearest + ".");
  }
  return notices;
}

/// Where our reading of a CSV file differs from the rules.
void CompareReading(DbfGridTableBase& table, const ExpectedCsv& expected, Findings& findings) {
  const auto differ = [&](const std::string& what) { findings.push_back("read: " + what); };
  if (table.GetNumberCols() != std::ssize(expected.columns) ||
      table.GetNumberRows() != std::ssize(expected.rows)) {
    differ(std::to_string(table.GetNumberCols()) + " columns, " +
           std::to_string(table.GetNumberRows()) + " records");
    return;
  }
  for (int col = 0; col < table.GetNumberCols(); ++col) {
    const ExpectedColumn& column = expected.columns[col];
    const std::string name = table.GetColLabelValue(col).utf8_string();
    if (name != column.name) differ("the name " + name + " for " + column.written_name);
    if (table.GetColType(col) != column.type) {
      differ(name + " is of type " + std::to_string(static_cast<int>(table.GetColType(col))));
      continue;
    }
    for (int row = 0; row < table.GetNumberRows(); ++row) {
      const std::string ours = WithoutTrailingBlanks(table.GetValue(row, col).utf8_string());
      const std::optional<std::string>& cell = expected.rows[row].at(col);
      bool same = ours == cell.value_or("");
      if (column.type == ColType::real && cell && !ours.empty()) {
        // Shown with fewer decimals than the file wrote, it is rounded to them.
        const double unit = std::pow(10.0, -DecimalsOf(ours));
        same = std::abs(std::stod(ours) - std::stod(*cell)) <=
               0.5000001 * unit + 1e-15 * std::abs(std::stod(*cell));
      }
      if (!same) {
        differ(name + " of record " + std::to_string(row + 1) + ": " + ours + " for " +
               cell.value_or("missing"));
      }
    }
  }
}

/// What the table is to hold in its files: the numbers that the file wrote, and the texts shown.
Shown WrittenFrom(DbfGridTableBase& table, const ExpectedCsv& expected) {
  Shown shown = ShownOf(table);
  for (std::size_t row = 0; row < shown.cells.size(); ++row) {
    for (std::size_t col = 0; col < shown.names.size(); ++col) {
      if (shown.types[col] == ColType::real && expected.columns[col].type == ColType::real) {
        shown.cells[row][col] = expected.rows[row][col].value_or("");
      }
      // GDAL reads a whole number of more than 18 characters as a real.
      if (shown.types[col] == ColType::integer && shown.cells[row][col].size() > 18) {
        shown.real_allowed[col] = true;
      }
    }
  }
  return shown;
}

std::string Quoted(const std::string& csv) {
  std::string text;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) text += "  " + line + "\n";
  return text;
}

class GeneratedCsv : public testing::TestWithParam<const char*> {};

TEST_P(GeneratedCsv, IsReadByTheRulesAndSavedAsShown) {
  const std::string quoting = GetParam();
  for (int run = 0; run < NumTables(); ++run) {
    const int seed = FirstSeed() + run;
    try {
      const TempFolder folder;
      RecordedMessages recorded;
      const ExpectedCsv expected = Expected(Generate("csv", seed, quoting, folder));
      LoadedProject loaded = LoadCsvProject(folder.Path("t.csv"), true);
      ASSERT_EQ(loaded.error, "") << "seed " << seed << "\n" << Quoted(folder.Read("t.csv"));
      DbfGridTableBase& table = *loaded.project->GetGridBase();

      Findings findings;
      CompareReading(table, expected, findings);
      CompareNotices(recorded.Take(), ReadingNotices(expected), findings);
      const Shown shown = WrittenFrom(table, expected);
      if (const std::optional<Written> exported = ExportedAsCsv(table, folder, findings)) {
        Compare(shown, exported->file, std::nullopt, "CSV export", true, findings);
      }
      if (SaveProjectAs(*loaded.project, folder.Path("saved.dbf"))) {
        Compare(shown, Read("Save As", folder.Path("saved.dbf")).file, std::nullopt, "Save As",
                false, findings);
      } else {
        findings.push_back("Save As failed");
      }
      // Each number of the file fits 20 characters and 15 decimals with every digit, each whole
      // number 64 bits, and the texts are ASCII: neither writer has anything to tell of.
      CompareNotices(recorded.Take(), {}, findings);
      if (!findings.empty()) {
        ADD_FAILURE() << "A CSV file quoted as QUOTE_" << quoting << ", PLEXA_FUZZ_SEED=" << seed
                      << " PLEXA_FUZZ_RUNS=1:\n"
                      << Printed(findings) << Quoted(folder.Read("t.csv"));
      }
    } catch (const std::exception& error) {
      ADD_FAILURE() << "A CSV file quoted as QUOTE_" << quoting << ", PLEXA_FUZZ_SEED=" << seed
                    << ": " << error.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, GeneratedCsv, testing::Values("MINIMAL", "ALL", "NONNUMERIC"));

}  // namespace
