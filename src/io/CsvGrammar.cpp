#include "io/CsvGrammar.h"

#include <algorithm>
#include <cstdio>

#include "util/Text.h"

namespace {

constexpr std::string_view kQuote = "\"";
constexpr std::string_view kDoubledQuote = "\"\"";
constexpr std::string_view kComma = ",";

/// The number of bytes of the UTF-8 character at the start of `text`, or 0 when it begins none:
/// no stray or missing continuation bytes, no long forms, no surrogates, nothing beyond U+10FFFF.
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  // The range that the second byte must lie in narrows for the leads that could give a long form,
  // a surrogate or too large a code.
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

void AppendField(std::string_view field, std::string& line) {
  if (field.find_first_of("\",\r\n") == std::string_view::npos) {
    line += field;
    return;
  }
  line += kQuote;
  for (const char c : field) line.append(c == '"' ? 2 : 1, c);
  line += kQuote;
}

}  // namespace

bool CsvGrammar::Parse(std::string_view line) {
  line_ = line;
  rest_ = line;
  fields_.clear();
  quoted_values_.clear();
  quoted_values_.reserve(line.size());  // Fields point into it, so it must not move.
  do {
    if (!ParseField()) return false;
  } while (Accept(kComma));
  return rest_.empty();
}

bool CsvGrammar::ParseField() {
  SkipBlanks();
  if (Accept(kQuote)) return ParseQuoted();
  fields_.push_back(TakeRun());
  return true;
}

bool CsvGrammar::ParseQuoted() {
  const std::size_t start = quoted_values_.size();
  SkipBlanks();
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
  if (!Accept(kQuote)) return false;
  SkipBlanks();
  fields_.push_back(std::string_view(quoted_values_).substr(start));
  return true;
}

std::string_view CsvGrammar::TakeRun() {
  std::size_t end = 0;
  while (end < rest_.size()) {
    const char c = rest_[end];
    if (c == '"' || c == ',') break;
    // Most text is ASCII, which needs no more than that.
    const std::size_t length =
        static_cast<unsigned char>(c) < 0x80 ? 1 : Utf8Length(rest_.substr(end));
    if (length == 0) break;
    end += length;
  }
  const std::string_view run = rest_.substr(0, end);
  rest_.remove_prefix(end);
  return run;
}

int CsvGrammar::ErrorColumn() const {
  const std::string_view before = line_.substr(0, line_.size() - rest_.size());
  // Each character has one byte that is no continuation byte.
  return 1 + static_cast<int>(std::ranges::count_if(
                 before, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::optional<unsigned char> CsvGrammar::ErrorByte() const {
  if (rest_.empty() || Utf8Length(rest_) != 0) return std::nullopt;
  return static_cast<unsigned char>(rest_.front());
}

std::string CsvGrammar::ErrorText() const {
  const std::string column = std::to_string(ErrorColumn());
  if (const std::optional<unsigned char> byte = ErrorByte()) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", *byte);
    return std::string("The byte ") + hex + " at column " + column + " is not UTF-8 text.";
  }
  if (rest_.empty()) return "A double quote is not closed.";
  if (rest_.front() == '"') return "The double quote at column " + column + " is out of place.";
  return "The text at column " + column + " follows a closing double quote.";
}

bool CsvGrammar::Accept(std::string_view text) {
  if (!rest_.starts_with(text)) return false;
  rest_.remove_prefix(text.size());
  return true;
}

void CsvGrammar::SkipBlanks() {
  while (!rest_.empty() && GenUtils::IsBlank(rest_.front())) rest_.remove_prefix(1);
}

std::string FormatCsvRow(std::span<const std::string> fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += kComma;
    AppendField(fields[i], line);
  }
  return line;
}
