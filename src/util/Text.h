#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <wx/string.h>

namespace GenUtils {

/// White space as the C locale has it.
constexpr bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// `text` without the blanks at its two ends.
constexpr std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

constexpr bool IsEmptyOrSpaces(std::string_view text) { return Trim(text).empty(); }

constexpr bool IsAscii(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

/// The number of bytes of the character of well-formed UTF-8 that `bytes` begin with; 0 where they
/// begin none, or only part of one.
std::size_t Utf8CharLength(std::string_view bytes);

/// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing beyond
/// U+10FFFF.
bool IsUtf8(std::string_view bytes);

/// `bytes` where they are well-formed UTF-8, and the bytes before the last character where its
/// only fault is that it is cut short, as writers that cut texts at a number of bytes leave them;
/// nothing otherwise. For bytes that are known to be UTF-8.
std::optional<std::string_view> Utf8BeforeCut(std::string_view bytes);

/// As `Utf8BeforeCut`, for bytes that may be UTF-8 or not: a cut counts only where the bytes before
/// it hold a character beyond ASCII.
std::optional<std::string_view> Utf8Part(std::string_view bytes);

/// Bytes from a file that names no code page, for showing: as `Utf8Part` has them, and as Latin-1
/// where they are no UTF-8. Keep the bytes themselves for writing back. A table's texts have a code
/// page of their own: see `DbfTextDecoding`.
wxString FromFileBytes(std::string_view bytes);

/// For showing: `text`, or where it is longer, as many of its first `most_bytes` as make whole
/// characters of UTF-8, and "…".
std::string Shortened(std::string_view text, std::size_t most_bytes);

/// `text` filled with blanks to `width`; unchanged when it is that long already.
wxString Pad(const wxString& text, int width, bool pad_left = true);

/// The records of these observations, counted from 1: "record 2", "records 1 and 3", "records 1,
/// 2, 3, 4, 5 and 7 others". `observations` is not empty.
wxString RecordsText(std::span<const int> observations);

}  // namespace GenUtils
