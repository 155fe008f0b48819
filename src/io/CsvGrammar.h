#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Splits a record of UTF-8 text into its fields:
///
///     record   = field {',' field}
///     field    = blanks (quoted | unquoted)
///     quoted   = '"' {run | ',' | '""'} '"' blanks
///     unquoted = [run]
///     run      = characters other than '"', ',' and the zero byte
///
/// So an unquoted value never begins with a blank, but keeps those within it and at its end, and a
/// quoted one keeps all of its own, line ends too. Outside quotes a record holds no line end.
class CsvGrammar {
 public:
  /// Where a record stopped making sense, and why.
  struct Failure {
    enum class Kind {
      not_utf8,        ///< A byte that begins no UTF-8 character.
      zero_byte,       ///< Which is no text at all.
      stray_quote,     ///< A double quote inside an unquoted value.
      after_quote,     ///< Text between a closing double quote and the next ','.
      unclosed_quote,  ///< The record ends inside quotes; `offset` is that of the opening one.
    };
    Kind kind;
    std::size_t offset;  ///< Of the byte in the record, from 0.
    int field;           ///< From 1.
    unsigned char byte;  ///< The one at `offset`.

    /// What is wrong, for the user, with the place said by `place`, such as "at byte 3 of the
    /// line, in field 2", which a comma follows.
    std::string Text(const std::string& place) const;
  };

  /// False unless the whole record matches. Fields beyond `most_fields` are counted but not kept,
  /// so that a record of far too many costs no more memory than one of the right number.
  [[nodiscard]] bool Parse(std::string_view record,
                           std::size_t most_fields = std::numeric_limits<std::size_t>::max());

  /// Valid until the next parse, and no longer than the record. At most `most_fields` of them.
  std::span<const std::string_view> Fields() const { return fields_; }
  /// Whether each of `Fields` was in quotes.
  const std::vector<bool>& Quoted() const { return quoted_; }
  /// All the fields of the record, those not kept included.
  std::size_t NumFields() const { return num_fields_; }

  /// After a failed parse.
  Failure GetFailure() const;

 private:
  bool ParseField();
  bool ParseQuoted();
  std::string_view TakeRun();
  bool Accept(std::string_view text);
  void SkipBlanks();
  std::size_t Offset() const { return record_.size() - rest_.size(); }
  void Keep(std::string_view field, bool quoted);

  std::string_view record_;
  std::string_view rest_;
  std::size_t most_fields_ = 0;
  std::size_t num_fields_ = 0;
  std::size_t open_quote_ = 0;  ///< The offset of the last opening double quote.
  bool in_quotes_ = false;
  std::vector<std::string_view> fields_;
  std::vector<bool> quoted_;
  std::string quoted_values_;
};

/// One record without its end. A field that holds a comma, a double quote or a line break, or
/// begins with a blank, is put in quotes, and so is every field that `quote` marks, and a lone
/// empty field, which would else make an empty line.
std::string FormatCsvRow(std::span<const std::string> fields, const std::vector<bool>& quote = {});
