#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The text of one field of a file, such as a table's cell.

/// The number that the text begins with after any blanks; what follows it is ignored. Nothing, for
/// an undefined value, when there is none or it is out of range: a blank field, or the asterisks
/// that stand for a missing number.
std::optional<double> LeadingDouble(std::string_view text);

/// The same for an integer, so 12.7 gives 12.
std::optional<std::int64_t> LeadingInt64(std::string_view text);

/// At most `length` bytes of UTF-8 text, cut between two characters.
std::string_view CutText(std::string_view text, std::size_t length);

/// Some writers end a text with a zero byte and leave anything in the rest of the field.
constexpr std::string_view UpToZeroByte(std::string_view text) {
  return text.substr(0, text.find('\0'));
}
