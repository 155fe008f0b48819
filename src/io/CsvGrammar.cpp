/*
 * Splits one CSV record into fields, explains why a record could not be split, and formats rows
 * that read back the same. Parsing eats `rest_` from the front, and each helper either takes text
 * from there or leaves it alone. When `Parse` fails, `rest_` therefore begins at the byte that
 * stopped it, or is empty, and `GetFailure` works from that state, so it must be called before the
 * next `Parse`.
 */
#include "io/CsvGrammar.h"

#include <algorithm>
#include <cstdio>

#include "util/Text.h"

namespace {

constexpr std::string_view kQuote = "\"";
constexpr std::string_view kDoubledQuote = "\"\"";
constexpr std::string_view kComma = ",";

/// Whether the field would not read back as it is without quotes.
bool NeedsQuotes(std::string_view field) {
  // A leading blank needs quotes because `SkipBlanks` would drop it. A trailing one is kept by
  // `TakeRun` anyway.
  return field.find_first_of("\",\r\n") != std::string_view::npos ||
         (!field.empty() && GenUtils::IsBlank(field.front()));
}

void AppendField(std::string_view field, bool quote, std::string& line) {
  if (!quote && !NeedsQuotes(field)) {
    line += field;
    return;
  }
  line += kQuote;
  // Doubles each quote inside the field, so a"b is written as "a""b".
  for (const char c : field) line.append(c == '"' ? 2 : 1, c);
  line += kQuote;
}

}  // namespace

bool CsvGrammar::Parse(std::string_view record, std::size_t most_fields) {
  record_ = record;
  rest_ = record;
  most_fields_ = most_fields;
  num_fields_ = 0;
  in_quotes_ = false;
  fields_.clear();
  quoted_.clear();
  quoted_values_.clear();
  // Undoing doubled quotes never lengthens the text, so the record's own size is room enough.
  quoted_values_.reserve(record.size());  // Fields point into it, so it must not move.
  // Runs at least once: an empty record has one empty field, and "a," has two.
  do {
    if (!ParseField()) return false;
  } while (Accept(kComma));
  // A field without quotes ends quietly at a byte it cannot take, which then shows up here as text
  // left over.
  return rest_.empty();
}

bool CsvGrammar::ParseField() {
  SkipBlanks();
  if (Accept(kQuote)) return ParseQuoted();
  // This field points into the caller's record, which must outlive it.
  Keep(TakeRun(), false);
  return true;
}

bool CsvGrammar::ParseQuoted() {
  open_quote_ = Offset() - kQuote.size();
  in_quotes_ = true;
  const std::size_t start = quoted_values_.size();
  // Inside quotes a comma is text. The doubled quote is tried before the closing one below, so
  // "a""b" gives a"b and does not end after the a.
  for (;;) {
    quoted_values_ += TakeRun();
    if (Accept(kComma)) {
      quoted_values_ += kComma;
    } else if (Accept(kDoubledQuote)) {
      quoted_values_ += kQuote;
    } else {
      break;
    }
  }
  // On failure `in_quotes_` stays set, which tells `GetFailure` that this field was begun but not
  // kept.
  if (!Accept(kQuote)) return false;
  in_quotes_ = false;
  SkipBlanks();
  Keep(std::string_view(quoted_values_).substr(start), true);
  return true;
}

void CsvGrammar::Keep(std::string_view field, bool quoted) {
  ++num_fields_;
  // Fields beyond the limit are still counted and checked, but not stored.
  if (fields_.size() >= most_fields_) return;
  fields_.push_back(field);
  quoted_.push_back(quoted);
}

std::string_view CsvGrammar::TakeRun() {
  std::size_t end = 0;
  while (end < rest_.size()) {
    const char c = rest_[end];
    if (c == '"' || c == ',' || c == '\0') break;
    // Most text is ASCII, which needs no more than that.
    const std::size_t length =
        static_cast<unsigned char>(c) < 0x80 ? 1 : GenUtils::Utf8CharLength(rest_.substr(end));
    if (length == 0) break;
    end += length;
  }
  const std::string_view run = rest_.substr(0, end);
  rest_.remove_prefix(end);
  return run;
}

CsvGrammar::Failure CsvGrammar::GetFailure() const {
  using Kind = Failure::Kind;
  // A field in quotes is kept only once it is closed, one without them at once.
  const int field = static_cast<int>(num_fields_) + (in_quotes_ ? 1 : 0);
  // Only meaningful after a failed `Parse`, since `rest_` is empty after a successful one too.
  if (rest_.empty()) return {Kind::unclosed_quote, open_quote_, field, '"'};

  const auto byte = static_cast<unsigned char>(rest_.front());
  // The case that remains: ordinary text would have been taken by `TakeRun` unless it came after a
  // closing quote, like the b in "a"b.
  Kind kind = Kind::after_quote;
  if (byte == '\0') {
    kind = Kind::zero_byte;
  } else if (GenUtils::Utf8CharLength(rest_) == 0) {
    kind = Kind::not_utf8;
  } else if (byte == '"') {
    kind = Kind::stray_quote;
  }
  return {kind, Offset(), field, byte};
}

std::string CsvGrammar::Failure::Text(const std::string& place) const {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  const std::string at = " " + place + ", ";
  switch (kind) {
    case Kind::not_utf8: return "The byte " + (hex + at) + "is not UTF-8 text.";
    case Kind::zero_byte: return "The byte " + (hex + at) + "is not text.";
    case Kind::stray_quote: return "The double quote" + at + "is out of place.";
    case Kind::after_quote: return "The text" + at + "follows a closing double quote.";
    case Kind::unclosed_quote: return "The double quote" + at + "is not closed.";
  }
  return {};
}

bool CsvGrammar::Accept(std::string_view text) {
  if (!rest_.starts_with(text)) return false;
  rest_.remove_prefix(text.size());
  return true;
}

void CsvGrammar::SkipBlanks() {
  while (!rest_.empty() && GenUtils::IsBlank(rest_.front())) rest_.remove_prefix(1);
}

std::string FormatCsvRow(std::span<const std::string> fields, const std::vector<bool>& quote) {
  // A lone empty field would be an empty line, which a reader passes over.
  if (fields.size() == 1 && fields.front().empty()) return std::string(kDoubledQuote);
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += kComma;
    // `quote` may be shorter than the row. Fields beyond its end get quotes only where they need
    // them.
    AppendField(fields[i], i < quote.size() && quote[i], line);
  }
  return line;
}
