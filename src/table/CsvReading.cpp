// Tables from the cells of a CSV file.

#include <algorithm>
#include <cmath>
#include <cstdint>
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
      const wxString name = GenUtils::FromFileBytes(GenUtils::Trim(header[column])).Upper();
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

  // Only a whole part that could not be saved at all makes the field longer.
  const int needed = static_cast<int>(
      std::max(GenUtils::FixedText(lowest, 0).size(), GenUtils::FixedText(highest, 0).size()));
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

/// Whether a double shows the whole number that the text writes, when it writes one at all, with or
/// without a point and zeros after it.
bool ShowsWholeNumber(std::string_view text, double value) {
  text = GenUtils::Trim(text);
  if (const std::size_t point = text.find('.');
      point != std::string_view::npos &&
      text.find_first_not_of('0', point + 1) == std::string_view::npos) {
    text = text.substr(0, point);
  }
  if (!GenUtils::ValidIntChars(text)) return true;
  const bool negative = text.starts_with('-');
  if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  // Up to fifteen digits, every double does.
  constexpr std::size_t kHeldDigits = 15;
  if (text.size() <= kHeldDigits) return true;
  return GenUtils::HeldFixedText(value, 0) == (negative ? "-" : "") + std::string(text);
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

/// Nothing unless every cell is a number or blank, and every whole number shows as the file wrote
/// it, which one of more than fifteen digits may not.
std::optional<DbfColContainer> RealColumn(const CsvTable& cells, int column, const wxString& name) {
  DbfColContainer::RealCells::Values values;
  int failing_row = 0;
  if (!CsvColumnToDouble(cells, column, values.numbers, values.undefined, failing_row) ||
      AnyCell(cells, column, [&](int row, std::string_view text) {
        return !ShowsWholeNumber(text, values.numbers[row]);
      })) {
    return std::nullopt;
  }
  const ColProperties properties = RealProperties(name, values.numbers, values.undefined);
  return DbfColContainer(
      cells.NumRows(), properties,
      DbfColContainer::RealCells(std::move(values), properties.field_len, properties.decimals));
}

/// The first type that holds every cell as the file wrote it: integer, real or string, unless
/// `named` says which and the cells fit it. A column whose cells were all in quotes is one of texts
/// where a whole number would lose the zero before its digits.
DbfColContainer MakeColumn(const CsvTable& cells, int column, const wxString& name,
                           std::optional<ColType> named, int& cut) {
  if (named == ColType::string) return TextColumn(cells, column, name, cut);
  if (named == ColType::date) {
    if (std::optional<DbfColContainer> dates = DateColumn(cells, column, name)) {
      return std::move(*dates);
    }
  }
  if (named == ColType::real) {
    if (std::optional<DbfColContainer> reals = RealColumn(cells, column, name)) {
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
  if (std::optional<DbfColContainer> reals = RealColumn(cells, column, name)) {
    return std::move(*reals);
  }
  return TextColumn(cells, column, name, cut);
}

}  // namespace

TableContents TableFromCsv(const CsvTable& cells, std::span<const std::string> names,
                           const wxString& path) {
  TableContents table{.rows = cells.NumRows(), .file = {TableFile::csv, path}};
  std::vector<std::string> types = ReadCsvTypes(path);
  if (std::ssize(types) != cells.NumColumns()) types.clear();
  table.columns.reserve(cells.NumColumns());
  int cut = 0;
  for (int column = 0; const wxString& name : ColumnNames(names, cells.NumColumns())) {
    const std::optional<ColType> named = types.empty() ? std::nullopt : NamedType(types[column]);
    table.columns.push_back(MakeColumn(cells, column++, name, named, cut));
  }
  if (cut > 0) {
    UserMessages::Notice(wxString::Format(
        cut == 1 ? "%d text of the CSV file was longer than a table can hold, and was cut to at "
                   "most %d bytes."
                 : "%d texts of the CSV file were longer than a table can hold, and were cut to at "
                   "most %d bytes.",
        cut, kDbfMaxHeaderOrRecordLength - 1));
  }
  return table;
}
