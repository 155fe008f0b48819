#include "util/Text.h"

#include <algorithm>

#include <wx/strconv.h>

namespace GenUtils {

bool IsUtf8(std::string_view bytes) {
  if (std::ranges::all_of(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return true;
  }
  return !wxString::FromUTF8(bytes.data(), bytes.size()).empty();
}

wxString FromFileBytes(std::string_view bytes) {
  if (bytes.empty()) return {};
  const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
  return text.empty() ? wxString(bytes.data(), wxConvISO8859_1, bytes.size()) : text;
}

std::string Shortened(std::string_view text, std::size_t most_bytes) {
  if (text.size() <= most_bytes) return std::string(text);
  // Not before a byte that continues a character.
  std::size_t end = most_bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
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
