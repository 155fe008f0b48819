#include "io/CsvReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include <wx/stopwatch.h>

#include "io/CsvGrammar.h"
#include "io/DbfFormat.h"
#include "io/InputFile.h"
#include "io/TextLines.h"
#include "util/FileNames.h"
#include "util/NumberText.h"
#include "util/Text.h"
#include "util/TraceLogger.h"

namespace {

bool Fail(wxString& error, const wxString& reason) {
  error = reason;
  return false;
}

bool IsLineEnd(int c) { return c == '\n' || c == '\r'; }

/// The records of a file, and the lines that they begin on. A record ends at a line end, unless
/// that falls in quotes. It reads the file from where it stands, and leaves it anywhere.
class CsvRecords {
 public:
  static constexpr std::int64_t kBlockSize = 1 << 16;

  explicit CsvRecords(InputFile& file) : file_(file) {}

  /// The next record that is not empty. False at the end of the file, which is bad when it could
  /// not be read to its end.
  bool Next(std::string& record) {
    for (;;) {
      first_line_ = next_line_;
      if (!ReadOne(record)) return false;
      if (!record.empty()) return true;
    }
  }

  /// Of the last record, from 1.
  std::int64_t FirstLine() const { return first_line_; }

  /// "at byte 3 of line 7, in field 2 (NAME)", for a place in the last record. The line is left
  /// out when `of_line` is false, for a message that names it already.
  std::string Place(const std::string& record, const CsvGrammar::Failure& failure,
                    std::span<const std::string> names, bool of_line) const {
    const auto [line, byte] = SpotOf(record, failure.offset);
    std::string place = "at byte " + std::to_string(byte) + " of ";
    place += of_line ? "line " + std::to_string(line) : std::string("the line");
    place += ", in field " + std::to_string(failure.field);
    if (failure.field <= std::ssize(names)) {
      place += " (" + GenUtils::Shortened(names[failure.field - 1], kShownFieldBytes) + ")";
    }
    return place;
  }

  /// The line of a place in the last record.
  std::int64_t LineOf(const std::string& record, std::size_t offset) const {
    return SpotOf(record, offset).line;
  }

 private:
  /// Where the last character read stands in the record, as far as a line end cares.
  enum class State { field_start, unquoted, quoted, quote_in_quotes, closed };

  /// One record, empty or not, with its line end consumed. False when nothing is left.
  bool ReadOne(std::string& record) {
    record.clear();
    State state = State::field_start;
    while (!rest_.empty() || Refill()) {
      // Most bytes change nothing, and go in runs.
      const std::size_t run = RunLength(rest_);
      if (state != State::quoted) {
        for (std::size_t i = 0; i < run && state != State::unquoted; ++i) {
          state = Follow(state, rest_[i]);
        }
      }
      record.append(rest_.substr(0, run));
      rest_.remove_prefix(run);
      if (rest_.empty()) continue;

      const char c = rest_.front();
      rest_.remove_prefix(1);
      if (!IsLineEnd(c)) {
        record += c;
        state = Follow(state, c);
        continue;
      }
      ++next_line_;
      const bool crlf = c == '\r' && (!rest_.empty() || Refill()) && rest_.front() == '\n';
      if (crlf) rest_.remove_prefix(1);
      if (state != State::quoted) return true;
      record += c;
      if (crlf) record += '\n';
    }
    return !file_.bad() && !record.empty();
  }

  /// The next block of the file. False at its end, and when it cannot be read.
  bool Refill() {
    const std::int64_t count = std::min(kBlockSize, file_.Remaining());
    if (count <= 0 || !file_) return false;
    const std::optional<std::string_view> bytes = file_.Take(count);
    if (!bytes) {
      file_.setstate(std::ios::badbit);
      return false;
    }
    rest_ = *bytes;
    return true;
  }

  /// The bytes before the next ',', double quote or line end.
  static std::size_t RunLength(std::string_view bytes) {
    std::size_t length = 0;
    while (length < bytes.size() && !IsSpecial(bytes[length])) ++length;
    return length;
  }

  static bool IsSpecial(char c) { return c == ',' || c == '"' || IsLineEnd(c); }

  struct Spot {
    std::int64_t line;
    std::size_t byte;  ///< From 1.
  };

  /// Where a byte of the last record is in the file. CR LF is one line end.
  Spot SpotOf(std::string_view record, std::size_t offset) const {
    Spot spot{first_line_, offset + 1};
    for (std::size_t i = 0; i < offset; ++i) {
      if (record[i] == '\n' || (record[i] == '\r' && record.substr(i + 1, 1) != "\n")) {
        ++spot.line;
        spot.byte = offset - i;
      }
    }
    return spot;
  }

  static State Follow(State state, char c) {
    switch (state) {
      case State::field_start:
        if (c == '"') return State::quoted;
        return c == ',' || GenUtils::IsBlank(c) ? State::field_start : State::unquoted;
      case State::unquoted: return c == ',' ? State::field_start : State::unquoted;
      case State::quoted: return c == '"' ? State::quote_in_quotes : State::quoted;
      case State::quote_in_quotes:
        if (c == '"') return State::quoted;
        [[fallthrough]];
      case State::closed:
        if (c == ',') return State::field_start;
        // Anything else is wrong, which the grammar says; it only must not open quotes.
        return GenUtils::IsBlank(c) ? State::closed : State::unquoted;
    }
    return state;
  }

  InputFile& file_;
  std::string_view rest_;  ///< Of the block that was read last.
  // Empty lines count too, so that there may be more than records.
  std::int64_t first_line_ = 1;
  std::int64_t next_line_ = 1;
};

/// What is wrong with a file that is not UTF-8 at all, by the mark that it begins with.
std::optional<wxString> OtherUnicode(InputFile& file) {
  const struct {
    std::string_view mark;
    const char* name;
  } marks[] = {
      // UTF-32 first, since its little-endian mark begins with that of UTF-16.
      {{"\xFF\xFE\0\0", 4}, "UTF-32 (little-endian)"},
      {{"\0\0\xFE\xFF", 4}, "UTF-32 (big-endian)"},
      {"\xFF\xFE", "UTF-16 (little-endian)"},
      {"\xFE\xFF", "UTF-16 (big-endian)"},
  };
  const std::string start(file.Take(std::min<std::int64_t>(4, file.Size())).value_or(""));
  file.clear();
  file.seekg(0);
  for (const auto& [mark, name] : marks) {
    if (start.starts_with(mark)) {
      return wxString("The CSV file is ") + name +
             " text, as its byte-order mark says. Please save it as UTF-8.";
    }
  }
  return std::nullopt;
}

/// How a record is split where no comma outside quotes splits it: by semicolons, as spreadsheets
/// write CSV files where the comma marks decimals, or by tabs; the more of them, where it has both.
std::optional<wxString> OtherSeparator(std::string_view record) {
  bool quoted = false;
  int semicolons = 0;
  int tabs = 0;
  for (const char c : record) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ',') {
      return std::nullopt;
    } else if (!quoted && c == ';') {
      ++semicolons;
    } else if (!quoted && c == '\t') {
      ++tabs;
    }
  }
  if (semicolons == 0 && tabs == 0) return std::nullopt;
  return semicolons >= tabs ? wxString("\";\"") : wxString("tabs");
}

/// The separator of a record that a double quote shows where a comma does not: one that closes a
/// value before a semicolon or a tab, or opens one after it.
std::optional<wxString> SeparatorBesideQuote(std::string_view record,
                                             const CsvGrammar::Failure& failure) {
  using Kind = CsvGrammar::Failure::Kind;
  std::optional<char> beside;
  if (failure.kind == Kind::after_quote) {
    // The grammar passes over the blanks after a closing quote, tabs among them.
    const std::size_t quote = record.find_last_of('"', failure.offset);
    if (quote == std::string_view::npos) return std::nullopt;
    const std::string_view after = record.substr(quote + 1, failure.offset - quote);
    const std::size_t first = after.find_first_not_of(' ');
    if (first != std::string_view::npos) beside = after[first];
  } else if (failure.kind == Kind::stray_quote) {
    const std::size_t before = record.substr(0, failure.offset).find_last_not_of(' ');
    if (before != std::string_view::npos) beside = record[before];
  }
  if (beside == ';') return wxString("\";\"");
  if (beside == '\t') return wxString("tabs");
  return std::nullopt;
}

/// Why a file whose fields `separator` splits is refused, as `line` shows.
wxString OtherSeparatorError(const wxString& separator, const wxString& line) {
  return "The CSV file separates its fields by " + separator + ", not by \",\", as its " + line +
         " shows. Please save it with its fields separated by commas, and a point before the "
         "decimals of its numbers.";
}

wxString OpenError(const wxString& words, const wxString& path, const InputFile& file) {
  return words + "\n" + GenUtils::FileProblem("Problem opening", path, file.Error());
}

wxString ReadError(const wxString& path, const InputFile& file) {
  return "Unable to read all of the CSV file.\n" +
         GenUtils::FileProblem("Problem reading", path, file.Error() ? file.Error() : EIO);
}

/// `names` are those of the first line, when it has them. Reads to the end of the file.
bool ReadRows(InputFile& file, CsvRecords& records, std::span<const std::string> names,
              CsvTable& table, wxString& error) {
  CsvGrammar grammar;
  const auto columns = static_cast<std::size_t>(table.NumColumns());
  for (std::string record; records.Next(record);) {
    const auto line_number = static_cast<long long>(records.FirstLine());
    if (!grammar.Parse(record, columns)) {
      const CsvGrammar::Failure failure = grammar.GetFailure();
      if (const std::optional<wxString> separator = SeparatorBesideQuote(record, failure)) {
        return Fail(error,
                    OtherSeparatorError(*separator, wxString::Format("line %lld", line_number)));
      }
      return Fail(error,
                  wxString::Format("Problem parsing CSV file line %lld.\n",
                                   static_cast<long long>(records.LineOf(record, failure.offset))) +
                      wxString::FromUTF8(
                          failure.Text(records.Place(record, failure, names, /*of_line=*/false))));
    }
    if (grammar.NumFields() != columns) {
      // A name of the first line may hold a comma that a spreadsheet left out of quotes.
      if (const std::optional<wxString> separator = OtherSeparator(record)) {
        return Fail(error,
                    OtherSeparatorError(*separator, wxString::Format("line %lld", line_number)));
      }
      return Fail(error,
                  wxString::Format("First line of CSV file line has %d fields, but line %lld "
                                   "has %zu fields.  This is not valid in a CSV file.",
                                   table.NumColumns(), line_number, grammar.NumFields()));
    }
    if (table.NumRows() == std::numeric_limits<int>::max()) {
      return Fail(error, "The CSV file has too many records.");
    }
    table.AppendRow(grammar.Fields(), grammar.Quoted());
  }
  // The caller says why.
  return !file.bad();
}

/// Opens the file and parses its first record into `grammar`, which `record` holds. `open_failure`
/// says that the file cannot be opened.
bool ReadFirstRecord(const wxString& path, InputFile& file, CsvRecords& records,
                     std::string& record, CsvGrammar& grammar, const wxString& open_failure,
                     wxString& error) {
  if (!file) return Fail(error, OpenError(open_failure, path, file));
  if (const std::optional<wxString> other = OtherUnicode(file)) return Fail(error, *other);
  SkipByteOrderMark(file);

  if (!records.Next(record)) {
    return Fail(error, file.bad() ? ReadError(path, file) : wxString("First line of CSV is empty"));
  }
  // Read by commas, it would be a table of one column, or be refused for a reason that misleads.
  if (const std::optional<wxString> separator = OtherSeparator(record)) {
    return Fail(error, OtherSeparatorError(*separator, "first line"));
  }
  // Columns that no table could take would only fill the memory.
  if (!grammar.Parse(record, kDbfMaxFields)) {
    const CsvGrammar::Failure failure = grammar.GetFailure();
    if (const std::optional<wxString> separator = SeparatorBesideQuote(record, failure)) {
      return Fail(error, OtherSeparatorError(*separator, "first line"));
    }
    return Fail(error, "Problem parsing first line of CSV.\n" +
                           wxString::FromUTF8(
                               failure.Text(records.Place(record, failure, {}, /*of_line=*/true))));
  }
  if (const std::size_t fields = grammar.NumFields(); fields > kDbfMaxFields) {
    return Fail(error,
                wxString::Format("The first line of the CSV file has %zu fields, but a table "
                                 "can hold at most %d columns.",
                                 fields, kDbfMaxFields));
  }
  return true;
}

}  // namespace

bool ReadCsvHeader(const wxString& path, CsvHeader& header, wxString& error) {
  InputFile file(path);
  CsvRecords records(file);
  std::string record;
  CsvGrammar grammar;
  header = {};
  if (!ReadFirstRecord(path, file, records, record, grammar, "Unable to open CSV file.", error)) {
    return false;
  }
  header.first_line.assign(grammar.Fields().begin(), grammar.Fields().end());
  return true;
}

bool ReadCsvTable(const wxString& path, CsvTable& table, bool first_line_has_names, wxString& error,
                  std::vector<std::string>* names) {
  const wxStopWatch watch;
  InputFile file(path);
  CsvRecords records(file);
  std::vector<std::string> first_line;
  {
    std::string record;
    CsvGrammar grammar;
    // Its first record has been read once already, for the question whether it holds names.
    if (!ReadFirstRecord(path, file, records, record, grammar, "Error: unable to open CSV file.",
                         error)) {
      return false;
    }
    table = CsvTable(static_cast<int>(grammar.NumFields()));
    if (first_line_has_names) {
      first_line.assign(grammar.Fields().begin(), grammar.Fields().end());
    } else {
      table.Reserve(0, static_cast<std::size_t>(file.Size()));
      table.AppendRow(grammar.Fields(), grammar.Quoted());
    }
  }
  // The texts take no more than the bytes left, besides those of the block that was read last.
  if (first_line_has_names) {
    table.Reserve(0, static_cast<std::size_t>(file.Remaining() + CsvRecords::kBlockSize));
  }
  if (!ReadRows(file, records, first_line, table, error)) {
    if (file.bad()) error = ReadError(path, file);
    return false;
  }
  if (names) *names = std::move(first_line);

  TRACE_MESSAGE(wxString::Format("CSV file parsing took %ld ms", watch.Time()).utf8_string());
  return true;
}

std::string ShownFirstLine(std::span<const std::string> first_line, std::size_t most_bytes) {
  std::string shown;
  for (const std::string& field : first_line) {
    if (&field != first_line.data()) shown += "  ";
    shown.append(field, 0, most_bytes + 1 - std::min(shown.size(), most_bytes + 1));
    if (shown.size() > most_bytes) break;
  }
  return GenUtils::Shortened(shown, most_bytes);
}

bool SeemsToHoldNames(std::span<const std::string> first_line) {
  return !std::ranges::all_of(first_line, [](const std::string& field) {
    return GenUtils::ParseDouble(field).has_value();
  });
}

CsvTypes ReadCsvTypes(const wxString& csv_path) {
  CsvTypes types;
  // Beside the chosen name, where other programs read it, or else beside the file that it leads
  // to.
  types.path = GenUtils::SiblingFile(csv_path, kCsvTypesExtension);
  if (!GenUtils::IsFileInItsFolder(types.path)) {
    types.path = GenUtils::SiblingFile(GenUtils::FollowLinks(csv_path), kCsvTypesExtension);
  }
  if (!GenUtils::IsFileInItsFolder(types.path)) return types;
  CsvHeader header;
  wxString error;
  const bool read = ReadCsvHeader(types.path, header, error);
  // As some spreadsheets separate the fields of a CSV file, which a record in quotes cannot be
  // parsed with.
  const auto other_separator = [&]() -> std::optional<wxString> {
    if (read) {
      const bool semicolons = std::ranges::any_of(header.first_line, [](const std::string& name) {
        return name.find(';') != std::string::npos;
      });
      return semicolons ? std::optional<wxString>("\";\"") : std::nullopt;
    }
    InputFile file(types.path);
    constexpr std::int64_t kLongestRecord = 4096;
    const std::string start(file.Take(std::min(kLongestRecord, file.Size())).value_or(""));
    const std::string_view line = std::string_view(start).substr(0, start.find_first_of("\r\n"));
    if (const std::optional<wxString> separator = OtherSeparator(line)) return separator;
    return line.find(';') != std::string_view::npos ? std::optional<wxString>("\";\"")
                                                    : std::nullopt;
  };
  if (const std::optional<wxString> separator = other_separator()) {
    types.problem = "its types are separated by " + *separator + ", not by \",\".";
  } else if (!read) {
    types.problem = "it cannot be read: " + error;
  } else {
    types.names = std::move(header.first_line);
  }
  return types;
}
