#include "io/CsvGrammar.h"

#include <algorithm>

#include "util/Text.h"

namespace {

constexpr std::string_view kQuote = "\"";
constexpr std::string_view kDoubledQuote = "\"\"";
constexpr std::string_view kComma = ",";

bool IsRunCharacter(char c) { return static_cast<unsigned char>(c) < 0x80 && c != '"' && c != ','; }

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
  const std::string_view run(rest_.begin(), std::ranges::find_if_not(rest_, IsRunCharacter));
  rest_.remove_prefix(run.size());
  return run;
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
