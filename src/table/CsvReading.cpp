// Tables from the cells of a CSV file.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "io/CsvReader.h"
#include "io/DbfFieldRules.h"
#include "io/DbfFormat.h"
#include "table/NumberField.h"
#include "table/TableReading.h"
#include "util/NumberText.h"
#include "util/Text.h"
#include "util/UserMessages.h"

namespace {

std::vector<wxString> ColumnNames(std::span<const std::string> header, int num_columns) {
  std::vector<wxString> names(num_columns);
  std::set<wxString> taken;
  if (std::ssize(header) == num_columns) {
    for (int column = 0; column < num_columns; ++column) {
      // A name has a byte a character, and one too long for a name need not be converted, however
      // long it is.
      const std::string_view text = GenUtils::Trim(header[column]);
      if (std::ssize(text) > kDbfMaxNameLength) continue;
      const wxString name = GenUtils::FromFileBytes(text).Upper();
      if (IsValidDbfFieldName(name) && taken.insert(name).second) names[column] = name;
    }
  }
  for (int counter = 0; wxString & name : names) {
    if (!name.empty()) continue;
    do {
      name = "VAR_" + std::to_string(++counter);
    } while (taken.contains(name));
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

  const auto [lowest, highest] = std::ranges::minmax(values);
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

/// Cells beyond what the fields of a DBF record can hold are cut, and counted in `cut`.
DbfColContainer TextColumn(const CsvTable& cells, int column, const wxString& name, int& cut) {
  constexpr std::size_t kMostLength = kDbfMaxHeaderOrRecordLength - 1;
  const int rows = cells.NumRows();
  std::size_t longest = 0;
  for (int row = 0; row < rows; ++row) {
    const std::size_t length = cells.Cell(row, column).size();
    longest = std::max(longest, length);
    if (length > kMostLength) ++cut;
  }
  const int length = static_cast<int>(std::min(longest, kMostLength));

  TextCells texts(rows, length);
  for (int row = 0; row < rows; ++row) texts.Set(row, cells.Cell(row, column));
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
  if (!GenUtils::ValidIntChars(text)) return false;
  if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
  return text.size() > 1 && text.front() == '0';
}

bool AnyCell(const CsvTable& cells, int column, auto test) {
  for (int row = 0; row < cells.NumRows(); ++row) {
    if (test(row, cells.Cell(row, column))) return true;
  }
  return false;
}

/// What a types file beside the table says of a column: "Integer", "Real", "String" or "Date",
/// perhaps with a width, as in "Integer(10)" or "Real(12.4)". Nothing for a type that has no column
/// of its own here, whose cells are then taken like those of a table without such a file.
std::optional<ColType> NamedType(std::string_view name) {
  name = GenUtils::Trim(name.substr(0, name.find('(')));
  constexpr std::size_t kLongestName = sizeof "integer" - 1;
  if (name.size() > kLongestName) return std::nullopt;
  const wxString type = wxString::FromUTF8(name.data(), name.size()).Lower();
  if (type == "integer") return ColType::integer;
  if (type == "real") return ColType::real;
  if (type == "string") return ColType::string;
  if (type == "date") return ColType::date;
  return std::nullopt;
}

DbfColContainer IntegerColumn(const CsvTable& cells, const wxString& name,
                              DbfColContainer::IntegerCells::Values values) {
  constexpr int kLength = DbfColContainer::kMaxNumberLength;
  return {cells.NumRows(),
          {name, ColType::integer, kLength},
          DbfColContainer::IntegerCells(std::move(values), kLength, 0)};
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
    if (text.empty()) continue;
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
    } else {
      std::ranges::copy(text, field.end() - std::ssize(text));
    }
  }
  return DbfColContainer(cells.NumRows(), {name, ColType::integer, static_cast<int>(length)},
                         DbfColContainer::IntegerCells(std::move(fields), 0));
}

/// Nothing unless every cell is blank or a date written as yyyymmdd, eight digits as a date field
/// holds them.
std::optional<DbfColContainer> DateColumn(const CsvTable& cells, int column, const wxString& name) {
  constexpr int kDateLength = 8;
  DbfColContainer::IntegerCells::Values values;
  int failing_row = 0;
  if (!CsvColumnToInt64(cells, column, values.numbers, values.undefined, failing_row) ||
      AnyCell(cells, column, [&](int row, std::string_view text) {
        text = GenUtils::Trim(text);
        return !values.undefined[row] &&
               (text.size() != kDateLength ||
                !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }));
      })) {
    return std::nullopt;
  }
  return DbfColContainer(cells.NumRows(), {name, ColType::date, kDateLength},
                         DbfColContainer::IntegerCells(std::move(values), kDateLength, 0));
}

/// What reading a table has to tell, once every column is read.
struct CsvNotices {
  int cut = 0;      ///< Texts longer than a table can hold.
  int rounded = 0;  ///< Numbers that a real holds only rounded.
  std::string first_rounded;
  double first_rounded_value = 0;
  wxString first_rounded_column;
};

/// Nothing unless every cell is a number or blank, and every whole number shows as the file wrote
/// it, which one of more than fifteen digits may not. Other numbers that a real holds only rounded
/// are counted in `notices`.
std::optional<DbfColContainer> RealColumn(const CsvTable& cells, int column, const wxString& name,
                                          CsvNotices& notices) {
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
      case Reading::whole_number_rounded: return std::nullopt;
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

/// The first type that holds every cell as the file wrote it: integer, real or string, unless
/// `named` says which and the cells fit it. A column whose cells were all in quotes is one of texts
/// where a whole number would lose the zero before its digits.
DbfColContainer MakeColumn(const CsvTable& cells, int column, const wxString& name,
                           std::optional<ColType> named, CsvNotices& notices) {
  int& cut = notices.cut;
  if (named == ColType::string) return TextColumn(cells, column, name, cut);
  if (named == ColType::date) {
    if (std::optional<DbfColContainer> dates = DateColumn(cells, column, name)) {
      return std::move(*dates);
    }
  }
  if (named == ColType::real) {
    if (std::optional<DbfColContainer> reals = RealColumn(cells, column, name, notices)) {
      return std::move(*reals);
    }
  }
  if (!named && cells.IsQuoted(column) &&
      AnyCell(cells, column, [](int, std::string_view text) { return HasLeadingZero(text); })) {
    return TextColumn(cells, column, name, cut);
  }
  int failing_row = 0;
  if (DbfColContainer::IntegerCells::Values values;
      CsvColumnToInt64(cells, column, values.numbers, values.undefined, failing_row)) {
    return IntegerColumn(cells, name, std::move(values));
  }
  if (named == ColType::integer) {
    if (std::optional<DbfColContainer> integers = LongIntegerColumn(cells, column, name)) {
      return std::move(*integers);
    }
  }
  if (std::optional<DbfColContainer> reals = RealColumn(cells, column, name, notices)) {
    return std::move(*reals);
  }
  return TextColumn(cells, column, name, cut);
}

void Tell(const CsvNotices& notices) {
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
  std::vector<std::string> types = ReadCsvTypes(path);
  if (std::ssize(types) != cells.NumColumns()) types.clear();
  table.columns.reserve(cells.NumColumns());
  CsvNotices notices;
  for (int column = 0; const wxString& name : ColumnNames(names, cells.NumColumns())) {
    const std::optional<ColType> named = types.empty() ? std::nullopt : NamedType(types[column]);
    table.columns.push_back(MakeColumn(cells, column++, name, named, notices));
  }
  Tell(notices);
  return table;
}
