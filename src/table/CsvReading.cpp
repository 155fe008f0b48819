// Tables from the cells of a CSV file.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include <wx/filename.h>

#include "io/CsvReader.h"
#include "io/DbfFieldRules.h"
#include "io/DbfFormat.h"
#include "table/DateNumber.h"
#include "table/NumberField.h"
#include "table/TableReading.h"
#include "util/NumberText.h"
#include "util/Text.h"
#include "util/UserMessages.h"

namespace {

/// How many columns a message names, before it counts the others.
constexpr int kMostNamed = 5;

/// The names of the first line that are no field names, or that a column before has, and what
/// replaces them: the first few, as a message shows them.
struct ReplacedNames {
  int count = 0;
  std::vector<std::pair<std::string, wxString>> first;
};

std::vector<wxString> ColumnNames(std::span<const std::string> header, int num_columns,
                                  ReplacedNames& replaced) {
  std::vector<wxString> names(num_columns);
  std::set<wxString> taken;
  const bool named = std::ssize(header) == num_columns;
  if (named) {
    for (int column = 0; column < num_columns; ++column) {
      // A name has a byte a character, and one too long for a name need not be converted, however
      // long it is.
      const std::string_view text = GenUtils::Trim(header[column]);
      if (std::ssize(text) > kDbfMaxNameLength) continue;
      const wxString name = GenUtils::FromFileBytes(text).Upper();
      if (IsValidDbfFieldName(name) && taken.insert(name).second) names[column] = name;
    }
  }
  for (int counter = 0, column = 0; wxString & name : names) {
    const int named_column = column++;
    if (!name.empty()) continue;
    do {
      name = "VAR_" + std::to_string(++counter);
    } while (taken.contains(name));
    // A column without a name, as R writes that of its row names, has none to tell of.
    const std::string_view text = named ? GenUtils::Trim(header[named_column]) : "";
    if (!text.empty() && replaced.count++ < kMostNamed) {
      replaced.first.emplace_back(GenUtils::Shortened(text, kShownFieldBytes), name);
    }
  }
  return names;
}

/// As many decimals as leave room for the largest whole part, a sign and the point, or more where
/// the numbers need them.
ColProperties RealProperties(const wxString& name, std::span<const double> values,
                             const std::vector<bool>& undefined) {
  constexpr int kLength = 17;
  constexpr int kSignAndPoint = 2;
  constexpr int kDisplayedDecimals = 4;

  // A column without cells, as of a table of no records, has nothing to make room for.
  const auto [lowest, highest] =
      values.empty() ? std::ranges::minmax_result<double>{0, 0} : std::ranges::minmax(values);
  const double largest = std::max(-lowest, highest);
  const int room =
      largest == 0 ? 1 : kLength - kSignAndPoint - static_cast<int>(std::ceil(std::log10(largest)));
  const int decimals = std::clamp(room, 1, DbfColContainer::kMaxDecimals);

  // Only a whole part that could not be saved at all makes the field longer. Its digits are those
  // that are saved: 1e+23 has one more than its binary value.
  const auto whole_length = [](double value) {
    return GenUtils::ShortestFixedText(std::round(value)).size();
  };
  const int needed = static_cast<int>(std::max(whole_length(lowest), whole_length(highest)));
  const int length = std::clamp(needed, kLength, DbfColContainer::kMaxTextLength);
  const DbfRealFormat format = HoldingRealFormat({length, decimals}, values, undefined);
  return {name, ColType::real, format.length, format.decimals,
          std::min(format.decimals, kDisplayedDecimals)};
}

/// Cells beyond what the fields of a DBF record can hold are cut, and counted in `cut`. With
/// `bare_na_missing`, a bare NA is an empty text.
DbfColContainer TextColumn(const CsvTable& cells, int column, const wxString& name, int& cut,
                           bool bare_na_missing = false) {
  constexpr std::size_t kMostLength = kDbfMaxHeaderOrRecordLength - 1;
  const int rows = cells.NumRows();
  const auto text = [&](int row) {
    return bare_na_missing && cells.IsBareNa(row, column) ? std::string_view()
                                                          : cells.Cell(row, column);
  };
  std::size_t longest = 0;
  for (int row = 0; row < rows; ++row) {
    const std::size_t length = text(row).size();
    longest = std::max(longest, length);
    if (length > kMostLength) ++cut;
  }
  // A field of no width is refused by many readers.
  const int length = static_cast<int>(std::clamp<std::size_t>(longest, 1, kMostLength));

  TextCells texts(rows, length);
  for (int row = 0; row < rows; ++row) texts.Set(row, text(row));
  return {rows, {name, ColType::string, length}, std::move(texts)};
}

/// How a double shows the number that a text writes, which it was read from.
enum class Reading { as_written, whole_number_rounded, rounded };

/// Up to fifteen significant digits, a double shows every number as it was written. Beyond, the
/// shortest text that reads back as it may stand for another: 9007199254740993 reads as
/// 9007199254740992, and 3.14159265358979323846 as 3.141592653589793.
Reading HowShown(std::string_view text, double value) {
  constexpr std::ptrdiff_t kSureDigits = std::numeric_limits<double>::digits10;
  const bool is_normal = value == 0 || std::isnormal(value);
  // Most numbers have so few digits, zeros at their ends and all, that they need not be read.
  const auto exponent = std::ranges::find_if(text, [](char c) { return c == 'e' || c == 'E'; });
  if (is_normal && std::count_if(text.begin(), exponent, GenUtils::IsDigit) <= kSureDigits) {
    return Reading::as_written;
  }
  const GenUtils::DecimalDigits written = GenUtils::DigitsWritten(text);
  if (is_normal && std::ssize(written.digits) <= kSureDigits) return Reading::as_written;
  // In the manner of "%f" the shortest text of a large whole number has the digits of its binary
  // value.
  char shortest[32];
  const GenUtils::DecimalDigits shown = GenUtils::DigitsWritten(
      {shortest,
       std::to_chars(shortest, std::end(shortest), value, std::chars_format::scientific).ptr});
  if (written.digits == shown.digits && written.last_power == shown.last_power) {
    return Reading::as_written;
  }
  return written.last_power >= 0 ? Reading::whole_number_rounded : Reading::rounded;
}

/// A whole number with a zero before its digits, such as the key 01001, which a number would lose.
bool HasLeadingZero(std::string_view text) {
  text = GenUtils::Trim(text);
  std::string_view digits = text;
  if (digits.starts_with('-') || digits.starts_with('+')) digits.remove_prefix(1);
  // Most cells are told by their first character.
  return digits.size() > 1 && digits.front() == '0' && GenUtils::ValidIntChars(text);
}

/// Whether the cell holds nothing: blanks, or R's bare NA.
bool IsMissing(const CsvTable& cells, int row, int column) {
  return GenUtils::IsEmptyOrSpaces(cells.Cell(row, column)) || cells.IsBareNa(row, column);
}

/// Codes such as 01001 stay texts, whether they were in quotes, as GDAL writes them, or not, as
/// spreadsheets and Python write them: in a column of whole numbers, or one whose cells that hold
/// something were all in quotes, where any of them has a zero before its digits.
bool KeepsLeadingZeros(const CsvTable& cells, int column) {
  int first = 0;
  while (first < cells.NumRows() && !HasLeadingZero(cells.Cell(first, column))) ++first;
  if (first == cells.NumRows()) return false;
  if (cells.IsQuoted(column)) return true;
  for (int row = 0; row < cells.NumRows(); ++row) {
    if (!IsMissing(cells, row, column) && !GenUtils::ValidIntChars(cells.Cell(row, column))) {
      return false;
    }
  }
  return true;
}

/// What a types file beside the table says of a column: "Integer", "Integer64", "Real", "String"
/// or "Date", perhaps with a width, as in "Integer(10)" or "Real(12.4)". Nothing for a type that
/// has no column of its own here, whose cells are then taken like those of a table without such a
/// file.
std::optional<ColType> NamedType(std::string_view name) {
  name = GenUtils::Trim(name.substr(0, name.find('(')));
  constexpr std::size_t kLongestName = sizeof "integer64" - 1;
  if (name.size() > kLongestName) return std::nullopt;
  const wxString type = wxString::FromUTF8(name.data(), name.size()).Lower();
  if (type == "integer" || type == "integer64") return ColType::integer;
  if (type == "real") return ColType::real;
  if (type == "string") return ColType::string;
  if (type == "date") return ColType::date;
  return std::nullopt;
}

/// In a field that other programs read as integers, unless a number near the ends of 64 bits
/// needs more characters; the field is then as wide as it, for every digit.
DbfColContainer IntegerColumn(const CsvTable& cells, const wxString& name,
                              DbfColContainer::IntegerCells::Values values) {
  std::size_t length = DbfColContainer::kWidestIntegerLength;
  for (std::size_t row = 0; row < values.numbers.size(); ++row) {
    constexpr std::int64_t kWidestHeld = 999'999'999'999'999'999;
    const std::int64_t number = values.numbers[row];
    if (values.undefined[row] || (number <= kWidestHeld && number >= -kWidestHeld / 10)) continue;
    length = std::max(length, std::to_string(number).size());
  }
  const int field_len = static_cast<int>(length);
  return {cells.NumRows(),
          {name, ColType::integer, field_len},
          DbfColContainer::IntegerCells(std::move(values), field_len, 0)};
}

/// Whole numbers that their type calls integers, some of them beyond 64 bits, which are kept as
/// the digits of their fields, as those of a DBF file are: missing to every command, yet saved
/// again. Nothing unless every cell is blank or a whole number, and one of them is that long.
std::optional<DbfColContainer> LongIntegerColumn(const CsvTable& cells, int column,
                                                 const wxString& name) {
  std::size_t length = DbfColContainer::kMaxNumberLength;
  bool has_long = false;
  for (int row = 0; row < cells.NumRows(); ++row) {
    const std::string_view text = GenUtils::Trim(cells.Cell(row, column));
    if (IsMissing(cells, row, column)) continue;
    if (!GenUtils::ValidIntChars(text)) return std::nullopt;
    if (GenUtils::ParseInt64(text)) continue;
    has_long = true;
    length = std::max(length, text.size());
  }
  if (!has_long || length > DbfColContainer::kMaxTextLength) return std::nullopt;

  FieldArray fields(cells.NumRows(), static_cast<int>(length));
  for (int row = 0; row < cells.NumRows(); ++row) {
    const std::string_view text = GenUtils::Trim(cells.Cell(row, column));
    const std::span<char> field = fields.Field(row);
    if (const std::optional<std::int64_t> number = GenUtils::ParseInt64(text)) {
      StoreNumber(*number, field);
    } else if (!IsMissing(cells, row, column)) {
      std::ranges::copy(text, field.end() - std::ssize(text));
    }
  }
  return DbfColContainer(cells.NumRows(), {name, ColType::integer, static_cast<int>(length)},
                         DbfColContainer::IntegerCells(std::move(fields), 0));
}

/// Whether every cell that holds something is a date (see `DateNumber`).
bool HoldsDates(const CsvTable& cells, int column) {
  for (int row = 0; row < cells.NumRows(); ++row) {
    if (!IsMissing(cells, row, column) && !DateNumber(cells.Cell(row, column))) return false;
  }
  return true;
}

/// Nothing unless every cell is blank or a date (see `DateNumber`).
std::optional<DbfColContainer> DateColumn(const CsvTable& cells, int column, const wxString& name) {
  constexpr int kDateLength = DbfColContainer::kDateLength;
  DbfColContainer::IntegerCells::Values values;
  values.numbers.assign(cells.NumRows(), 0);
  values.undefined.assign(cells.NumRows(), false);
  for (int row = 0; row < cells.NumRows(); ++row) {
    if (const std::optional<std::int64_t> date = DateNumber(cells.Cell(row, column))) {
      values.numbers[row] = *date;
    } else if (IsMissing(cells, row, column)) {
      values.undefined[row] = true;
    } else {
      return std::nullopt;
    }
  }
  return DbfColContainer(cells.NumRows(), {name, ColType::date, kDateLength},
                         DbfColContainer::IntegerCells::Dates(std::move(values), kDateLength));
}

/// A column that was read as texts for a cell that is no number, though others are, or no date,
/// where the types file says that it holds dates.
struct FallenColumn {
  wxString name;
  std::string cell;
  int row;
  bool not_a_date = false;
};

/// What reading a table has to tell, once every column is read.
struct CsvNotices {
  int cut = 0;      ///< Texts longer than a table can hold.
  int rounded = 0;  ///< Numbers that a real holds only rounded.
  std::string first_rounded;
  double first_rounded_value = 0;
  wxString first_rounded_column;
  int bare_na = 0;  ///< Missing numbers, as R writes them.
  wxString first_bare_na_column;
  int first_bare_na_row = 0;
  std::vector<FallenColumn> fallen;
  wxString types;  ///< Why the types file was passed over.
  ReplacedNames replaced;
};

void CountBareNa(const CsvTable& cells, int column, const wxString& name, CsvNotices& notices) {
  const int count = cells.CountBareNa(column);
  if (count == 0) return;
  if (notices.bare_na == 0) {
    int row = 0;
    while (!cells.IsBareNa(row, column)) ++row;
    notices.first_bare_na_column = name;
    notices.first_bare_na_row = row;
  }
  notices.bare_na += count;
}

/// Nothing unless every cell is a number or blank, and every whole number shows as the file wrote
/// it, which one of more than fifteen digits may not, unless `named` says that they are reals.
/// Other numbers that a real holds only rounded are counted in `notices`.
std::optional<DbfColContainer> RealColumn(const CsvTable& cells, int column, const wxString& name,
                                          bool named, CsvNotices& notices) {
  DbfColContainer::RealCells::Values values;
  int failing_row = 0;
  if (!CsvColumnToDouble(cells, column, values.numbers, values.undefined, failing_row)) {
    return std::nullopt;
  }
  int rounded = 0;
  int first_rounded = 0;
  for (int row = 0; row < cells.NumRows(); ++row) {
    if (values.undefined[row]) continue;
    switch (HowShown(cells.Cell(row, column), values.numbers[row])) {
      case Reading::as_written: break;
      case Reading::whole_number_rounded:
        if (!named) return std::nullopt;
        [[fallthrough]];
      case Reading::rounded:
        if (rounded++ == 0) first_rounded = row;
        break;
    }
  }
  if (rounded > 0 && notices.rounded == 0) {
    notices.first_rounded =
        GenUtils::Shortened(GenUtils::Trim(cells.Cell(first_rounded, column)), kShownFieldBytes);
    notices.first_rounded_value = values.numbers[first_rounded];
    notices.first_rounded_column = name;
  }
  notices.rounded += rounded;

  const ColProperties properties = RealProperties(name, values.numbers, values.undefined);
  return DbfColContainer(cells.NumRows(), properties,
                         DbfColContainer::RealCells(std::move(values), properties.field_len,
                                                    properties.decimals, DigitsOrigin::text));
}

/// Whether every cell that holds something is in quotes, as some writers put numbers too.
bool QuotesEveryCell(const CsvTable& cells) {
  for (int column = 0; column < cells.NumColumns(); ++column) {
    if (cells.IsQuoted(column)) continue;
    for (int row = 0; row < cells.NumRows(); ++row) {
      if (!IsMissing(cells, row, column)) return false;
    }
  }
  return true;
}

/// Notes a column of numbers that is read as texts for a cell that is none. A number in quotes
/// does not make it one where the file leaves some cells bare, since writers put texts that look
/// like numbers in quotes; where it quotes every cell, the quotes tell nothing.
void NoteFallen(const CsvTable& cells, int column, const wxString& name, bool quotes_every_cell,
                CsvNotices& notices) {
  int first = 0;
  while (first < cells.NumRows() &&
         (IsMissing(cells, first, column) || GenUtils::ParseDouble(cells.Cell(first, column)))) {
    ++first;
  }
  if (first == cells.NumRows()) return;
  for (int row = 0; row < cells.NumRows(); ++row) {
    if ((quotes_every_cell || !cells.IsQuotedCell(row, column)) &&
        GenUtils::ParseDouble(cells.Cell(row, column))) {
      notices.fallen.push_back(
          {name, GenUtils::Shortened(GenUtils::Trim(cells.Cell(first, column)), kShownFieldBytes),
           first});
      return;
    }
  }
}

/// Notes a column that the types file calls dates, and that is read as texts for a cell that is
/// none (see `DateNumber`).
void NoteFallenDates(const CsvTable& cells, int column, const wxString& name, CsvNotices& notices) {
  int first = 0;
  while (first < cells.NumRows() &&
         (IsMissing(cells, first, column) || DateNumber(cells.Cell(first, column)))) {
    ++first;
  }
  if (first == cells.NumRows()) return;
  notices.fallen.push_back(
      {name, GenUtils::Shortened(GenUtils::Trim(cells.Cell(first, column)), kShownFieldBytes),
       first, /*not_a_date=*/true});
}

/// A column of numbers, where it is one: its bare NAs are missing cells, and are counted.
std::optional<DbfColContainer> NumberColumn(const CsvTable& cells, int column, const wxString& name,
                                            std::optional<ColType> named, CsvNotices& notices) {
  if (named == ColType::date) {
    if (std::optional<DbfColContainer> dates = DateColumn(cells, column, name)) return dates;
  }
  if (KeepsLeadingZeros(cells, column)) return std::nullopt;
  if (named == ColType::real) {
    if (auto reals = RealColumn(cells, column, name, /*named=*/true, notices)) return reals;
  }
  int failing_row = 0;
  if (DbfColContainer::IntegerCells::Values values;
      CsvColumnToInt64(cells, column, values.numbers, values.undefined, failing_row)) {
    return IntegerColumn(cells, name, std::move(values));
  }
  if (named == ColType::integer) {
    if (std::optional<DbfColContainer> integers = LongIntegerColumn(cells, column, name)) {
      return integers;
    }
  }
  return RealColumn(cells, column, name, /*named=*/false, notices);
}

/// The first type that holds every cell as the file wrote it: integer, real or string, unless
/// `named` says which and the cells fit it. Whole numbers that would lose the zero before their
/// digits are texts (see `KeepsLeadingZeros`), whatever `named` says.
DbfColContainer MakeColumn(const CsvTable& cells, int column, const wxString& name,
                           std::optional<ColType> named, bool quotes_every_cell,
                           CsvNotices& notices) {
  if (named == ColType::string) return TextColumn(cells, column, name, notices.cut);
  if (std::optional<DbfColContainer> numbers = NumberColumn(cells, column, name, named, notices)) {
    CountBareNa(cells, column, name, notices);
    return std::move(*numbers);
  }
  if (named == ColType::date) {
    NoteFallenDates(cells, column, name, notices);
  } else {
    NoteFallen(cells, column, name, quotes_every_cell, notices);
  }
  // A bare NA is no text of a writer that puts its texts in quotes, as R does, nor of a column of
  // codes or dates; it is the missing value of R. Beside bare texts it may be one, such as the code
  // of Namibia as Python writes it; and so it is where the types file calls the column texts, as
  // GDAL writes the text NA bare beside codes in quotes.
  const bool bare_na_missing =
      cells.IsQuoted(column) || KeepsLeadingZeros(cells, column) || HoldsDates(cells, column);
  if (bare_na_missing) CountBareNa(cells, column, name, notices);
  return TextColumn(cells, column, name, notices.cut, bare_na_missing);
}

/// The types that the file beside the CSV file names for its columns, or nothing, with the reason
/// in `notices`, where it names none for some columns, or more than they are.
std::vector<std::string> ColumnTypes(const wxString& path, int num_columns, CsvNotices& notices) {
  CsvTypes types = ReadCsvTypes(path);
  const wxString file =
      "The types file " + wxFileName(types.path).GetFullName() + " is passed over";
  if (!types.problem.empty()) {
    notices.types = file + ", for " + types.problem;
    return {};
  }
  if (!types.names.empty() && std::ssize(types.names) != num_columns) {
    notices.types = file + wxString::Format(
                               ", for it names %zu types for the %d columns of the "
                               "CSV file.",
                               types.names.size(), num_columns);
    return {};
  }
  return std::move(types.names);
}

/// "3 columns are read as texts, for cells that are not numbers: A (its cell "n/a" in row 2), …"
wxString FallenText(std::span<const FallenColumn> fallen) {
  const auto cell = [](const FallenColumn& column) {
    return wxString::Format("\"%s\" in row %d", GenUtils::FromFileBytes(column.cell),
                            column.row + 1);
  };
  if (fallen.size() == 1) {
    return "The column " + fallen[0].name + " is read as texts, for its cell " + cell(fallen[0]) +
           (fallen[0].not_a_date ? " is not a date as YYYY-MM-DD, YYYY/MM/DD or yyyymmdd."
                                 : " is not a number.");
  }
  const bool dates = std::ranges::any_of(fallen, &FallenColumn::not_a_date);
  wxString text = wxString::Format(
      "%zu columns are read as texts, for cells that are not numbers%s: ", fallen.size(),
      dates ? " or not dates" : "");
  for (std::size_t i = 0; i < std::min(fallen.size(), std::size_t{kMostNamed}); ++i) {
    if (i > 0) text += ", ";
    text += fallen[i].name + " (its cell " + cell(fallen[i]) +
            (fallen[i].not_a_date ? ", not a date)" : ")");
  }
  if (fallen.size() > kMostNamed) {
    text += wxString::Format(" and %zu more", fallen.size() - kMostNamed);
  }
  return text + ".";
}

/// "2 names of the CSV file that cannot be field names, …, are replaced: "pop 90" by VAR_1, …"
wxString ReplacedText(const ReplacedNames& replaced) {
  wxString text =
      replaced.count == 1
          ? wxString(
                "A name of the CSV file that cannot be a field name, or that a column before "
                "it has, is replaced: ")
          : wxString::Format(
                "%d names of the CSV file that cannot be field names, or that a "
                "column before them has, are replaced: ",
                replaced.count);
  for (const auto& [shown, name] : replaced.first) {
    if (&shown != &replaced.first.front().first) text += ", ";
    text += "\"" + GenUtils::FromFileBytes(shown) + "\" by " + name;
  }
  if (replaced.count > kMostNamed) {
    text += wxString::Format(" and %d more", replaced.count - kMostNamed);
  }
  return text + ".";
}

void Tell(const CsvNotices& notices) {
  if (!notices.types.empty()) UserMessages::Notice(notices.types);
  if (notices.replaced.count > 0) UserMessages::Notice(ReplacedText(notices.replaced));
  if (notices.bare_na > 0) {
    const wxString first = wxString::Format("column %s, row %d", notices.first_bare_na_column,
                                            notices.first_bare_na_row + 1);
    UserMessages::Notice(
        notices.bare_na == 1
            ? "1 cell of the CSV file is a bare NA, which is read as a missing value: in " + first +
                  "."
            : wxString::Format("%d cells of the CSV file are a bare NA, which is read as a "
                               "missing value: the first in ",
                               notices.bare_na) +
                  first + ".");
  }
  if (!notices.fallen.empty()) UserMessages::Notice(FallenText(notices.fallen));
  if (notices.cut > 0) {
    UserMessages::Notice(wxString::Format(
        notices.cut == 1
            ? "%d text of the CSV file was longer than a table can hold, and was cut to at most "
              "%d bytes."
            : "%d texts of the CSV file were longer than a table can hold, and were cut to at "
              "most %d bytes.",
        notices.cut, kDbfMaxHeaderOrRecordLength - 1));
  }
  if (notices.rounded > 0) {
    const wxString first = GenUtils::FromFileBytes(notices.first_rounded) + " in column " +
                           notices.first_rounded_column;
    const wxString nearest = GenUtils::RealText(notices.first_rounded_value);
    UserMessages::Notice(
        notices.rounded == 1
            ? "1 number of the CSV file has more digits than a real number holds, and is the "
              "nearest that it holds: " +
                  first + " is " + nearest + "."
            : wxString::Format("%d numbers of the CSV file have more digits than a real number "
                               "holds, and are the nearest that it holds: the first, ",
                               notices.rounded) +
                  first + ", is " + nearest + ".");
  }
}

}  // namespace

TableContents TableFromCsv(const CsvTable& cells, std::span<const std::string> names,
                           const wxString& path) {
  TableContents table{.rows = cells.NumRows(), .file = {TableFile::csv, path}};
  CsvNotices notices;
  const std::vector<std::string> types = ColumnTypes(path, cells.NumColumns(), notices);
  const bool quotes_every_cell = QuotesEveryCell(cells);
  table.columns.reserve(cells.NumColumns());
  for (int column = 0;
       const wxString& name : ColumnNames(names, cells.NumColumns(), notices.replaced)) {
    const std::optional<ColType> named = types.empty() ? std::nullopt : NamedType(types[column]);
    table.columns.push_back(MakeColumn(cells, column++, name, named, quotes_every_cell, notices));
  }
  Tell(notices);
  return table;
}
