/*
 * Tells whether bytes are UTF-8 and makes text for showing. `FirstUtf8Char` classifies the one
 * character at the front of the bytes, and `Utf8BeforeCut` walks a whole text by it. `IsUtf8`,
 * `Utf8Part` and, through the latter, `FromFileBytes` only interpret the result of that walk. The
 * other functions shorten, pad and list record numbers, and nothing here keeps state between
 * calls.
 */
#include "util/Text.h"

#include <algorithm>
#include <optional>

#include <wx/strconv.h>

namespace GenUtils {

namespace {

// `cut` means that the bytes end inside a character that is right as far as it goes.
enum class Utf8Char { whole, cut, bad };

/// Of the character that `bytes` begin with, which are not empty; `length` is its number of bytes.
/// The ranges of the second byte keep out overlong forms, surrogates and what lies beyond U+10FFFF.
Utf8Char FirstUtf8Char(std::string_view bytes, std::size_t& length) {
  // Where `char` is signed, a byte such as 0xE9 would be negative and fail the range tests below.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char first = byte(0);
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (first < 0x80) {
    length = 1;
    return Utf8Char::whole;
  }
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    if (first == 0xE0) low = 0xA0;
    // ED A0 80 would be the surrogate U+D800; with this limit its second byte is already bad.
    if (first == 0xED) high = 0x9F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
  } else {
    return Utf8Char::bad;
  }
  for (std::size_t i = 1; i < length; ++i) {
    // The end is tested before the byte is read. E2 82 is thus cut, but E2 41 is bad, since its
    // fault comes before the end.
    if (i == bytes.size()) return Utf8Char::cut;
    if (byte(i) < low || byte(i) > high) return Utf8Char::bad;
    // Only the second byte has a narrowed range; later ones may be any continuation byte.
    low = 0x80;
    high = 0xBF;
  }
  return Utf8Char::whole;
}

}  // namespace

std::size_t Utf8CharLength(std::string_view bytes) {
  std::size_t length = 0;
  return !bytes.empty() && FirstUtf8Char(bytes, length) == Utf8Char::whole ? length : 0;
}

bool IsUtf8(std::string_view bytes) {
  const std::optional<std::string_view> whole = Utf8BeforeCut(bytes);
  // A text cut short also gives a value, but a shorter one, so the sizes have to agree.
  return whole && whole->size() == bytes.size();
}

std::optional<std::string_view> Utf8BeforeCut(std::string_view bytes) {
  if (IsAscii(bytes)) return bytes;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t length = 0;
    switch (FirstUtf8Char(bytes.substr(at), length)) {
      // `length` is 1 to 4 here, so the walk moves on at each turn and ends.
      case Utf8Char::whole: at += length; break;
      case Utf8Char::cut: return bytes.substr(0, at);
      case Utf8Char::bad: return std::nullopt;
    }
  }
  return bytes;
}

std::optional<std::string_view> Utf8Part(std::string_view bytes) {
  const std::optional<std::string_view> before = Utf8BeforeCut(bytes);
  // Where all before the cut is ASCII, the bytes are no sign of UTF-8: "caf\xE9" is Latin-1.
  if (before && before->size() < bytes.size() && IsAscii(*before)) return std::nullopt;
  return before;
}

wxString FromFileBytes(std::string_view bytes) {
  if (const std::optional<std::string_view> utf8 = Utf8Part(bytes)) {
    return wxString::FromUTF8(utf8->data(), utf8->size());
  }
  // Latin-1 has a character for every byte value, so this way out takes whatever the first
  // refused.
  return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

std::string Shortened(std::string_view text, std::size_t most_bytes) {
  if (text.size() <= most_bytes) return std::string(text);
  // Not before a byte that continues a character.
  std::size_t end = most_bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  // With the bytes 61 C3 A9 62 and `most_bytes` 2, `end` steps back from A9 to C3 and "a…"
  // results. The ellipsis adds three bytes beyond `most_bytes`.
  return std::string(text.substr(0, end)) + "\xE2\x80\xA6";
}

wxString Pad(const wxString& text, int width, bool pad_left) {
  const int length = static_cast<int>(text.length());
  if (length >= width) return text;
  const wxString blanks(' ', width - length);
  return pad_left ? blanks + text : text + blanks;
}

wxString RecordsText(std::span<const int> observations) {
  constexpr std::size_t kNamed = 5;
  if (observations.size() == 1) return wxString::Format("record %d", observations.front() + 1);
  wxString text = "records ";
  // Six records are all listed, five here and the last after "and"; seven give five and "2
  // others". So "others" stands for at least two.
  const std::size_t named = observations.size() > kNamed + 1 ? kNamed : observations.size() - 1;
  for (std::size_t i = 0; i < named; ++i) {
    text += wxString::Format(i == 0 ? "%d" : ", %d", observations[i] + 1);
  }
  if (named < observations.size() - 1) {
    return text + wxString::Format(" and %zu others", observations.size() - named);
  }
  return text + wxString::Format(" and %d", observations.back() + 1);
}

}  // namespace GenUtils
