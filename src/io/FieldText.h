#pragma once

#include <cstddef>
#include <string_view>

// The text of one field of a file, such as a table's cell.

/// At most `length` bytes of UTF-8 text, cut between two characters.
std::string_view CutText(std::string_view text, std::size_t length);

/// Some writers end a text with a zero byte and leave anything in the rest of the field.
constexpr std::string_view UpToZeroByte(std::string_view text) {
  return text.substr(0, text.find('\0'));
}
