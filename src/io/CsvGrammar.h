#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Splits a line of UTF-8 text into its fields:
///
///     line     = field {',' field}
///     field    = blanks (quoted | unquoted)
///     quoted   = '"' blanks {run | ',' | '""'} '"' blanks
///     unquoted = [run]
///     run      = characters other than '"' and ','
///
/// So a value never begins with a blank, but keeps those within it and at its end.
class CsvGrammar {
 public:
  /// False unless the whole line matches.
  [[nodiscard]] bool Parse(std::string_view line);

  /// Valid until the next parse, and no longer than the line.
  std::span<const std::string_view> Fields() const { return fields_; }

  /// After a failed parse: the character at which the line stopped making sense, from 1. One past
  /// the last when the line ended too early.
  int ErrorColumn() const;
  /// After a failed parse: the byte there, when it begins no UTF-8 character.
  std::optional<unsigned char> ErrorByte() const;
  /// After a failed parse: what is wrong, for the user.
  std::string ErrorText() const;

 private:
  bool ParseField();
  bool ParseQuoted();
  std::string_view TakeRun();
  bool Accept(std::string_view text);
  void SkipBlanks();

  std::string_view line_;
  std::string_view rest_;
  std::vector<std::string_view> fields_;
  std::string quoted_values_;
};

/// One line without its end. A field that holds a comma, a double quote or a line break is put in
/// quotes.
std::string FormatCsvRow(std::span<const std::string> fields);
